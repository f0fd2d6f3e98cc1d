// The printed reports: the blocks each printout lays out, the texts
// section each kind takes its interpretation from, and the printouts on
// PDF with their page header and footer.

#include "PdfTools.h"
#include "ReportTestFixture.h"
#include "ShellFixture.h"
#include "TableColumns.h"
#include "tests/engine/texts/QStringPrinter.h"

#include "engine/chart/TextHelpers.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/Transits.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/ProgramPrinter.h"
#include "platform/widgets/ProgressDlg.h"
#include "shell/dialogs/QVRICH.h"
#include "tests/support/PrintDialogAnswer.h"
#include "shell/qn_p.h"
#include "shell/qn_w1.h"

#include <QDate>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QPageLayout>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>

using namespace reportfix;
using namespace pdftest;

namespace {

/// Settings whose texts section of a module is 100 + the module, so that
/// a text shows which module it came from.
class tModuleSections : public TOptions {
public:
    using TOptions::TOptions;
    int32_t AnalysisSection(int32_t module) const override { return 100 + module; }
};

/// The report fixture with module-numbered sections and analyses that
/// name their routine and section.
struct tPrintFixture {
    tFixture fix;
    tModuleSections options{nullptr, &fix.styles};
    tReportEnv env;
    tChart natal, second;

