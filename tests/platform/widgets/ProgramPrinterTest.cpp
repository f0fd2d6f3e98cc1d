#include "platform/widgets/ProgramPrinter.h"

#include "platform/widgets/MessageBox.h"
#include "tests/support/PrintDialogAnswer.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

/// Collects the messages shown while it lives.
struct tMessages {
    QStringList Texts;
    MessageBox::tHandler Previous = MessageBox::SetHandler([this](const MessageBox::tRequest& r) {
        Texts << r.Text;
        return int(QMessageBox::Ok);
    });
    ~tMessages() { MessageBox::SetHandler(Previous); }
};

QByteArray ReadAll(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

/// Prints one job with a line of text; true when it started.
bool PrintLine(const QString& text, const QPageLayout* layout = nullptr, bool fullPage = false)
{
    ProgramPrinter::tJob job(nullptr);
    if (!job.Ready())
        return false;
    QPainter* painter = job.Begin(text, layout, fullPage);
    if (!painter)
        return false;
    painter->drawText(QPointF(100, 100), text);
    return true;
}

/// Prints pages pages of sixty numbered lines each as one job (a document of
/// some tens of kilobytes); the job's answer whether it was written whole.
bool PrintDocument(const QString& title, int pages)
{
    ProgramPrinter::tJob job(nullptr);
    QPainter* painter = job.Ready() ? job.Begin(title) : nullptr;
    if (!painter)
        return false;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            job.Printer().newPage();
        for (int line = 1; line <= 60; ++line)
            painter->drawText(QPointF(300, 300 + line * 100),
                              QStringLiteral("%1, page %2, line %3 of the document").arg(title).arg(page).arg(line));
    }
    return job.End();
}

/// A PDF document written to its end, and its pages.
bool WholePdf(const QByteArray& pdf) { return pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF"); }
qsizetype Pages(const QByteArray& pdf) { return pdf.count("/Type /Page\n"); }

QString Cause(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

class ProgramPrinterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ProgramPrinter::Forget();
    }
    void TearDown() override { ProgramPrinter::Forget(); }
    QString File(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
    tMessages messages;
};

}  // namespace

