/*
 * Exercises the editing, import and export of analysis texts, from the dialogs' widgets down to
 * the rows of the ANALYSIS table. A text is found by its section and a key of four numbers: type,
 * two points and aspect. The tests put rows in directly, work the dialogs through their own
 * methods and widgets, and then read the table back through a separate connection, so that only
 * committed changes count. Where lasting storage matters, the data module and the settings are
 * built anew before reading. Line ends in the editor and in exchange files correspond to <br> in
 * the stored text.
 */
#include "shell/dialogs/AnaDlg.h"
#include "shell/dialogs/AnaEdDlg.h"
#include "shell/dialogs/DBControls.h"
#include "shell/dialogs/htmltags.h"
#include "tests/shell/dialogs/DialogFixture.h"

#include "engine/settings/Options.h"
#include "engine/texts/AnalysisExchange.h"
#include "engine/texts/PCLanguage.h"
#include "tests/engine/texts/QStringPrinter.h"
#include "tests/support/TestPaths.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QFontDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

/// Settings that keep the modules' sections for the run, as the stored
/// settings do.
class tSectionOptions : public TOptions {
public:
    using TOptions::TOptions;
    // Until a section has been set for the module, the base class's answer is used as the default.
    std::int32_t AnalysisSection(std::int32_t module) const override
    {
        return sections.value(module, TOptions::AnalysisSection(module));
    }
    // Writes to the map only and does not call the base class, so the choice is lost when the
    // options object is replaced, as RestartAll does.
    void SetAnalysisSection(std::int32_t module, std::int32_t section) override { sections[module] = section; }
    QMap<std::int32_t, std::int32_t> sections;
};

// Adds point names and settings to the database fixture, with helpers that write and read ANALYSIS
// rows without going through the dialogs under test.
class AnalysisDialogs : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        const QString planet = QStringLiteral("insert into PLANETS (NUM, NAME, SHORTNAME) values (?, ?, ?)");
        // The numbers have gaps, so a point's number differs from its place in a list: Ascendant
        // is the fourth entry here but has number 13. Code that mixes up the two fails the key
        // tests.
        const struct {
            int num;
            const char* name;
        } points[] = {{1, "Sun"}, {2, "Moon"}, {3, "Mercury"}, {13, "Ascendant"}, {22, "Midheaven"},
                      {29, "Vesta"}, {49, "Part of Fortune"}, {-2, "text"}};
        for (const auto& p : points)
            ASSERT_NO_FATAL_FAILURE(Exec(planet, {p.num, QString::fromLatin1(p.name), QString::fromLatin1(p.name).left(3)}));
        // The settings are given the data module, which therefore has to exist already: the base
        // SetUp runs first, and the teardown goes the other way round.
        options_ = std::make_unique<tSectionOptions>(nullptr, data_.get());
    }
    void TearDown() override
    {
        // Released before the base class takes down the data module, because the settings hold a
        // plain pointer to it.
        options_.reset();
        DialogFixture::TearDown();
    }

    /// A restart of the program: new data module, new settings.
    void RestartAll()
    {
        // The old settings point to the old data module, so they go before Restart replaces it,
        // and the new ones are made from the new module.
        options_.reset();
        Restart();
        options_ = std::make_unique<tSectionOptions>(nullptr, data_.get());
    }

    void Text(int section, int typ, int p1, int p2, int aspect, const QString& text)
    {
        // The insert names no columns and so depends on the table's order: language, section,
        // type, first point, second point, aspect, text. The language is fixed at 1, the one
        // Stored asks for.
        ExecOn(data_->AnaDatabase, QStringLiteral("insert into ANALYSIS values (1, ?, ?, ?, ?, ?, ?)"),
               {section, typ, p1, p2, aspect, text});
    }
    /// The stored text of a key as another connection sees it; "<none>"
    /// when there is no row.
    QString Stored(int section, int typ, int p1, int p2, int aspect)
    {
        const QVariant v = ScalarOn(data_->AnaDatabase,
                                    QStringLiteral("select TEXT from ANALYSIS where LANGUAGE = 1 and SECTION = ? and TYP = ?"
                                                   " and PLANET1 = ? and PLANET2 = ? and ASPECT = ?"),
                                    {section, typ, p1, p2, aspect});
        // An invalid value means that no row was found; the marker keeps that apart from a row
        // whose text is empty.
        if (!v.isValid())
            return QStringLiteral("<none>");
        // The column can come back as bytes. Reading them as Latin-1 gives one character for each
        // byte, so nothing is lost or merged in the comparison.
        return v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray()) : v.toString();
    }
    int Rows(int section)
    {
        // Counts the section's rows in whatever language, unlike Stored, which looks at language 1
        // only.
        return ScalarOn(data_->AnaDatabase, QStringLiteral("select count(*) from ANALYSIS where SECTION = ?"), {section})
            .toInt();
    }
    static void Choose(QComboBox* box, const QString& text)
    {
        const int i = box->findText(text);
        // findText gives -1 for a missing entry, and setting that index would silently clear the
        // box. The ASSERT leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
    }
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = Dir() + QLatin1Char('/') + name;
        // Opened without the text flag, so the \r\n line ends and NUL bytes of the import tests
        // reach the disk unchanged.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    static QByteArray ReadFile(const QString& path)
    {
        QFile f(path);
        // An unreadable file gives an empty array, so a caller comparing two files also has to
        // check that they hold something.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<tSectionOptions> options_;
};