    tPrintFixture()
    {
        options.Font = fix.options.Font;
        env = fix.env;
        env.Options = &options;
        env.NatalAnalysis = [](const tChart& chart, int section) {
            return QStringLiteral("Natal texts %1 of %2").arg(section).arg(QString::fromStdString(chart.NAME));
        };
        env.TransitsAnalysis = [](const tChart&, int section, const tTransitsCollection& list) {
            return QStringLiteral("Transit texts %1 of %2 transits").arg(section).arg(list.Count());
        };
        env.CompareAnalysis = [](const tChart&, int section, tReportEnv::tComparison kind,
                                 const tAspectsCollection& list, const tChart* other) {
            return QStringLiteral("Comparison %1 texts %2 of %3 aspects with %4")
                .arg(int(kind))
                .arg(section)
                .arg(list.Count())
                .arg(other ? QString::fromStdString(other->NAME) : QStringLiteral("none"));
        };
        Paris(natal);
        Paris(second);
        second.NAME = "Martin";
        // Page setup: margins of 20 and 15 mm, the page header on.
        options.Margins = tPageMargins{2000, 1500, 2000, 1500};
        options.Header = true;
        env.GetCalc().CalcChart(natal);
        env.GetCalc().CalcChart(second);
    }
};

/// An aspect list of conjunctions between consecutive planets.
std::unique_ptr<tAspectsCollection> Aspects(std::initializer_list<std::pair<double, double>> orbAndScore)
{
    auto list = std::make_unique<tAspectsCollection>();
    int planet = 1;
    for (const auto& [orb, score] : orbAndScore) {
        auto* a = new tAspectrec;
        a->planet1 = planet++;
        a->planet2 = planet;
        a->kind = 1;
        a->orb = orb;
        a->score = score;
        list->Add(a);
    }
    return list;
}

/// A printed page of the fixture's chart with the footer "Printed by
/// Quintara": the header names the chart with the page number, and its
/// first word lies at the settings' margins, 20 mm from the left and 15 mm
/// from the top (pdftotext gives points).
void ExpectRunningHeader(const QString& pdf, int page)
{
    const QString text = PdfPageText(pdf, page);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Marie Dupont\\s+%1\\s*\\n").arg(page)).match(text).hasMatch())
        << text.left(300).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Printed by Quintara")));
    const QString box =
        pdftest::Run("pdftotext", {"-bbox", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
    const QRegularExpressionMatch word =
        QRegularExpression(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\"[^>]*>Marie</word>"))
            .match(box);
    ASSERT_TRUE(word.hasMatch()) << box.left(400).toStdString();
    const double mm = 72.0 / 25.4;
    EXPECT_NEAR(word.captured(1).toDouble(), 20 * mm, 1 * mm);
    EXPECT_NEAR(word.captured(2).toDouble(), 15 * mm, 1 * mm);
}

/// A list of count transits, ten planets to twelve points in turn, one a
/// day from 1 January 2026.
std::unique_ptr<tTransitsCollection> ManyTransits(int count)
{
    auto list = std::make_unique<tTransitsCollection>();
    const QDate first(2026, 1, 1);
    for (int i = 0; i < count; ++i) {
        auto* t = new tTransitrec;
        t->planet = 1 + i % 10;
        t->natalPoint = 1 + i % 12;
        t->aspectIndex = 1 + i % 24;
        t->orb = 1.5;
        t->score = 10 + i % 7;
        const QDate day = first.addDays(i);
        t->exact = {std::uint16_t(day.year()), std::uint16_t(day.month()), std::uint16_t(day.day()), 12, 0};
        t->start = t->end = t->exact;
        list->Add(t);
    }
    return list;
}

/// Answers the progress dialog of a long print: runs it, and clicks Cancel
/// once the dialog says it prints page cancelAt (never when 0).
int RunProgress(QDialog& dialog, int cancelAt, int& advances)
{
    auto* progress = dynamic_cast<TProgressDlg*>(&dialog);
    if (!progress) {
        dialog.reject();
        return dialog.result();
    }
    QObject::connect(progress, &TProgressDlg::Advanced, [progress, cancelAt, &advances] {
        ++advances;
        if (cancelAt > 0 && progress->Label->text() == QStringLiteral("Printing page %1...").arg(cancelAt))
            progress->CancelBtn->click();
    });
    return progress->exec();
}

/// A chart window of the fixture's chart, printing with the footer "Printed
/// by Quintara" on a desktop where no printer is chosen yet.
struct tWindowPrint {
    QTemporaryDir dir;
    tPrintFixture f;
    shelltest::tRecorder recorder;
    TAstroBaseWindow window{nullptr, f.natal, nullptr, f.env};

    tWindowPrint()
    {
        f.options.Footer = QStringLiteral("Printed by Quintara");
        ProgramPrinter::Forget();
    }
    ~tWindowPrint() { ProgramPrinter::Forget(); }
    tWindowPrint(const tWindowPrint&) = delete;
    tWindowPrint& operator=(const tWindowPrint&) = delete;
};

}  // namespace

// A long transits printout is written and printed a piece at a time behind
// a progress dialog; page for page it is the printout laid out whole: the
// table runs on from piece to piece, the header numbers the pages on.
TEST(ChartPrintTest, ALongTransitPrintoutInPiecesIsTheWholePrintout)
{
    ASSERT_TRUE(HavePoppler()) << "poppler-utils (pdfinfo, pdftotext, pdftoppm) not installed";
    QTemporaryDir dir;
    tPrintFixture f;
    f.options.Footer = QStringLiteral("Printed by Quintara");
    f.env.TransitsAnalysis = [](const tChart&, int, const tTransitsCollection& list) {
        QString text;
        for (int i = 0; i < 40; ++i)
            text += QStringLiteral("<b>Transit %1</b> of %2: a paragraph that is long enough to run over more than "
                                   "one line of the page, so that a paragraph may cross a page.<br>")
                        .arg(i)
                        .arg(list.Count());
        return text;
    };
    const auto transits = ManyTransits(tTransitsPrint::LongList + 600);
    const QString whole = dir.filePath(QStringLiteral("whole.pdf"));
    {
        tTransitsPrint print(f.natal, nullptr, transits.get(), f.env);
        print.RichEdit->PieceLines = std::numeric_limits<int>::max();  // laid out whole
        print.print_header();
        print.print_aspects();
        print.print_analysis();
        QPrinter printer(QPrinter::HighResolution);
        PdfPrinter(printer, whole, 5.0);
        ASSERT_GT(print.PrintOn(printer), 100);
    }
    const QString pieces = dir.filePath(QStringLiteral("pieces.pdf"));
    int advances = 0, runs = 0;
    DialogRunner::tScopedHandler handler([&](QDialog& dialog) {
        ++runs;
        return RunProgress(dialog, 0, advances);
    });
    QPrinter printer(QPrinter::HighResolution);
    PdfPrinter(printer, pieces, 5.0);
    const int pages = tTransitsPrint(f.natal, nullptr, transits.get(), f.env)
                          .PrintReport(TChartPrint::tReport::All, false, &printer);
    EXPECT_EQ(runs, 1);
    EXPECT_GT(advances, pages);
    ASSERT_EQ(pages, PdfPages(whole));
    ASSERT_EQ(PdfPages(pieces), pages);
    EXPECT_EQ(pdftest::Run("pdftotext", {"-layout", pieces, "-"}), pdftest::Run("pdftotext", {"-layout", whole, "-"}));
    ExpectRunningHeader(pieces, pages);
    // A short list prints at once.
    const auto few = ManyTransits(tTransitsPrint::LongList);
    PdfPrinter(printer, dir.filePath(QStringLiteral("short.pdf")), 5.0);
    EXPECT_GT(tTransitsPrint(f.natal, nullptr, few.get(), f.env).PrintReport(TChartPrint::tReport::Chart, false, &printer), 1);
    EXPECT_EQ(runs, 1);
}

// Cancel while the pages of a long print go out: the command prints
// nothing (the PDF goes) and says nothing; the next print is whole.
TEST(ChartPrintTest, ACancelledLongPrintPrintsNothing)
{
    ASSERT_TRUE(HavePoppler()) << "poppler-utils (pdfinfo, pdftotext, pdftoppm) not installed";
    QTemporaryDir dir;
    tPrintFixture f;
    ProgramPrinter::Forget();
    shelltest::tRecorder recorder;
    const QString pdf = dir.filePath(QStringLiteral("transits.pdf"));
    printtest::tPrintDialogAnswer answer(pdf);
    int advances = 0, cancelAt = 3;
    answer.Other = [&](QDialog& dialog) { return RunProgress(dialog, cancelAt, advances); };
    const auto transits = ManyTransits(3 * tTransitsPrint::LongList);
    EXPECT_EQ(tTransitsPrint(f.natal, nullptr, transits.get(), f.env).PrintReport(TChartPrint::tReport::All, false), 0);
    EXPECT_EQ(answer.Asked, 1);
    EXPECT_GT(advances, 3);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(recorder.Messages.isEmpty());

    cancelAt = 0;
    const int pages =
        tTransitsPrint(f.natal, nullptr, transits.get(), f.env).PrintReport(TChartPrint::tReport::Chart, false);
    EXPECT_GT(pages, 3);
    EXPECT_EQ(PdfPages(pdf), pages);
    EXPECT_EQ(answer.Asked, 2);
    EXPECT_TRUE(recorder.Messages.isEmpty());
    ProgramPrinter::Forget();
}

// The layout of a text counts in 1/64 pixel: laid out whole, a text taller
// than 2^31/64 device pixels (some 4,900 A4 pages at 600 dpi) wrapped round
// and printed nothing. Here a high resolution makes a text of a hundred
// tall pages that tall. It goes out in pieces behind the progress dialog,
// every line of it, on the pages the layout gives.
TEST(ChartPrintTest, ATextTallerThanTheLayoutCanHoldPrintsEveryPage)
{
    ASSERT_TRUE(HavePoppler()) << "poppler-utils (pdfinfo, pdftotext, pdftoppm) not installed";
    QTemporaryDir dir;
    shelltest::tRecorder recorder;
    TQVRichEdit edit;
    edit.setUndoRedoEnabled(false);
    edit.document()->setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    constexpr int Lines = 24000;
    QStringList lines;
    for (int i = 1; i <= Lines; ++i)
        lines << QStringLiteral("Transit line %1").arg(i, 5, 10, QLatin1Char('0'));
    RichText::AppendLine(*edit.document(), lines.join(QLatin1Char('\n')));
    int headers = 0;
    edit.OnHeader = [&headers](TQVRichEdit* sender) { headers = sender->PageNumber(); };

    const QString pdf = dir.filePath(QStringLiteral("tall.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(9600);
    printer.setPageLayout(QPageLayout(QPageSize(QSizeF(210, 1000), QPageSize::Millimeter), QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    {
        // The whole layout on this printer wraps round.
        std::unique_ptr<QTextDocument> whole(edit.document()->clone());
        whole->documentLayout()->setPaintDevice(&printer);
        whole->setPageSize(printer.pageLayout().paintRectPixels(9600).size());
        EXPECT_LT(whole->pageCount(), 1);
    }
    int runs = 0, advances = 0;
    DialogRunner::tScopedHandler handler([&](QDialog& dialog) {
        ++runs;
        return RunProgress(dialog, 0, advances);
    });
    const int pages = edit.PrintTo(printer, QStringLiteral("Transits"));
    EXPECT_EQ(runs, 1);
    EXPECT_GE(advances, pages);
    ASSERT_GT(pages, 50);
    EXPECT_EQ(PdfPages(pdf), pages);
    EXPECT_EQ(headers, pages);
    const QString text = pdftest::Run("pdftotext", {pdf, "-"});
    EXPECT_EQ(text.count(QStringLiteral("Transit line ")), Lines);
    EXPECT_TRUE(text.contains(QStringLiteral("Transit line 00001")));
    EXPECT_TRUE(PdfPageText(pdf, pages).contains(QStringLiteral("Transit line 24000")));
    EXPECT_TRUE(recorder.Messages.isEmpty());

    // The same lines as one paragraph cannot be cut into pieces: the print
    // says so and leaves no file.
    TQVRichEdit one;
    one.document()->setDefaultFont(edit.document()->defaultFont());
    RichText::AppendLine(*one.document(), lines.join(QChar::LineSeparator));
    const QString none = dir.filePath(QStringLiteral("none.pdf"));
    printer.setOutputFileName(none);
    EXPECT_EQ(one.PrintTo(printer, QStringLiteral("Transits")), 0);
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_EQ(recorder.Messages[0].Text,
              QStringLiteral("The text cannot be printed: one of its paragraphs is too long to be laid out in pages."));
    EXPECT_FALSE(QFile::exists(none));
}

// Print > Window of a long text (long here: the pieces are made small) on a
// desktop that prints to files: the print dialog proposes a new file, the
// progress dialog shows the pages going out, and Cancel leaves no file and
// says nothing; the file of the print before stays. Printed to the end,
// the pages are those of the text laid out whole: the pieces meet where a
// page begins with a paragraph.
TEST(ChartPrintTest, ALongWindowPrintGoesInPiecesAndCancelLeavesNoFile)
{
    ASSERT_TRUE(HavePoppler()) << "poppler-utils (pdfinfo, pdftotext, pdftoppm) not installed";
    tWindowPrint w;
    const QTemporaryDir& dir = w.dir;
    TAstroBaseWindow& window = w.window;
    window.Display();
    const QString before = dir.filePath(QStringLiteral("window.pdf"));
    printtest::tPrintDialogAnswer answer(before);
    int advances = 0, cancelAt = 3;
    answer.Other = [&](QDialog& dialog) { return RunProgress(dialog, cancelAt, advances); };
    window.DoCommand(0);
    ASSERT_TRUE(QFile::exists(before));
    EXPECT_EQ(advances, 0) << "a short text prints at once";
    const QByteArray first = [&] {
        QFile in(before);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }();

    for (int i = 1; i <= 40; ++i) {
        RichText::AppendLine(*window.RichEdit->document(), QStringLiteral("Report line %1").arg(i));
        RichText::AppendMarkup(*window.RichEdit->document(),
                               QStringLiteral("<b>Paragraph %1</b>: a text long enough to run over more than one "
                                              "line of the page, so that a paragraph may cross a page break, and "
                                              "then some more words to be sure it does.<br>")
                                   .arg(i));
    }
    window.RichEdit->PieceLines = 20;
    answer.TakeProposal = true;
    window.DoCommand(0);
    EXPECT_EQ(answer.Asked, 2);
    const QString cancelled = dir.filePath(QStringLiteral("window (2).pdf"));
    EXPECT_EQ(answer.Proposed.value(1).toStdString(), cancelled.toStdString());
    EXPECT_GT(advances, 2);
    EXPECT_FALSE(QFile::exists(cancelled));
    EXPECT_TRUE(w.recorder.Messages.isEmpty());
    QFile kept(before);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), first);

    cancelAt = 0;
    advances = 0;
    window.DoCommand(0);
    EXPECT_GT(advances, 3);
    const int pages = PdfPages(cancelled);
    ASSERT_GT(pages, 3);
    answer.TakeProposal = false;
    answer.File = dir.filePath(QStringLiteral("whole.pdf"));
    window.RichEdit->PieceLines = std::numeric_limits<int>::max() / 4;
    advances = 0;
    window.DoCommand(0);
    EXPECT_EQ(advances, 0);
    EXPECT_EQ(PdfPages(answer.File), pages);
    EXPECT_EQ(pdftest::Run("pdftotext", {"-layout", cancelled, "-"}),
              pdftest::Run("pdftotext", {"-layout", answer.File, "-"}));
    ExpectRunningHeader(cancelled, pages);
    EXPECT_TRUE(w.recorder.Messages.isEmpty());
}

// The blocks of a birth chart: the identity lines, the positions with the
// cusps beside them, the sign qualities and the houses of the planets.
// Without houses: "Time unknown", no cusp columns, no house block.
TEST(ChartPrintTest, PlanetsBlockWithAndWithoutHouses)
{
    tPrintFixture f;
    TChartPrint print(f.natal, nullptr, f.env);
    print.print_header();
    print.print_planets();
    const QStringList lines = print.PlainText().split(QLatin1Char('\n'));
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Dupont Marie test  Sex F"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Paris 75 France"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Adjust"))) << lines[2].toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Birth chart of Dupont Marie")));
    const int zodiac = int(lines.indexOf(QRegularExpression(QStringLiteral("Zodiac in degrees.*"))));
    ASSERT_GE(zodiac, 0) << print.PlainText().toStdString();
    EXPECT_TRUE(lines[zodiac].endsWith(QStringLiteral("\tPlacidus")));
    const QString sun = lines[zodiac + 2];
    EXPECT_TRUE(sun.startsWith(QStringLiteral("Sun\tPisces\t")) && sun.count(QLatin1Char('\t')) == 5)
        << sun.toStdString();
    tSignQualities counters{};
    f.env.GetCalc().CountSignQualities(f.natal, counters);
    EXPECT_TRUE(lines.contains(QStringLiteral("Signs masculine\t%1").arg(counters[0], 2)));
    EXPECT_TRUE(lines.contains(QStringLiteral("Signs feminine\t%1\tSigns of fire\t%2").arg(counters[1], 2).arg(counters[5], 2)));
    EXPECT_TRUE(print.PlainText().contains(QStringLiteral("Sun\tin ")));