TEST_F(ProgramPrinterTest, WithNothingChosenTheFirstPrintAsksAndTheChoiceHolds)
{
    EXPECT_FALSE(ProgramPrinter::Known());
    printtest::tPrintDialogAnswer answer(File("first.pdf"));
    EXPECT_TRUE(PrintLine(QStringLiteral("one")));
    EXPECT_EQ(answer.Asked, 1);
    EXPECT_TRUE(ProgramPrinter::Known());
    EXPECT_TRUE(ProgramPrinter::WritesFile());
    EXPECT_EQ(ProgramPrinter::Printer().outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(ProgramPrinter::Printer().outputFileName(), File("first.pdf"));
    EXPECT_EQ(ProgramPrinter::Printer().resolution(), 600);
    EXPECT_TRUE(ReadAll(File("first.pdf")).startsWith("%PDF"));
    EXPECT_TRUE(messages.Texts.isEmpty());
}

// Print to file: every print asks where, proposing a name no file has, so
// that two prints leave two files. Cancel at the question prints nothing
// and leaves the printer as it was.
TEST_F(ProgramPrinterTest, EveryPrintToAFileAsksAndNeverReplacesTheLastFile)
{
    printtest::tPrintDialogAnswer answer(File("report.pdf"));
    ASSERT_TRUE(PrintLine(QStringLiteral("report")));
    const QByteArray report = ReadAll(File("report.pdf"));
    ASSERT_TRUE(report.startsWith("%PDF"));

    answer.TakeProposal = true;
    EXPECT_TRUE(PrintLine(QStringLiteral("wheel")));
    EXPECT_TRUE(PrintLine(QStringLiteral("aspects")));
    EXPECT_EQ(answer.Asked, 3);
    ASSERT_EQ(answer.Proposed.size(), 3);
    EXPECT_EQ(answer.Proposed[1].toStdString(), File("report (2).pdf").toStdString());
    EXPECT_EQ(answer.Proposed[2].toStdString(), File("report (3).pdf").toStdString());
    EXPECT_EQ(ReadAll(File("report.pdf")), report);
    EXPECT_TRUE(ReadAll(File("report (2).pdf")).startsWith("%PDF"));
    EXPECT_TRUE(ReadAll(File("report (3).pdf")).startsWith("%PDF"));

    answer.TakeProposal = false;
    answer.File.clear();  // Cancel
    EXPECT_FALSE(PrintLine(QStringLiteral("cancelled")));
    EXPECT_EQ(answer.Asked, 4);
    EXPECT_EQ(ProgramPrinter::Printer().outputFileName(), File("report (3).pdf"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);

    // A name the user types over an earlier file replaces it, as chosen
    // (the dialog asks before it does).
    answer.File = File("report.pdf");
    EXPECT_TRUE(PrintLine(QStringLiteral("again")));
    EXPECT_NE(ReadAll(File("report.pdf")), report);
    EXPECT_TRUE(messages.Texts.isEmpty());
}

TEST(ProgramPrinterFileNameTest, AFreeNameCountsOnFromTheLastFile)
{
    QTemporaryDir dir;
    const auto path = [&dir](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
    const auto make = [](const QString& file) {
        QFile out(file);
        return out.open(QIODevice::WriteOnly);
    };
    EXPECT_EQ(ProgramPrinter::FreeFileName(QString()), QString());
    EXPECT_EQ(ProgramPrinter::FreeFileName(path("chart.pdf")), path("chart.pdf")) << "no file has it yet";
    EXPECT_EQ(ProgramPrinter::FreeFileName(QStringLiteral("/dev/null")), QStringLiteral("/dev/null")) << "a device";
    ASSERT_TRUE(make(path("chart.pdf")));
    EXPECT_EQ(ProgramPrinter::FreeFileName(path("chart.pdf")), path("chart (2).pdf"));
    ASSERT_TRUE(make(path("chart (2).pdf")));
    ASSERT_TRUE(make(path("chart (4).pdf")));
    EXPECT_EQ(ProgramPrinter::FreeFileName(path("chart.pdf")), path("chart (3).pdf"));
    EXPECT_EQ(ProgramPrinter::FreeFileName(path("chart (2).pdf")), path("chart (3).pdf"));
    EXPECT_EQ(ProgramPrinter::FreeFileName(path("chart (4).pdf")), path("chart (5).pdf"));
    ASSERT_TRUE(make(path("Marie Dupont 1.5.pdf")));
    EXPECT_EQ(ProgramPrinter::FreeFileName(path("Marie Dupont 1.5.pdf")), path("Marie Dupont 1.5 (2).pdf"));
    ASSERT_TRUE(make(path("noextension")));
    EXPECT_EQ(ProgramPrinter::FreeFileName(path("noextension")), path("noextension (2)"));
}

TEST_F(ProgramPrinterTest, PrinterSetupChoosesWithoutPrintingAndCancelKeepsTheChoice)
{
    printtest::tPrintDialogAnswer answer(File("setup.pdf"));
    EXPECT_TRUE(ProgramPrinter::Choose(nullptr, QStringLiteral("Printer setup"), QStringLiteral("Ok")));
    EXPECT_EQ(answer.Titles, QStringList{QStringLiteral("Printer setup")});
    EXPECT_FALSE(QFile::exists(File("setup.pdf")));
    answer.File.clear();  // Cancel this time
    EXPECT_FALSE(ProgramPrinter::Choose(nullptr));
    EXPECT_TRUE(ProgramPrinter::Known());
    EXPECT_EQ(ProgramPrinter::Printer().outputFileName(), File("setup.pdf"));
}

TEST_F(ProgramPrinterTest, ACancelledDialogPrintsNothingAndSaysNothing)
{
    printtest::tPrintDialogAnswer cancel;
    EXPECT_FALSE(PrintLine(QStringLiteral("one")));
    EXPECT_EQ(cancel.Asked, 1);
    EXPECT_FALSE(ProgramPrinter::Known());
    {
        // The second print of the same command does not ask again.
        const ProgramPrinter::tCommand all;
        EXPECT_FALSE(PrintLine(QStringLiteral("report")));
        EXPECT_FALSE(PrintLine(QStringLiteral("wheel")));
    }
    EXPECT_EQ(cancel.Asked, 2);
    EXPECT_TRUE(messages.Texts.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ProgramPrinterTest, APrintThatCannotStartSaysWhyOncePerCommand)
{
    QDir(dir.path()).mkdir(QStringLiteral("gone"));
    const QString file = File("gone/out.pdf");
    // The folder goes once the print dialog has checked the file.
    int asked = 0;
    DialogRunner::tScopedHandler answer([&](QDialog& dialog) {
        ++asked;
        const int result = printtest::ChoosePdf(dialog, file);
        QDir(File("gone")).removeRecursively();
        return result;
    });
    {
        const ProgramPrinter::tCommand all;
        EXPECT_FALSE(PrintLine(QStringLiteral("report")));
        EXPECT_FALSE(PrintLine(QStringLiteral("wheel")));
    }
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(messages.Texts.size(), 1);
    EXPECT_TRUE(messages.Texts[0].startsWith(QStringLiteral("The printer could not start printing.")));
    EXPECT_TRUE(messages.Texts[0].contains(QDir::toNativeSeparators(file)));
    EXPECT_TRUE(messages.Texts[0].endsWith(QLatin1Char('\n') + Cause(ENOENT))) << messages.Texts[0].toStdString();
    // A failed start leaves the printer's paper as it was.
    EXPECT_FALSE(ProgramPrinter::Printer().fullPage());
}

TEST_F(ProgramPrinterTest, TheJobsOfACommandAreOneDocumentWithTheirOwnPaper)
{
    printtest::tPrintDialogAnswer answer(File("all.pdf"));
    QPageLayout landscape = ProgramPrinter::Printer().pageLayout();
    landscape.setOrientation(QPageLayout::Landscape);
    {
        const ProgramPrinter::tCommand all;
        EXPECT_TRUE(PrintLine(QStringLiteral("report")));
        EXPECT_TRUE(PrintLine(QStringLiteral("wheel"), &landscape, true));
    }
    EXPECT_EQ(answer.Asked, 1);
    const QByteArray pdf = ReadAll(File("all.pdf"));
    EXPECT_EQ(pdf.count("/Type /Page\n"), 2) << "two pages in one file";
    // A4 portrait, then A4 landscape (points).
    const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 (\\d+)[.\\d]* (\\d+)"));
    QList<QPair<int, int>> sizes;
    for (auto it = box.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const auto m = it.next();
        sizes << qMakePair(m.captured(1).toInt(), m.captured(2).toInt());
    }
    ASSERT_EQ(sizes.size(), 2);
    EXPECT_LT(sizes[0].first, sizes[0].second);
    EXPECT_GT(sizes[1].first, sizes[1].second);
    // The printer keeps its own paper for the next print.
    EXPECT_EQ(ProgramPrinter::Printer().pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_FALSE(ProgramPrinter::Printer().fullPage());
}

// A print to a file that takes no byte (/dev/full, the print dialog's
// question whether to replace it answered Yes) says that it failed and why;
// the print after it, to a good file, writes the whole document: the
// printer that failed is not kept. The same for the one document of a
// command (Print > All), told once when it ends.
TEST_F(ProgramPrinterTest, APrintThatCannotBeWrittenIsToldAndTheNextIsWhole)
{
    const QString full = QStringLiteral("/dev/full");
    printtest::tPrintDialogAnswer answer(full);
    EXPECT_FALSE(PrintDocument(QStringLiteral("report"), 20));
    ASSERT_EQ(messages.Texts.size(), 1);
    EXPECT_EQ(messages.Texts[0].toStdString(),
              QStringLiteral("The print could not be written to %1:\n%2").arg(full, Cause(ENOSPC)).toStdString());
    EXPECT_EQ(ProgramPrinter::Printer().outputFileName(), full) << "the choice holds";

    answer.File = File("report.pdf");
    EXPECT_TRUE(PrintDocument(QStringLiteral("report"), 20));
    const QByteArray report = ReadAll(File("report.pdf"));
    EXPECT_TRUE(WholePdf(report));
    EXPECT_EQ(Pages(report), 20);

    answer.File = full;
    {
        const ProgramPrinter::tCommand all;
        EXPECT_TRUE(PrintDocument(QStringLiteral("report"), 3));
        EXPECT_TRUE(PrintDocument(QStringLiteral("wheel"), 1));
        EXPECT_EQ(messages.Texts.size(), 1) << "nothing is said before the document ends";
    }
    ASSERT_EQ(messages.Texts.size(), 2);
    EXPECT_TRUE(messages.Texts[1].startsWith(QStringLiteral("The print could not be written to /dev/full:")));
    answer.File = File("all.pdf");
    {
        const ProgramPrinter::tCommand all;
        EXPECT_TRUE(PrintDocument(QStringLiteral("report"), 3));
        EXPECT_TRUE(PrintDocument(QStringLiteral("wheel"), 1));
    }
    const QByteArray all = ReadAll(File("all.pdf"));
    EXPECT_TRUE(WholePdf(all));
    EXPECT_EQ(Pages(all), 4);
    EXPECT_EQ(messages.Texts.size(), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"all.pdf", "report.pdf"}));
}

namespace {

/// While it lives, no file of the process may grow beyond bytes: a write
/// past it fails (EFBIG) as one on a full disk does (ENOSPC).
struct tFileSizeLimit {
    rlimit saved{};
    void (*savedSignal)(int) = std::signal(SIGXFSZ, SIG_IGN);
    explicit tFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        const rlimit limit{bytes, saved.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~tFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedSignal);
    }
};

}  // namespace

// The disk fills while a print is written (here a file size limit stops the
// writes as a full disk does): the print says so, the file of the name
// chosen stays as it was and no part of the print is left anywhere; with
// room again, the next print of the run writes its whole document.
TEST_F(ProgramPrinterTest, ADiskThatFillsLeavesTheEarlierFileAndTheNextPrintIsWhole)
{
    QTemporaryDir temp;
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    printtest::tPrintDialogAnswer answer(File("report.pdf"));
    ASSERT_TRUE(PrintDocument(QStringLiteral("first"), 1));
    const QByteArray first = ReadAll(File("report.pdf"));
    answer.File = File("size.pdf");
    ASSERT_TRUE(PrintDocument(QStringLiteral("second"), 20));
    const qint64 whole = ReadAll(File("size.pdf")).size();
    ASSERT_GT(whole, 32 * 1024);
    QFile::remove(File("size.pdf"));

    answer.File = File("report.pdf");
    {
        const tFileSizeLimit limit(whole / 2);
        EXPECT_FALSE(PrintDocument(QStringLiteral("second"), 20));
    }
    ASSERT_EQ(messages.Texts.size(), 1);
    const QString told = QStringLiteral("The print could not be written in the temporary folder %1.")
                             .arg(QDir::toNativeSeparators(temp.path()));
    EXPECT_TRUE(messages.Texts[0].startsWith(told)) << messages.Texts[0].toStdString();
    EXPECT_EQ(ReadAll(File("report.pdf")), first);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.pdf"});
    EXPECT_TRUE(QDir(temp.path()).isEmpty());

    EXPECT_TRUE(PrintDocument(QStringLiteral("second"), 20));
    const QByteArray second = ReadAll(File("report.pdf"));
    EXPECT_TRUE(WholePdf(second));
    EXPECT_EQ(Pages(second), 20);
    EXPECT_EQ(messages.Texts.size(), 1);
    qputenv("TMPDIR", savedTemp);
}