TEST_F(AnalysisDialogs, KeyListsCarryPointNumbersAndAcceptChangesOnlyTheChosenRow)
{
    Text(0, 1, 1, 1, 0, QStringLiteral("Sun in Aries<br>"));
    Text(0, 1, 49, 5, 0, QStringLiteral("Fortune in Leo<br>"));
    TAnaEditDlg dlg(nullptr, 0, options_.get());
    EXPECT_EQ(dlg.Edit->toPlainText(), QStringLiteral("Sun in Aries\n"));
    EXPECT_EQ(dlg.TypeCB->currentText(), QStringLiteral("Planet in sign"));

    // Point 49 stands sixth in the list: its number, not its place, finds it.
    Choose(dlg.Planet1CB, QStringLiteral("Part of Fortune"));
    Choose(dlg.Planet2CB, QStringLiteral("Leo"));
    // Called once both boxes are set, so the row is looked up for the complete key and not for a
    // half-changed one.
    dlg.KeyChanged();
    EXPECT_EQ(dlg.Edit->toPlainText(), QStringLiteral("Fortune in Leo\n"));
    EXPECT_EQ((dlg.ListKey()), (tAnalysisKey{1, 49, 5, 0}));

    // A key without a row shows nothing; Accept makes its row and leaves
    // the row the table was on alone.
    Choose(dlg.Planet1CB, QStringLiteral("Moon"));
    Choose(dlg.Planet2CB, QStringLiteral("Gemini"));
    dlg.KeyChanged();
    EXPECT_TRUE(dlg.Edit->toPlainText().isEmpty());
    dlg.Edit->setPlainText(QStringLiteral("Moon in Gemini\nSecond paragraph."));
    ASSERT_TRUE(dlg.AcceptBtnClick());
    dlg.accept();
    // The line break becomes <br>, and none is added at the end because the typed text had none.
    // Gemini is sign 3, hence the key 1.2.3.0.
    EXPECT_EQ(Stored(0, 1, 2, 3, 0), QStringLiteral("Moon in Gemini<br>Second paragraph."));
    EXPECT_EQ(Stored(0, 1, 49, 5, 0), QStringLiteral("Fortune in Leo<br>"));
    EXPECT_EQ(Stored(0, 1, 1, 1, 0), QStringLiteral("Sun in Aries<br>"));
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(AnalysisDialogs, OkKeepsTheAcceptedTextsAndLeavingWithoutOkTakesThemBack)
{
    Text(0, 1, 1, 1, 0, QStringLiteral("Old Sun<br>"));
    Text(0, 1, 1, 2, 0, QStringLiteral("Old Taurus<br>"));
    {
        TAnaEditDlg dlg(nullptr, 0, options_.get());
        dlg.Edit->setPlainText(QStringLiteral("New Sun\n"));
        // AcceptBtnClick writes the text into the table but does not make it final: accept() keeps
        // what was written, reject() takes back both texts, including the one whose row is no
        // longer shown.
        ASSERT_TRUE(dlg.AcceptBtnClick());  // moves on to the next row
        EXPECT_EQ(dlg.Edit->toPlainText(), QStringLiteral("Old Taurus\n"));
        dlg.Edit->setPlainText(QStringLiteral("New Taurus\n"));
        ASSERT_TRUE(dlg.AcceptBtnClick());
        dlg.reject();
    }
    EXPECT_EQ(Stored(0, 1, 1, 1, 0), QStringLiteral("Old Sun<br>"));
    EXPECT_EQ(Stored(0, 1, 1, 2, 0), QStringLiteral("Old Taurus<br>"));
    {
        TAnaEditDlg dlg(nullptr, 0, options_.get());
        dlg.Edit->setPlainText(QStringLiteral("New Sun\nin two lines\n"));
        ASSERT_TRUE(dlg.AcceptBtnClick());
        dlg.accept();
    }
    // The new data module sees only what was committed, so the text has to have reached the
    // database when OK was given.
    RestartAll();
    EXPECT_EQ(Stored(0, 1, 1, 1, 0), QStringLiteral("New Sun<br>in two lines<br>"));
    TAnaEditDlg again(nullptr, 0, options_.get());
    EXPECT_EQ(again.Edit->toPlainText(), QStringLiteral("New Sun\nin two lines\n"));
    again.reject();
}

TEST_F(AnalysisDialogs, InsertingProposesTheNextKey)
{
    const QList<QPair<tAnalysisKey, tAnalysisKey>> cases = {
        {{3, 1, 2, 4}, {3, 1, 2, 5}}, {{1, 1, 5, 0}, {1, 1, 6, 0}}, {{2, 3, 12, 0}, {2, 3, 13, 0}}};
    // Next raises the last number in use: the aspect from 4 to 5 in the first case, and the second
    // point where the aspect is 0. In the third case 12 goes on to 13, so the second point does
    // not wrap round at twelve.
    for (const auto& [row, next] : cases)
        EXPECT_EQ(row.Next(), next);

    Text(2, 3, 1, 2, 4, QStringLiteral("square<br>"));
    TAnaEditDlg dlg(nullptr, 2, options_.get());
    dlg.DBNavigator1->BtnClick(TDBNavigator::nbInsert);
    EXPECT_EQ(dlg.AnaTable.State(), tDataSetState::Insert);
    EXPECT_EQ((dlg.ListKey()), (tAnalysisKey{3, 1, 2, 5}));
    EXPECT_TRUE(dlg.Edit->toPlainText().isEmpty());
    dlg.Edit->setPlainText(QStringLiteral("opposition"));
    ASSERT_TRUE(dlg.AcceptBtnClick());
    dlg.accept();
    EXPECT_EQ(Stored(2, 3, 1, 2, 5), QStringLiteral("opposition"));
    EXPECT_EQ(Stored(2, 3, 1, 2, 4), QStringLiteral("square<br>"));
}

TEST_F(AnalysisDialogs, TextsAreFittedToTheTableOrRefused)
{
    Text(0, 1, 1, 1, 0, QStringLiteral("Sun<br>"));
    TAnaEditDlg dlg(nullptr, 0, options_.get());
    // Typographic characters are exchanged for plain ones: curly quotes become straight, the dash
    // a hyphen, the euro sign EUR and the ellipsis three dots.
    dlg.Edit->setPlainText(QString::fromUtf8("\u201cBold\u201d \u2013 10 \u20ac\u2026"));
    ASSERT_TRUE(dlg.AcceptBtnClick());
    // Accepting can move the table on, so it is put back on the changed row before the field is
    // read.
    dlg.AnaTable.First();
    EXPECT_EQ(dlg.AnaTable.AsString(QStringLiteral("TEXT")), QStringLiteral("\"Bold\" - 10 EUR..."));

    dlg.Edit->setPlainText(QString::fromUtf8("\u4e2d\u6587"));
    // These characters have no plain substitute, so Accept refuses the whole text, quotes them in
    // the message and leaves the stored row as it was.
    EXPECT_FALSE(dlg.AcceptBtnClick());
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages[0].contains(QString::fromUtf8("\u4e2d\u6587"))) << Messages[0].toStdString();
    EXPECT_EQ(dlg.AnaTable.AsString(QStringLiteral("TEXT")), QStringLiteral("\"Bold\" - 10 EUR..."));
    dlg.reject();
}