    tChart noTime;
    Paris(noTime);
    noTime.HouseSystem = 255;
    f.env.GetCalc().CalcChart(noTime);
    TChartPrint unknown(noTime, nullptr, f.env);
    unknown.print_planets();
    const QString text = unknown.PlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("\nTime unknown\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("Zodiac in degrees")));
    EXPECT_FALSE(text.contains(QStringLiteral("\tin ")));
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Sun\t"))) {
            EXPECT_EQ(line.count(QLatin1Char('\t')), 3) << line.toStdString();
        }
}

// The aspect table: degrees and minutes rounded to minutes, scores rounded
// half to even, a score of 0 in neither sum, the list left as it was (so a
// second print shows the same orbs).
TEST(ChartPrintTest, TotalsOfAComparisonPrintTwiceAlike)
{
    tPrintFixture f;
    const auto aspects = Aspects({{1.999, 2.5}, {1.5, -3.5}, {0.5, 0}});
    const tAspectsCollection& list = *aspects;
    QString first;
    for (int round = 0; round < 2; ++round) {
        tPrintCompare2 print(f.natal, &f.second, list, f.env);
        print.print_aspects();
        const QString text = print.PlainText();
        if (round == 0)
            first = text;
        EXPECT_EQ(text, first);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Aspects of Dupont Marie test\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("\t 2.00\t    2\n"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\t 1.30\t   -4\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("\tTotal of positive aspects\t\t    2\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("\tTotal of negative aspects\t\t   -4\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("\tGlobal total\t\t\t   -2\n")));
    }
    EXPECT_DOUBLE_EQ(list.Items(0)->orb, 1.999);
}

