#include "platform/widgets/ProgramPrinter.h"

#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/WidgetTexts.h"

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
#include <QSaveFile>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <utility>

namespace ProgramPrinter {

namespace {

// The chart pages and the reports are laid out for about 600 dpi.
constexpr int ResolutionDpi = 600;

struct tState {
    QPrinter* printer = nullptr;
    bool known = false;
    tCommand* command = nullptr;
    // A print of it could not be written: its PDF writer may refuse to
    // write anything more, so it is made anew once the job is over.
    bool broken = false;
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

/// Text n of the program's language, or the English given.
QString text(int n, const char* english) { return WidgetTexts::Text(n, QString::fromUtf8(english)); }

QString native(const QString& file) { return QDir::toNativeSeparators(file); }

/// Gives to the destination, resolution, paper, copies and colour of from.
void copySettings(const QPrinter& from, QPrinter& to)
{
    if (from.outputFormat() == QPrinter::PdfFormat) {
        to.setOutputFormat(QPrinter::PdfFormat);
        to.setOutputFileName(from.outputFileName());
    } else {
        to.setOutputFileName(QString());
        to.setPrinterName(from.printerName());
    }
    to.setResolution(from.resolution());
    to.setPageLayout(from.pageLayout());
    to.setCopyCount(from.copyCount());
    to.setCollateCopies(from.collateCopies());
    to.setColorMode(from.colorMode());
    to.setDuplex(from.duplex());
}

/// The program printer made anew with its settings after a print that
/// failed; called only once no job uses it.
void renewIfBroken()
{
    tState& s = state();
    if (!s.broken || s.command)
        return;
    auto* fresh = new QPrinter(QPrinter::HighResolution);
    copySettings(*s.printer, *fresh);
    fresh->setFullPage(s.printer->fullPage());
    delete s.printer;
    s.printer = fresh;
    s.broken = false;
}

/// True when file holds a PDF document to its end: the writer leaves it
/// short of its closing lines when a write fails.
bool wholePdf(QFile& file)
{
    if (!file.open(QIODevice::ReadOnly) || file.read(5) != "%PDF-")
        return false;
    const qint64 size = file.size();
    return file.seek(std::max<qint64>(5, size - 64)) && file.readAll().trimmed().endsWith("%%EOF");
}

}  // namespace

QPrinter& Printer() { return *state().printer; }

bool Known() { return state().known; }

bool WritesFile() { return Printer().outputFormat() == QPrinter::PdfFormat; }

QString FreeFileName(const QString& name)
{
    // A device (/dev/null, a printer's port) holds no earlier print.
    if (name.isEmpty() || !QFileInfo(name).isFile())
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
    QString failure = text(656, "The printer could not start printing.");
    const auto* printer = dynamic_cast<const QPrinter*>(&device);
    if (!printer)
        return failure;
    if (printer->outputFormat() == QPrinter::PdfFormat) {
        if (printer->outputFileName().isEmpty())
            return failure + QLatin1Char('\n') + text(657, "No output file was chosen.");
        return failure + QLatin1Char('\n') +
               text(658, "The file %1 cannot be written.").arg(QDir::toNativeSeparators(printer->outputFileName()));
    }
    return failure + QLatin1Char('\n') + text(659, "The printer %1 did not accept the job.").arg(printer->printerName());
}

void CopyTo(QPrinter& printer) { copySettings(Printer(), printer); }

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

// --- the document of a print ---------------------------------------------------

tOutput::tOutput(QPrinter& printer) : printer_(printer), target_(printer.outputFileName()) {}

tOutput::~tOutput() { RestoreName(); }

void tOutput::RestoreName()
{
    if (!redirected_)
        return;
    printer_.setOutputFileName(target_);
    printer_.setOutputFormat(QPrinter::PdfFormat);
    redirected_ = false;
}

bool tOutput::Open()
{
    if (printer_.outputFormat() != QPrinter::PdfFormat || target_.isEmpty())
        return true;  // a printer on paper, or no file: the printer itself answers
    // The file is opened now, so that a print that cannot go there is told
    // before its pages are made. A file in a folder is written beside it and
    // takes its place whole; a device (a file that is not a plain file) is
    // written as it is, never replaced.
    const QFileInfo info(target_);
    existed_ = info.exists();
    if (existed_ && !info.isFile() && !info.isDir())
        file_ = std::make_unique<QFile>(target_);
    else
        file_ = std::make_unique<QSaveFile>(target_);
    if (!file_->open(QIODevice::WriteOnly)) {
        Error = StartFailure(printer_) + QLatin1Char('\n') + file_->errorString();
        file_.reset();
        return false;
    }
    document_ = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("quintara-print-XXXXXX.pdf")));
    if (!document_->open()) {
        Error = text(475, "The print cannot be made: no temporary file can be written in %1:")
                    .arg(native(QDir::tempPath())) +
                QLatin1Char('\n') + document_->errorString();
        document_.reset();
        file_.reset();
        return false;
    }
    document_->close();
    printer_.setOutputFileName(document_->fileName());
    redirected_ = true;
    return true;
}