TEST_F(AnalysisDialogs, FormattingButtonsWrapTheSelectionOnly)
{
    TAnaEditDlg dlg(nullptr, 0, options_.get());
    dlg.Edit->setPlainText(QStringLiteral("a word"));
    // With nothing selected the button leaves the text alone and inserts no empty pair of tags.
    dlg.BoldBtnClick();
    EXPECT_EQ(dlg.Edit->toPlainText(), QStringLiteral("a word"));
    QTextCursor cursor = dlg.Edit->textCursor();
    // Positions 2 to 6 of "a word" cover "word"; moving the second time with KeepAnchor is what
    // makes the selection.
    cursor.setPosition(2);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    dlg.Edit->setTextCursor(cursor);
    dlg.ItalicBtnClick();
    EXPECT_EQ(dlg.Edit->toPlainText(), QStringLiteral("a <i>word</i>"));
    dlg.MacroChosen(int(TAnaEditDlg::Macros().indexOf(QStringLiteral("[$F]"))));
    // The macro goes in at the caret, which the italic button has left behind the closing tag.
    EXPECT_EQ(dlg.Edit->toPlainText(), QStringLiteral("a <i>word</i>[$F]"));
    EXPECT_EQ(TAnaEditDlg::Macros().size(), 8 + 4 * 14);

    // The font button: the text font itself changes nothing; a larger size
    // in red wraps the selection in a font tag.
    const auto chooseFont = [&](int points, QColor color) {
        // The font button opens two dialogs one after the other, so one script answers both and
        // tells them apart by type. It is made anew for each call, so that Runs counts two dialogs
        // each time. Black stands for cancelling the colour dialog.
        DialogScript script([&](QDialog& d) {
            if (auto* fonts = qobject_cast<QFontDialog*>(&d)) {
                // Starts from the font the dialog already shows and changes only its size, so the
                // face cannot add an attribute to the tag.
                QFont f = fonts->currentFont();
                f.setPointSize(points);
                fonts->setCurrentFont(f);
                d.accept();
            } else if (auto* colors = qobject_cast<QColorDialog*>(&d)) {
                colors->setCurrentColor(color);
                color == Qt::black ? d.reject() : d.accept();
            }
        });
        dlg.Edit->selectAll();
        dlg.FontBtnClick();
        EXPECT_EQ(script.Runs, 2);
    };
    dlg.Edit->setPlainText(QStringLiteral("plain"));
    chooseFont(options_->GetFont().Size, Qt::black);
    EXPECT_EQ(dlg.Edit->toPlainText(), QStringLiteral("plain"));
    chooseFont(14, Qt::red);
    // 14 points gives size code 5 and red gives $FF0000; the face is unchanged and is left out.
    EXPECT_EQ(dlg.Edit->toPlainText(), QStringLiteral("<font color=$FF0000 size=5>plain</font>"));
    dlg.reject();
}

