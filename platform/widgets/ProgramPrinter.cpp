#include "platform/widgets/ProgramPrinter.h"

#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/MessageBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

namespace ProgramPrinter {

namespace {

// The chart pages and the reports are laid out for about 600 dpi.
constexpr int ResolutionDpi = 600;

struct tState {
    QPrinter* printer = nullptr;
    bool known = false;
    tCommand* command = nullptr;
};

/// A printer with a destination needs no question: a print server's
/// printer, or a PDF file already named.
bool hasDestination(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return !printer.printerName().isEmpty();
}

tState& state()
{
    // Made on first use and kept to the end of the process: a printer's
    // back end must not be torn down after the application object.
    static tState s = [] {
        tState made;
        made.printer = new QPrinter(QPrinter::HighResolution);
        made.printer->setResolution(ResolutionDpi);
        made.known = hasDestination(*made.printer);
        return made;
    }();
    return s;
}

QWidget* dialogOwner(QWidget* parent)
{
    if (parent)
        return parent->window();
    return QApplication::activeWindow();
}

}  // namespace

QPrinter& Printer() { return *state().printer; }

bool Known() { return state().known; }

bool WritesFile() { return Printer().outputFormat() == QPrinter::PdfFormat; }

QString FreeFileName(const QString& name)
{
    if (name.isEmpty() || !QFileInfo::exists(name))
        return name;
    const QFileInfo info(name);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString stem = info.completeBaseName();
    int number = 2;
    static const QRegularExpression numbered(QStringLiteral("^(.*) \\((\\d{1,6})\\)$"));
    if (const QRegularExpressionMatch m = numbered.match(stem); m.hasMatch()) {
        stem = m.captured(1);
        number = m.captured(2).toInt() + 1;
    }
    QString free;
    do
        free = info.dir().filePath(QStringLiteral("%1 (%2)%3").arg(stem).arg(number++).arg(suffix));
    while (QFileInfo::exists(free));
    return free;
}

bool Choose(QWidget* parent, const QString& caption, const QString& acceptText)
{
    QPrinter& printer = Printer();
    // A file written by an earlier print is not proposed again: the print
    // would replace it.
    const bool toFile = WritesFile();
    const QString before = printer.outputFileName();
    if (toFile)
        printer.setOutputFileName(FreeFileName(before));
    QPrintDialog dialog(&printer, dialogOwner(parent));
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    // The program prints its texts and pages whole: a page range would be
    // ignored.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (!caption.isEmpty())
        dialog.setWindowTitle(caption);
    if (!acceptText.isEmpty())
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
            if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
                ok->setText(acceptText);
    if (DialogRunner::Exec(dialog) != QDialog::Accepted) {
        if (toFile) {
            // (An empty name turns the printer native: the format after it.)
            printer.setOutputFileName(before);
            printer.setOutputFormat(QPrinter::PdfFormat);
        }
        return false;
    }
    printer.setResolution(ResolutionDpi);
    state().known = hasDestination(printer);
    return state().known;
}

bool Ready(QWidget* parent) { return (Known() && !WritesFile()) || Choose(parent); }

QString StartFailure(const QPagedPaintDevice& device)
{
    QString text = QStringLiteral("The printer could not start printing.");
    const auto* printer = dynamic_cast<const QPrinter*>(&device);
    if (!printer)
        return text;
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        if (printer->outputFileName().isEmpty())
            return text + QStringLiteral("\nNo output file was chosen.");
        return text + QStringLiteral("\nThe file %1 cannot be written.")
                          .arg(QDir::toNativeSeparators(printer->outputFileName()));
    }
    return text + QStringLiteral("\nThe printer %1 did not accept the job.").arg(printer->printerName());
}

void CopyTo(QPrinter& printer)
{
    const QPrinter& from = Printer();
    if (from.outputFormat() == QPrinter::PdfFormat) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(from.outputFileName());
    } else {
        printer.setOutputFileName(QString());
        printer.setPrinterName(from.printerName());
    }
    printer.setResolution(from.resolution());
    printer.setPageLayout(from.pageLayout());
    printer.setCopyCount(from.copyCount());
    printer.setCollateCopies(from.collateCopies());
    printer.setColorMode(from.colorMode());
    printer.setDuplex(from.duplex());
}

void RemoveOutput(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        QFile::remove(printer.outputFileName());
}

void Forget()
{
    QPrinter& printer = Printer();
    // An empty file name turns the printer native; PDF afterwards keeps it
    // without a file.
    printer.setOutputFileName(QString());
    printer.setPrinterName(QString());
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(ResolutionDpi);
    state().known = false;
}

// --- jobs ------------------------------------------------------------------------

tJob::tJob(QWidget* parent) : parent_(parent), command_(state().command) {}

tJob::~tJob()
{
    if (painter_)
        painter_->restore();
    if (own_ && own_->isActive())
        own_->end();
    if (discard_ && !command_)
        RemoveOutput(Printer());
    // The next page of a command's job, or the next print, takes the
    // printer's own paper again.
    if (savedLayout_) {
        QPrinter& printer = Printer();
        printer.setPageLayout(*savedLayout_);
        printer.setFullPage(savedFullPage_);
    }
}

bool tJob::Ready()
{
    if (command_ && command_->stopped_)
        return false;
    if (ready_ || (command_ && command_->ready_))
        return ready_ = true;
    if (ProgramPrinter::Ready(parent_)) {
        if (command_)
            command_->ready_ = true;
        return ready_ = true;
    }
    if (command_)
        command_->stopped_ = true;
    return false;
}

QPrinter& tJob::Printer() const { return ProgramPrinter::Printer(); }

QPainter* tJob::Begin(const QString& title, const QPageLayout* layout, bool fullPage)
{
    if (painter_ || !Ready())
        return painter_;
    QPrinter& printer = Printer();
    QPainter* painter = command_ ? command_->painter_.get() : (own_ = std::make_unique<QPainter>()).get();
    const bool joining = painter->isActive();
    savedLayout_ = std::make_unique<QPageLayout>(printer.pageLayout());
    savedFullPage_ = printer.fullPage();
    if (!joining)
        printer.setDocName(title);
    if (layout)
        printer.setPageLayout(*layout);
    printer.setFullPage(fullPage);
    if (joining) {
        printer.newPage();
    } else if (!painter->begin(&printer)) {
        printer.setPageLayout(*savedLayout_);
        printer.setFullPage(savedFullPage_);
        savedLayout_.reset();
        if (command_)
            command_->stopped_ = true;
        MessageBox::Warning(StartFailure(printer));
        return nullptr;
    }
    painter_ = painter;
    painter_->save();
    return painter_;
}

void tJob::Discard()
{
    if (!painter_)
        return;
    discard_ = true;
    if (command_)
        command_->stopped_ = command_->discard_ = true;
}

tCommand::tCommand() : painter_(std::make_unique<QPainter>())
{
    if (state().command)
        return;
    outer_ = true;
    state().command = this;
}

tCommand::~tCommand()
{
    if (!outer_)
        return;
    if (painter_->isActive())
        painter_->end();
    if (discard_)
        RemoveOutput(Printer());
    state().command = nullptr;
}

}  // namespace ProgramPrinter