// Each kind takes its interpretation from its own module's texts section
// and routine; a return or progression printout from the return's or the
// progression's module, as its window shows it, not the birth chart's.
TEST(ChartPrintTest, EachKindPrintsTheInterpretationOfItsModule)
{
    tPrintFixture f;
    const auto aspects = Aspects({{1.0, 3}});
    const tAspectsCollection& list = *aspects;
    tTransitsCollection transits;
    transits.Add(new tTransitrec);
    tChart solar, lunar, progressed;
    for (auto [chart, type] : {std::pair{&solar, 1}, {&lunar, 2}, {&progressed, 3}}) {
        Paris(*chart);
        chart->ChartType = type;
        f.env.GetCalc().CalcChart(*chart);
    }
    const tDateTimeRec target{2030, 1, 1, 0, 0};
    const struct {
        const char* kind;
        std::function<std::unique_ptr<TChartPrint>()> make;
        const char* text;
    } rows[] = {
        {"chart", [&] { return std::make_unique<TChartPrint>(f.natal, nullptr, f.env); }, "Natal texts 100 of Dupont"},
        {"transits", [&] { return std::make_unique<tTransitsPrint>(f.natal, nullptr, &transits, f.env); },
         "Transit texts 101 of 1 transits"},
        {"compare day", [&] { return std::make_unique<tPrintCompareDay>(f.natal, &f.second, list, f.env); },
         "Comparison 0 texts 102 of 1 aspects with Martin"},
        {"synastry", [&] { return std::make_unique<tPrintCompare2>(f.natal, &f.second, list, f.env); },
         "Comparison 1 texts 103 of 1 aspects with Martin"},
        {"progression comparison",
         [&] { return std::make_unique<tPrintProgCompare>(f.natal, &progressed, list, f.env); },
         "Comparison 2 texts 106 of 1 aspects with Dupont"},
        {"solar return comparison", [&] { return std::make_unique<tPrintRevCompare>(f.natal, &solar, list, f.env); },
         "Comparison 3 texts 108"},
        {"lunar return comparison", [&] { return std::make_unique<tPrintRevCompare>(f.natal, &lunar, list, f.env); },
         "Comparison 4 texts 110"},
        {"solar return", [&] { return std::make_unique<tprintSunReturn>(solar, &f.natal, 36, f.env); },
         "Natal texts 107 of Dupont"},
        {"lunar return", [&] { return std::make_unique<tprintSunReturn>(lunar, &f.natal, 36, f.env); },
         "Natal texts 109 of Dupont"},
        {"progression", [&] { return std::make_unique<tPrintprogression>(progressed, &f.natal, target, f.env); },
         "Natal texts 105 of Dupont"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.kind);
        auto print = row.make();
        print->print_analysis();
        EXPECT_TRUE(print->PlainText().trimmed().startsWith(QString::fromLatin1(row.text)))
            << print->PlainText().toStdString();
    }
}