// Works on the tag class alone, without database or dialogs. Against a base font of 11 points,
// Render writes only the attributes that differ, in the order face, colour, size, and gives the
// bare text when nothing differs.
TEST(HtmlTagFont, RendersOnlyWhatDiffersFromTheTextFont)
{
    QFont base(QStringLiteral("Liberation Serif"));
    base.setPointSize(11);
    struct tCase {
        const char* name;
        QString family;
        int size;
        QColor color;
        QString expected;
    };
    const QList<tCase> cases = {
        {"same font", QStringLiteral("Liberation Serif"), 11, Qt::black, QStringLiteral("x")},
        {"larger", QStringLiteral("Liberation Serif"), 14, Qt::black, QStringLiteral("<font size=5>x</font>")},
        {"small", QStringLiteral("Liberation Serif"), 8, Qt::black, QStringLiteral("<font size=1>x</font>")},
        {"face and colour", QStringLiteral("Arial"), 11, QColor(255, 0, 16),
         QStringLiteral("<font face=Arial color=$FF0010>x</font>")},
    };
    for (const tCase& c : cases) {
        SCOPED_TRACE(c.name);
        tHtmlTagFont tag(base);
        QFont f(c.family);
        f.setPointSize(c.size);
        tag.SetFont(f);
        tag.SetColor(c.color);
        tag.SetText(QStringLiteral("x"));
        EXPECT_EQ(tag.Render(), c.expected);
    }
    tHtmlTagFont tag(base);
    // The dollar sign is added when missing. As no text has been set, Render gives an empty
    // string, not an empty tag.
    tag.SetAttribute(QStringLiteral("00FF00"));
    EXPECT_EQ(tag.GetAttribute(), QStringLiteral("$00FF00"));
    EXPECT_EQ(tag.Render(), QString());
    // Codes are not spread evenly: 9 and 10 points share code 2, while 11 and 12 have one each.
    const QList<QPair<int, int>> sizes = {{8, 1}, {9, 2}, {10, 2}, {11, 3}, {12, 4}, {14, 5}, {18, 6}, {19, 7}};
    for (const auto& [points, code] : sizes)
        EXPECT_EQ(tHtmlTagFont::SizeCode(points), code) << points;
}