bool tOutput::Close(bool ended)
{
    RestoreName();
    const bool printerFailed = printer_.printerState() == QPrinter::Error;
    if (!document_) {
        if (ended && !printerFailed)
            return true;
        Error = text(476, "The printer %1 could not finish the print.").arg(printer_.printerName());
        return false;
    }
    QFile document(document_->fileName());
    if (!ended || printerFailed || !wholePdf(document)) {
        Error = text(473, "The print could not be written in the temporary folder %1.").arg(native(QDir::tempPath()));
        const QStorageInfo disk(QDir::tempPath());
        if (disk.isValid() && disk.bytesAvailable() < (qint64(1) << 20))
            Error += QLatin1Char(' ') + text(474, "Its disk is full.");
        file_.reset();
        return false;
    }
    document.seek(0);
    QString cause;
    const auto failed = [&cause](const QIODevice& device) {
        cause = device.errorString();
        return false;
    };
    // A write the disk takes only part of is followed by one it refuses,
    // which tells why.
    const auto writeAll = [&](const QByteArray& chunk) {
        for (qint64 done = 0, n = 0; done < chunk.size(); done += n)
            if ((n = file_->write(chunk.constData() + done, chunk.size() - done)) <= 0)
                return failed(*file_);
        return true;
    };
    bool written = true;
    for (QByteArray chunk; written && !(chunk = document.read(qint64(1) << 20)).isEmpty();)
        written = writeAll(chunk);
    written = written && (document.error() == QFileDevice::NoError || failed(document));
    if (auto* save = dynamic_cast<QSaveFile*>(file_.get())) {
        if (!written)
            save->cancelWriting();  // the earlier file stays
        written = written && (save->commit() || failed(*save));
    } else {
        written = written && (file_->flush() || failed(*file_));
        file_->close();
    }
    if (written)
        return true;
    Error = text(470, "The print could not be written to %1:").arg(native(target_)) + QLatin1Char('\n') + cause;
    if (dynamic_cast<QSaveFile*>(file_.get()))
        Error += QLatin1Char('\n') +
                 (existed_ ? text(471, "The file is as it was before the print.") : text(472, "No file was made."));
    return false;
}

// --- jobs ------------------------------------------------------------------------

tJob::tJob(QWidget* parent) : parent_(parent), command_(state().command) {}

tJob::~tJob()
{
    End();
    // The next page of a command's job, or the next print, takes the
    // printer's own paper again.
    if (savedLayout_) {
        QPrinter& printer = Printer();
        printer.setPageLayout(*savedLayout_);
        printer.setFullPage(savedFullPage_);
    }
    renewIfBroken();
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
    } else {
        std::unique_ptr<tOutput>& output = command_ ? command_->output_ : output_;
        output = std::make_unique<tOutput>(printer);
        if (!output->Open() || !painter->begin(&printer)) {
            QString error = output->Error;
            output.reset();  // the printer writes to its own file again
            if (error.isEmpty())
                error = StartFailure(printer);
            printer.setPageLayout(*savedLayout_);
            printer.setFullPage(savedFullPage_);
            savedLayout_.reset();
            failed_ = true;
            if (command_)
                command_->stopped_ = true;
            MessageBox::Warning(error);
            return nullptr;
        }
    }
    painter_ = painter;
    painter_->save();
    return painter_;
}

bool tJob::End()
{
    if (!painter_)
        return !failed_ && !discard_;
    painter_->restore();
    painter_ = nullptr;
    if (command_)
        return !discard_;
    const bool ended = own_->end();
    if (!discard_ && !output_->Close(ended)) {
        failed_ = state().broken = true;
        MessageBox::Warning(output_->Error);
    }
    output_.reset();
    return !failed_ && !discard_;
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
    if (painter_->isActive()) {
        const bool ended = painter_->end();
        if (!discard_ && !output_->Close(ended)) {
            state().broken = true;
            MessageBox::Warning(output_->Error);
        }
    }
    output_.reset();
    state().command = nullptr;
    renewIfBroken();
}

}  // namespace ProgramPrinter