// The transit lines of a printout: the signed angle, the orb in degrees
// and minutes, "R" when retrograde, the score, then start, exact and end.
TEST(ChartPrintTest, TransitLinesOfAPrintout)
{
    tPrintFixture f;
    tTransitsCollection transits;
    auto* t = new tTransitrec;
    t->planet = 5;
    t->natalPoint = 1;
    t->aspectIndex = 6;  // square, +90
    t->orb = 1.5;
    t->score = -12.4;
    t->retrograde = 1;
    t->start = {2026, 3, 1, 4, 5};
    t->exact = {2026, 3, 9, 16, 30};
    t->end = {2026, 3, 20, 23, 59};
    transits.Add(t);
    tTransitsPrint print(f.natal, nullptr, &transits, f.env);
    print.print_aspects();
    const QStringList lines = print.PlainText().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 6);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Mars\t")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\tSun\t  90 +/-  1.30 R\t    -12"))) << lines[1].toStdString();
    EXPECT_EQ(lines[3], QStringLiteral("\t") + QString::fromStdString(FormatDate(t->exact)) +
                            QStringLiteral("\t16:30 GMT = 0°"));
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral("\t23:59 GMT")));
    EXPECT_EQ(lines[5], QString());

    tTransitsPrint none(f.natal, nullptr, nullptr, f.env);
    none.print_aspects();
    EXPECT_TRUE(none.PlainText().isEmpty());
}