TEST_F(AnalysisDialogs, EverySectionWithRowsIsListedAndNewOnesTakeAFreeNumber)
{
    // The section's name comes from its row 0.0.0: the first line only and without tags, so this
    // text gives "Birth chart".
    Text(0, 0, 0, 0, 0, QStringLiteral("<b>Birth chart</b><br>All about you.<br>"));
    // Section 2 has a text but no name row. It still has to be listed, with a hint in place of the
    // name, or its texts could not be reached.
    Text(2, 1, 1, 1, 0, QStringLiteral("no name row here"));
    Text(3, 0, 0, 0, 0, QStringLiteral("Synastry<br>"));
    options_->SetAnalysisSection(3, 3);
    TAnalyseDlg dlg(nullptr, options_.get());
    QStringList entries;
    for (int i = 0; i < dlg.SectionLB->count(); ++i)
        entries << dlg.SectionLB->item(i)->text();
    EXPECT_EQ(entries, (QStringList{QStringLiteral("Birth chart"), QStringLiteral("Put name in 0.0.0"),
                                    QStringLiteral("Synastry"), QStringLiteral("<>")}));
    EXPECT_EQ(dlg.SectionName(2), QString());
    EXPECT_EQ(dlg.CurrentSection(), 0);

    dlg.ModuleChosen(3);
    EXPECT_EQ(dlg.CurrentSection(), 3);
    // Section 3 is in list row 2, because sections without rows take no place in the list; section
    // numbers and list rows must not be mixed up.
    EXPECT_EQ(dlg.SectionLB->currentRow(), 2);
    dlg.ModuleButtons->button(1)->setChecked(true);
    // Row 3 is the "<>" entry, which stands for the lowest free section: 0, 2 and 3 are taken, so
    // it is 1. The choice is kept for module 1 at once, before the dialog is accepted.
    dlg.SectionLB->setCurrentRow(3);
    EXPECT_EQ(dlg.CurrentSection(), 1);
    EXPECT_EQ(options_->AnalysisSection(1), 1);
    dlg.accept();
}

TEST_F(AnalysisDialogs, ImportAsksBeforeOverwritingCommitsAndReportsWhatItCouldNotStore)
{
    Text(0, 0, 0, 0, 0, QStringLiteral("Birth chart<br>"));
    // Three texts: one with a macro in braces, one that cannot be stored, and one without a line
    // end at the close of the file. The first and third are imported, the macro changed to [$F]
    // and the last text ended with <br>.
    const QString file = WriteFile(QStringLiteral("in.txt"), QByteArray("#1.1.1.0 {$F}, Sun in Aries\r\n"
                                                                        "#1.1.2.0 \xe4\xb8\xad\r\n"
                                                                        "#3.1.2.5 last line"));
    TAnalyseDlg dlg(nullptr, options_.get());
    int dialogs = 0;
    const auto pick = [&](QDialog& d) {
        ++dialogs;
        auto& open = dynamic_cast<QFileDialog&>(d);
        open.selectFile(file);
        d.accept();
    };
    {
        DialogScript script(pick);
        dlg.Import1Click();
    }
    ASSERT_EQ(dialogs, 1);
    // Section 0 already has a row, so the question comes first and the report follows once the
    // import is done.
    ASSERT_EQ(Messages.size(), 2);
    EXPECT_EQ(Messages[0], QStringLiteral("Overwrite analysis text ?"));
    EXPECT_TRUE(Messages[1].startsWith(QStringLiteral("2 of 3 texts were imported; 1 could not be stored")))
        << Messages[1].toStdString();
    EXPECT_TRUE(Messages[1].contains(QStringLiteral("#1.1.2.0 (line 2)"))) << Messages[1].toStdString();

    // Into the "<>" entry nothing is asked.
    Messages.clear();
    dlg.SectionLB->setCurrentRow(dlg.SectionLB->count() - 1);
    ASSERT_EQ(dlg.CurrentSection(), 1);
    {
        DialogScript script(pick);
        dlg.Import1Click();
    }
    EXPECT_EQ(Messages.size(), 1);  // only the report
    // The free section has become a real one through the import, so the list of sections now holds
    // it too.
    EXPECT_EQ(dlg.Sections(), (QList<std::int32_t>{0, 1}));

    // The import stands even when the editor opened next is left without OK.
    {
        DialogScript leave([](QDialog& d) { dynamic_cast<TAnaEditDlg&>(d).reject(); });
        dlg.EditBtnClick();
    }
    dlg.accept();
    RestartAll();
    EXPECT_EQ(Stored(0, 1, 1, 1, 0), QStringLiteral("[$F], Sun in Aries<br>"));
    EXPECT_EQ(Stored(0, 3, 1, 2, 5), QStringLiteral("last line<br>"));
    EXPECT_EQ(Stored(1, 3, 1, 2, 5), QStringLiteral("last line<br>"));
    // The refused text leaves no row behind, not even an empty one.
    EXPECT_EQ(Stored(0, 1, 1, 2, 0), QStringLiteral("<none>"));
}