// The printout's transit table, like the window's, gives each column the
// width of its longest text in every language.
TEST(ChartPrintTest, EveryTransitFieldStartsAtItsColumnInEveryLanguage)
{
    for (const tablecolumns::tLanguage& language : tablecolumns::Languages()) {
        SCOPED_TRACE(language.Name);
        tPrintFixture f;
        const tablecolumns::tInLanguage in(language, f.env, f.options);
        tTransitsCollection transits;
        tablecolumns::AddTransitsOfEveryWidth(transits);
        tTransitsPrint print(f.natal, nullptr, &transits, f.env);
        print.print_aspects();
        ASSERT_TRUE(print.PlainText().contains(language.Points[11] + QStringLiteral("\t  60 +/-  1.00 R\t     80")))
            << print.PlainText().toStdString();
        tablecolumns::ExpectEveryFieldAtItsStop(*print.RichEdit->document(), 15);
    }
}

// Every kind on PDF: the header lines and the section titles are there,
// and the running header names the chart.
TEST(ChartPrintTest, EveryKindPrintsToPdf)
{
    ASSERT_TRUE(HavePoppler()) << "poppler-utils (pdfinfo, pdftotext, pdftoppm) not installed";
    QTemporaryDir dir;
    tPrintFixture f;
    const auto aspects = Aspects({{1.0, 3}});
    const tAspectsCollection& list = *aspects;
    tTransitsCollection transits;
    transits.Add(new tTransitrec);
    const std::function<std::unique_ptr<TChartPrint>()> makers[] = {
        [&] { return std::make_unique<TChartPrint>(f.natal, nullptr, f.env); },
        [&] { return std::make_unique<tTransitsPrint>(f.natal, nullptr, &transits, f.env); },
        [&] { return std::make_unique<tPrintCompareDay>(f.natal, &f.second, list, f.env); },
        [&] { return std::make_unique<tPrintCompare2>(f.natal, &f.second, list, f.env); },
        [&] { return std::make_unique<tPrintProgCompare>(f.natal, &f.second, list, f.env); },
        [&] { return std::make_unique<tPrintRevCompare>(f.natal, &f.second, list, f.env); },
        [&] { return std::make_unique<tprintSunReturn>(f.natal, &f.second, 36, f.env); },
        [&] { return std::make_unique<tPrintprogression>(f.natal, &f.second, tDateTimeRec{2030, 1, 1, 0, 0}, f.env); },
    };
    int n = 0;
    for (const auto& make : makers) {
        SCOPED_TRACE(n);
        auto print = make();
        const QString pdf = dir.filePath(QStringLiteral("kind%1.pdf").arg(n++));
        QPrinter printer(QPrinter::HighResolution);
        PdfPrinter(printer, pdf, 5.0);
        EXPECT_GE(print->PrintReport(TChartPrint::tReport::All, false, &printer), 1);
        const QString first = PdfPageText(pdf, 1);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("Marie Dupont\\s+1\\s*\\n")).match(first).hasMatch())
            << first.left(300).toStdString();
        const QString text = pdftest::Run("pdftotext", {"-layout", pdf, "-"});
        EXPECT_TRUE(QRegularExpression(QStringLiteral("Dupont Marie test\\s+Sex F")).match(text).hasMatch());
        EXPECT_TRUE(text.contains(QStringLiteral("Julian day")));
        EXPECT_TRUE(text.contains(QStringLiteral("texts 1")));  // the interpretation
        if (n != 2) {  // the transits printout has no title line
            EXPECT_TRUE(text.contains(QStringLiteral("Aspects of Dupont Marie test")));
        }
    }
}