// A file with a key number beyond the table's integers or with a NUL is
// refused as a whole, naming its line in the program's language, and the
// section keeps the texts it had.
TEST_F(AnalysisDialogs, ImportRefusesKeysOutOfRangeAndNulsNamingTheLine)
{
    Text(0, 1, 1, 1, 0, QStringLiteral("kept<br>"));
    tPCLanguage language(nullptr, QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/lang"), Dir());
    // Puts the global language pointer back on the way out, also when an ASSERT ends the test
    // early. It is declared after the language object and so runs first, before the object the
    // pointer refers to is destroyed.
    struct tProgramLanguage {
        tPCLanguage* before = Language;
        ~tProgramLanguage() { Language = before; }
    } restore;
    Language = &language;
    // The size is passed along because a QByteArray made from a plain C string would end at the
    // NUL; the caller subtracts one to leave out the array's own terminator.
    const auto bytes = [](const char* text, std::size_t size) { return QByteArray(text, qsizetype(size)); };
    static const char kNul[] = "#1.1.1.0 new\r\n#1.1.2.0 cut\0here\r\n";
    const struct {
        const char* file;
        QByteArray content;
        int language;
        const char* says;
    } cases[] = {
        {"range.txt", "#99999999999999999999.1.1.0 text\r\n", 1,
         "line 1 has a number in its key outside the range -2147483648 to 2147483647: "
         "\"#99999999999999999999.1.1.0 text\""},
        {"nul.txt", bytes(kNul, sizeof kNul - 1), 1, "line 2 holds a NUL character (byte 0)"},
        {"range-de.txt", "#1.1.1.0 new\r\n#1.4294967296.2.0 x\r\n", 49,
         "Zeile 2 hat im Schl\u00fcssel eine Zahl au\u00dferhalb des Bereichs"},
    };
    TAnalyseDlg dlg(nullptr, options_.get());
    ASSERT_EQ(dlg.CurrentSection(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        language.SetLanguage(c.language);
        Messages.clear();
        dlg.ImportText(WriteFile(QString::fromLatin1(c.file), c.content));
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_TRUE(Messages[0].contains(QString::fromUtf8(c.says))) << Messages[0].toStdString();
        // Two of the files start with a valid text for the key of the kept row. It must not be
        // written either, so the whole file has to be read and checked before the first row
        // changes.
        EXPECT_EQ(Rows(0), 1);
        EXPECT_EQ(Stored(0, 1, 1, 1, 0), QStringLiteral("kept<br>"));
    }
    dlg.accept();
}

// Export, import and export again through the texts table give the same
// bytes: for the whole shipped English set and a 500-character paragraph.
TEST_F(AnalysisDialogs, ExportImportExportIsByteIdenticalThroughTheDatabase)
{
    const QString longParagraph = QStringLiteral("0 ") + QString(498, QLatin1Char('y'));
    // The second line begins with #, the sign that opens a key in the exchange file. It has to
    // come back as text and must not start a record of its own.
    Text(0, 6, 99, 0, 0, longParagraph + QStringLiteral("<br>#not a header<br>"));
    // Latin-1 whose bytes also read as UTF-8 (as does the rest of the file).
    const QString latin1 = QString::fromLatin1("caf\xc3\xa9 \xe2\x80\x99<br>");
    ExecOn(data_->AnaDatabase, QStringLiteral("insert into ANALYSIS values (1, 0, 6, 98, 0, 0, ?)"), {latin1.toLatin1()});
    TAnalyseDlg dlg(nullptr, options_.get());
    const QDir texts(QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/data/texts"));
    // Begins at 2 for the rows inserted above; the records of each imported file are added to it.
    int records = 2;
    for (const QString& name : texts.entryList({QStringLiteral("s0-typ*.txt")}, QDir::Files, QDir::Name)) {
        dlg.ImportText(texts.filePath(name));
        QFile f(texts.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        records += int(ReadAnalysisExchange(f.readAll()).size());
    }
    // Section 0 already has rows, yet no question was asked: that belongs to Import1Click, and
    // ImportText goes straight to work.
    ASSERT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('|')).toStdString();
    // Equal numbers show that no record was dropped and that none replaced another with the same
    // key.
    ASSERT_EQ(Rows(0), records);
    const QString first = Dir() + QStringLiteral("/first.txt");
    ASSERT_TRUE(dlg.ExportText(first));

    dlg.SectionLB->setCurrentRow(dlg.SectionLB->count() - 1);
    ASSERT_EQ(dlg.CurrentSection(), 1);
    // The keys in the file carry no section, so the export of section 0 can be read into the free
    // section 1.
    dlg.ImportText(first);
    const QString second = Dir() + QStringLiteral("/second.txt");
    ASSERT_TRUE(dlg.ExportText(second));
    EXPECT_EQ(Rows(1), records);
    const QByteArray a = ReadFile(first), b = ReadFile(second);
    // Two empty or unreadable files would also compare equal, so the size is checked as well.
    EXPECT_GT(a.size(), 100000);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(Stored(1, 6, 99, 0, 0), longParagraph + QStringLiteral("<br>#not a header<br>"));
    EXPECT_EQ(Stored(1, 6, 98, 0, 0), latin1);
    dlg.accept();
}

TEST_F(AnalysisDialogs, TheRawTableCommitsWhenItCloses)
{
    Text(4, 1, 1, 1, 0, QStringLiteral("raw<br>"));
    {
        TAnalysisTable table(nullptr, 4);
        // This table shows the stored text as it is, with <br> visible, where the editor dialog
        // shows line breaks.
        EXPECT_EQ(table.TextField->toPlainText(), QStringLiteral("raw<br>"));
        table.TextField->setPlainText(QStringLiteral("edited<br>"));
        // Even reject() keeps the edit here, unlike in TAnaEditDlg, where leaving without OK takes
        // the texts back.
        table.reject();
    }
    RestartAll();
    EXPECT_EQ(Stored(4, 1, 1, 1, 0), QStringLiteral("edited<br>"));
}

}  // namespace