// A three-page transit printout: the header on every page with its page
// number, at the page-setup margin (within 1 mm); the footer on each page.
TEST(ChartPrintTest, LongTransitPrintoutHasAHeaderOnEveryPage)
{
    ASSERT_TRUE(HavePoppler()) << "poppler-utils (pdfinfo, pdftotext, pdftoppm) not installed";
    QTemporaryDir dir;
    tPrintFixture f;
    f.options.Footer = QStringLiteral("Printed by Quintara");
    tTransitsCollection transits;
    const auto print = [&](const QString& pdf) {
        tTransitsPrint out(f.natal, nullptr, &transits, f.env);
        out.print_header();
        out.print_aspects();
        QPrinter printer(QPrinter::HighResolution);
        PdfPrinter(printer, pdf, 5.0);
        return out.PrintOn(printer);
    };
    int pages = 0;
    for (int count = 0; pages < 3 && count < 400; ++count) {
        auto* t = new tTransitrec;
        t->planet = 1 + count % 10;
        t->natalPoint = 1 + count % 12;
        t->aspectIndex = 1 + count % 24;
        t->exact = {2026, std::uint16_t(1 + count % 12), 1, 0, 0};
        transits.Add(t);
        if (count % 10 == 9)
            pages = print(dir.filePath(QStringLiteral("scratch.pdf")));
    }
    ASSERT_EQ(pages, 3);
    const QString pdf = dir.filePath(QStringLiteral("transits.pdf"));
    ASSERT_EQ(print(pdf), 3);
    ASSERT_EQ(PdfPages(pdf), 3);
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        ExpectRunningHeader(pdf, page);
    }
}

// The print commands of a chart window, the way a user on a desktop without
// a default printer meets them: the first opens the print dialog, where
// "Print to File (PDF)" and a file name are chosen; every later print asks
// again, proposing a name no file has yet, so that each print leaves a
// file of its own and the first one stays as it was.
TEST(ChartPrintTest, ChartWindowPrintsWhereThePrintDialogChose)
{
    ASSERT_TRUE(HavePoppler()) << "poppler-utils (pdfinfo, pdftotext, pdftoppm) not installed";
    tWindowPrint w;
    const QTemporaryDir& dir = w.dir;
    TAstroBaseWindow& window = w.window;
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    printtest::tPrintDialogAnswer answer(pdf);

    // Print > Chart and aspects: the report with its planets.
    window.DoCommand(2);
    EXPECT_EQ(answer.Asked, 1);
    const QString chart = pdftest::Run("pdftotext", {"-layout", pdf, "-"});
    EXPECT_TRUE(chart.contains(QStringLiteral("Birth chart of Dupont Marie")));
    EXPECT_TRUE(chart.contains(QStringLiteral("Aspects of Dupont Marie test")));
    EXPECT_TRUE(chart.contains(QStringLiteral("Global total")));
    EXPECT_FALSE(chart.contains(QStringLiteral("Natal texts")));

    // Print > Window on a report of three pages: the window's text, the
    // header with its page number and the footer on every page, the header
    // at the page-setup margins (20 mm from the left, 15 mm from the top).
    answer.TakeProposal = true;
    window.Display();
    for (int line = 1; line <= 160; ++line)
        RichText::AppendLine(*window.RichEdit->document(), QStringLiteral("Report line %1").arg(line));
    window.DoCommand(0);
    EXPECT_EQ(answer.Asked, 2);
    const QString second = dir.filePath(QStringLiteral("chart (2).pdf"));
    EXPECT_EQ(answer.Proposed.value(1).toStdString(), second.toStdString());
    const int pages = PdfPages(second);
    ASSERT_GE(pages, 3);
    QString text = pdftest::Run("pdftotext", {"-layout", second, "-"});
    EXPECT_TRUE(text.contains(QStringLiteral("Natal texts")));
    EXPECT_TRUE(text.contains(QStringLiteral("Report line 160")));
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        ExpectRunningHeader(second, page);
    }

    // Print > All: the report and then the wheel, one document, asked for
    // once.
    window.DoCommand(5);
    EXPECT_EQ(answer.Asked, 3);
    const QString all = dir.filePath(QStringLiteral("chart (3).pdf"));
    const int allPages = PdfPages(all);
    ASSERT_GE(allPages, 2);
    EXPECT_TRUE(PdfPageText(all, 1).contains(QStringLiteral("Birth chart of Dupont Marie")));
    EXPECT_TRUE(pdftest::Run("pdftotext", {"-layout", all, "-"}).contains(QStringLiteral("Natal texts")));
    EXPECT_FALSE(PdfPageText(all, allPages).contains(QStringLiteral("Birth chart of")));  // the wheel's page

    // The first print is still there as it was.
    EXPECT_EQ(pdftest::Run("pdftotext", {"-layout", pdf, "-"}), chart);
    EXPECT_EQ(PdfPages(second), pages);
    EXPECT_TRUE(w.recorder.Messages.isEmpty());
}

// Print > Window of a text that goes out at once and of one that goes out
// in pieces, and Print > All, to /dev/full (the print dialog's question
// whether to replace it answered Yes): each says once that the print could
// not be written and why; the print after it, to a file, writes the whole
// document.
TEST(ChartPrintTest, APrintThatCannotBeWrittenIsToldAndTheNextIsWhole)
{
    ASSERT_TRUE(HavePoppler()) << "poppler-utils (pdfinfo, pdftotext, pdftoppm) not installed";
    tWindowPrint w;
    TAstroBaseWindow& window = w.window;
    window.Display();
    for (int i = 1; i <= 60; ++i)
        RichText::AppendLine(*window.RichEdit->document(), QStringLiteral("Report line %1").arg(i));
    printtest::tPrintDialogAnswer answer;
    int advances = 0;
    answer.Other = [&advances](QDialog& dialog) { return RunProgress(dialog, 0, advances); };
    struct tCase {
        const char* name;
        int command;
        int pieceLines;
        int minPages;
        const char* lastText;
    };
    const int whole = std::numeric_limits<int>::max() / 4;
    const tCase cases[] = {{"Print > Window", 0, whole, 2, "Report line 60"},
                           {"in pieces", 0, 20, 2, "Report line 60"},
                           {"Print > All", 5, whole, 2, "Natal texts"}};
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        window.RichEdit->PieceLines = c.pieceLines;
        advances = 0;
        answer.File = QStringLiteral("/dev/full");
        window.DoCommand(c.command);
        ASSERT_EQ(w.recorder.Messages.size(), 1);
        EXPECT_EQ(w.recorder.Messages[0].Text.toStdString(),
                  QStringLiteral("The print could not be written to /dev/full:\n%1")
                      .arg(QString::fromLocal8Bit(std::strerror(ENOSPC)))
                      .toStdString());
        EXPECT_EQ(advances > 0, c.pieceLines != whole);
        w.recorder.Messages.clear();

        answer.File = w.dir.filePath(QStringLiteral("%1.pdf").arg(QString::fromLatin1(c.name)));
        window.DoCommand(c.command);
        EXPECT_TRUE(w.recorder.Messages.isEmpty()) << w.recorder.Messages.value(0).Text.toStdString();
        EXPECT_GE(PdfPages(answer.File), c.minPages);
        const QString printed = pdftest::Run("pdftotext", {"-layout", answer.File, "-"});
        EXPECT_TRUE(printed.contains(QString::fromLatin1(c.lastText)));
    }
}

// A print that cannot start says so, with the file it could not write and
// why; a cancelled print dialog prints nothing and says nothing.
TEST(ChartPrintTest, APrintThatCannotStartShowsItsMessage)
{
    QTemporaryDir dir;
    tPrintFixture f;
    ProgramPrinter::Forget();
    shelltest::tRecorder recorder;
    TAstroBaseWindow window(nullptr, f.natal, nullptr, f.env);
    {
        printtest::tPrintDialogAnswer cancel;
        window.DoCommand(3);
        window.DoCommand(5);
        EXPECT_EQ(cancel.Asked, 2);
    }
    EXPECT_TRUE(recorder.Messages.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // The folder chosen goes once the print dialog has checked the file.
    QDir(dir.path()).mkdir(QStringLiteral("later"));
    const QString pdf = dir.filePath(QStringLiteral("later/chart.pdf"));
    int asked = 0;
    DialogRunner::tScopedHandler answer([&](QDialog& dialog) {
        ++asked;
        const int result = printtest::ChoosePdf(dialog, pdf);
        QDir(dir.filePath(QStringLiteral("later"))).removeRecursively();
        return result;
    });
    window.DoCommand(5);  // report and wheel: one message for the one job
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(recorder.Messages.size(), 1);
    EXPECT_EQ(recorder.Messages[0].Text,
              QStringLiteral("The printer could not start printing.\nThe file %1 cannot be written.\n%2")
                  .arg(QDir::toNativeSeparators(pdf), QString::fromLocal8Bit(std::strerror(ENOENT))));
    ProgramPrinter::Forget();
}
