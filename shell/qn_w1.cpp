/*
 * Implements the base of the chart text windows: it keeps its own computed charts, has report_
 * write the sections into the rich edit, and then serves the commands for saving, searching,
 * formatting, printing and opening diagrams. Display picks the sections by keyword and RunSection
 * maps each keyword to a method; the edit stays hidden until ShowText. FChartModified tracks
 * changes to the chart and the document's own modified flag tracks changes to the text, so saving
 * one does not always settle the other. Printing goes either through the visible rich edit, with
 * margins applied first, or through a temporary TChartPrint that lays out its own text.
 */
#include "shell/qn_w1.h"

#include "engine/chart/Chart.h"
#include "engine/chart/Parms.h"
#include "engine/chart/TextHelpers.h"
#include "engine/settings/PCOptions.h"
#include "engine/techniques/Calc2.h"
#include "engine/techniques/ChartPairs.h"
#include "engine/texts/Language.h"
#include "graphics/windows/ClockWindow.h"
#include "graphics/windows/DiagramWindows.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/FindReplaceDialog.h"
#include "platform/widgets/MenuRef.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/OpenFileDialog.h"
#include "platform/widgets/ProgramPrinter.h"
#include "shell/dialogs/NewChDlg.h"
#include "shell/dialogs/xMasks.h"
#include "shell/dialogs/QVRICH.h"
#include "engine/texts/ReportFormat.h"
#include "shell/TextSearch.h"
#include "shell/qn_p.h"
#include "shell/dialogs/DialogCommon.h"
#include "shell/dialogs/TechniqueDlg.h"
#include "shell/qn_main.h"

#include <QCheckBox>
#include <QLabel>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QTextCursor>

#include <algorithm>
#include <cmath>

using namespace ReportFormat;

namespace {

QString Str(const std::string& s)
{
    return QString::fromStdString(s);
}

}  // namespace

// Turns a chart name into a file name without a folder part: slashes, backslashes and control
// characters become underscores, so "A/B" gives "A_B" and ".." gives "__". An empty or blank name
// stays empty, which SaveAs takes as having no proposal.
QString ProposedFileName(const std::string& chartName)
{
    QString name = QString::fromStdString(chartName).trimmed();
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 32)
            c = QLatin1Char('_');
    // A name of dots alone would name a folder.
    if (!name.isEmpty() && name.count(QLatin1Char('.')) == name.size())
        name.fill(QLatin1Char('_'));
    return name;
}

// The separating blank is added even when both names are empty, so the result is never empty;
// ChartCaption trims it before testing.
QString NameAndFirstName(const tChart& chart)
{
    return Str(WithoutControlChars(chart.NAME)) + QLatin1Char(' ') + Str(WithoutControlChars(chart.FIRSTNAME));
}

// An unnamed chart is identified by its date and time, so the caption can still tell it apart in a
// question such as the one in FormCloseQuery.
QString ChartCaption(const tChart& chart)
{
    const QString names = NameAndFirstName(chart).trimmed();
    return names.isEmpty() ? Str(FormatMoment(chart)) : names;
}

// The env parameter has been moved from by the time report_ is built, so report_ must be given the
// member env_. This also requires env_ to be declared before report_ in the class, because members
// are initialised in declaration order.
TAstroBaseWindow::TAstroBaseWindow(QWidget* owner, const tChart& chart1, const tChart* chart2,
                                   tReportEnv env)
    : TTextViewer(owner), env_(std::move(env)), report_(env_, *RichEdit->document())
{
    SetupEditor();
    // The window works on computed charts of its own, so ModifyChart can edit and recalculate
    // Chart1 in place.
    Chart1 = ComputedCopy(chart1, env_.GetCalc());
    if (chart2)
        Chart2 = ComputedCopy(*chart2, env_.GetCalc());
    // The report is handed the plain pointer. Chart1 is therefore edited in place later; putting
    // another object there would need a new SetChart call.
    report_.SetChart(Chart1.get());
    report_.SetAspects(&Aspects);
    RichEdit->hide();
    // Resize events of the text area go to the viewport and not to the edit, so the filter has to
    // sit there for eventFilter to see them.
    RichEdit->viewport()->installEventFilter(this);
    // A starting value for every column; BeginDisplay overwrites the first six before text is
    // written.
    FColumnWidths().fill(8);
}

TAstroBaseWindow::~TAstroBaseWindow() = default;

void TAstroBaseWindow::SetupEditor()
{
    TranslateMenus();
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSize(22);
    RichEdit->setCurrentFont(font);
    ShowFormatBar(env_.Options && env_.Options->Formatbar);
}

void TAstroBaseWindow::FormActivate()
{
    UpdateMenuItems();
    ShowFormatBar(env_.Options && env_.Options->Formatbar);
}

// Only reacts to the resize and then passes the event on, so the viewport still handles it
// normally.
bool TAstroBaseWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RichEdit->viewport() && event->type() == QEvent::Resize)
        UpdateWrapWidth();
    return TTextViewer::eventFilter(watched, event);
}

void TAstroBaseWindow::UpdateWrapWidth()
{
    // The text never wraps narrower than about forty characters of the
    // settings font; a narrower window shows part of it.
    const int minimum = 40 * std::abs(QFontMetrics(env_.Font()).height());
    // With a font 20 pixels high the minimum is 800: a viewport of 600 pixels wraps at 800 and one
    // of 1000 wraps at 1000.
    const int width = std::max(RichEdit->viewport()->width(), minimum);
    // Setting the wrap width lays out the whole text again and may itself resize the viewport when
    // a scroll bar comes or goes. Leaving when nothing changes saves that work and lets such a
    // round come to an end.
    if (RichEdit->lineWrapMode() == QTextEdit::FixedPixelWidth && RichEdit->lineWrapColumnOrWidth() == width)
        return;
    // The new layout can move the view, so the scroll value is taken before and put back after.
    const int top = RichEdit->verticalScrollBar()->value();
    RichEdit->setLineWrapMode(QTextEdit::FixedPixelWidth);
    RichEdit->setLineWrapColumnOrWidth(width);
    RichEdit->verticalScrollBar()->setValue(top);
}

// Call after Display has filled the edit; it makes the text visible from its top and brings the
// format bar in line with the caret.
void TAstroBaseWindow::ShowText()
{
    RichEdit->show();
    RichEdit->verticalScrollBar()->setValue(0);
    // The caret was placed while the text was hidden, when the format bar
    // does not follow it.
    RichEditSelectionChange();
}

QString TAstroBaseWindow::PlainText() const
{
    return RichEdit->document()->toPlainText();
}

void TAstroBaseWindow::SetTabs()
{
    report_.SetTabs();
}

// Prepares the edit for a fresh report. The font goes to both the widget and the document, as text
// without a font of its own takes the document's default.
void TAstroBaseWindow::BeginDisplay()
{
    const QFont font = env_.Font();
    RichEdit->setFont(font);
    RichEdit->document()->setDefaultFont(font);
    // Only the first six columns are set here, and before SetTabs, so that the tab stops are made
    // with the new widths in place. Further columns keep their earlier value.
    const int widths[] = {8, 10, 10, 8, 10, 8};
    std::copy(std::begin(widths), std::end(widths), FColumnWidths().begin());
    SetTabs();
}

// Writes the sections in the order the settings give for FDisplayKind, or header, table and
// analysis when no such callback exists. It does not empty the edit, so a caller that displays
// again must clear it first, as ModifyChart does.
void TAstroBaseWindow::Display()
{
    BeginDisplay();
    const QStringList sections = env_.DisplayList ? env_.DisplayList(FDisplayKind)
                                                  : QStringList{QStringLiteral("header"),
                                                                QStringLiteral("table"),
                                                                QStringLiteral("analysis")};
    // The result of RunSection is dropped on purpose of the loop: a keyword it does not know is
    // skipped and the sections after it still appear.
    for (const QString& keyword : sections)
        RunSection(keyword);
    // The caret goes behind the first character rather than before it; in an empty document the
    // second move fails and it stays at 0.
    QTextCursor cursor(RichEdit->document());
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::NextCharacter);
    RichEdit->setTextCursor(cursor);
    // Setting the caret scrolls it into view, and a hidden edit has next to
    // no view yet: start at the top.
    RichEdit->verticalScrollBar()->setValue(0);
}

// Looks the keyword up by exact, case-sensitive comparison and runs the matching method. Returns
// false, with nothing written, when there is no match.
bool TAstroBaseWindow::RunSection(const QString& keyword)
{
    using Section = void (TAstroBaseWindow::*)();
    // To add a section, add a row here; the methods must take no arguments and return nothing to
    // fit the Section pointer type.
    static const std::pair<const char*, Section> table[] = {
        {"name", &TAstroBaseWindow::DisplayName},
        {"header", &TAstroBaseWindow::DisplayHeader},
        {"table", &TAstroBaseWindow::DisplayTable},
        {"list", &TAstroBaseWindow::DisplayList},
        {"planets", &TAstroBaseWindow::DisplayPlanets},
        {"planetsext", &TAstroBaseWindow::DisplayPlanetsExt},
        {"planethouse", &TAstroBaseWindow::DisplayPlanetHouse},
        {"aspects", &TAstroBaseWindow::DisplayTableAspects},
        {"signtypes", &TAstroBaseWindow::DisplaySignTypes},
        {"values", &TAstroBaseWindow::DisplayValues},
        {"numero", &TAstroBaseWindow::DisplayNumero},
        {"chinese", &TAstroBaseWindow::DisplayChinese},
        {"analysis", &TAstroBaseWindow::DisplayAnalysis},
    };
    for (const auto& [name, section] : table) {
        if (keyword == QLatin1String(name)) {
            (this->*section)();
            return true;
        }
    }
    return false;
}

void TAstroBaseWindow::DisplayName() { report_.Name(); }
void TAstroBaseWindow::DisplayHeader() { report_.Header(); }
void TAstroBaseWindow::DisplayList() { report_.List(); }
void TAstroBaseWindow::DisplayPlanets() { report_.Planets(); }
void TAstroBaseWindow::DisplayPlanetsExt() { report_.PlanetsExt(); }
void TAstroBaseWindow::DisplayPlanetHouse() { report_.PlanetHouse(); }
void TAstroBaseWindow::DisplayTableAspects() { report_.TableAspects(); }
void TAstroBaseWindow::DisplaySignTypes() { report_.SignTypes(); }
void TAstroBaseWindow::DisplayValues() { report_.Values(); }
void TAstroBaseWindow::DisplayNumero() { report_.Numero(); }
void TAstroBaseWindow::DisplayChinese() { report_.Chinese(); }
void TAstroBaseWindow::DisplayAnalysis() { report_.Analysis(); }

// The "table" keyword stands for these six blocks in this order. A list that names both "table"
// and "planets" therefore writes the planets twice.
void TAstroBaseWindow::DisplayTable()
{
    DisplayPlanets();
    DisplayPlanetsExt();
    DisplayPlanetHouse();
    DisplaySignTypes();
    DisplayTableAspects();
    DisplayValues();
}

// The numbers are the agreement with whoever sends the commands, so existing ones must keep their
// meaning. A code without a case does nothing, and the result of SaveChart is not passed on.
void TAstroBaseWindow::DoCommand(int code)
{
    switch (code) {
    case 0: PrintWindow(); break;
    case 1: SaveChart(); break;
    case 2: PrintChart(); break;
    case 3: PrintAnalysis(); break;
    case 4: PrintGraph(); break;
    case 5: PrintAll(); break;
    case 6: SideBySide(); break;
    case 7: SideBySideUS(); break;
    case 8: DisplayTableAspects(); break;
    case 9: DisplayAnalysis(); break;
    case 10: Compare2(); break;
    case 11: SecondChart(); break;
    case 12: Cut(); break;
    case 13: ModifyChart(); break;
    case 14: ValuesPie(); break;
    case 15: ValuesBars(); break;
    case 16: Copy(); break;
    case 17: CopyAll(); break;
    case 18: Transits(); break;
    case 19: CompareDay(); break;
    case 20: NewList(); break;
    case 21: NewAspects(); break;
    case 22: Previsions(); break;
    case 23: MoonReturn(); break;
    case 24: SunReturn(); break;
    case 25: Progression(); break;
    case 26: MidPoints(); break;
    case 27: SaveText(); break;
    default: break;
    }
}

void TAstroBaseWindow::UpdateMenuItems()
{
    if (!MenuRef)
        return;
    // Reset comes first, so that entries switched on by the window active before do not stay on;
    // the entries for this kind of window are set afterwards.
    MenuRef->Reset();
    MenuRef->Chart1 = true;
    MenuRef->Chart21 = true;
    MenuRef->Graphics1 = true;
    MenuRef->DaisywheelM0 = true;
}

// Returns true only once the chart is stored. FormCloseQuery hands this result to the closing
// question, so each failing path has to return false after telling the user.
bool TAstroBaseWindow::SaveChart()
{
    if (!env_.StoreChart) {
        MessageBox::Warning(report_.T(558), windowTitle());
        return false;
    }
    // Passed to StoreChart as a callback, so the question about overwriting is asked from within
    // the store operation and only if that operation calls it.
    const auto overwrite = [this] {
        return MessageBox::Show({QString(), report_.T(559), MessageBox::tIcon::Question,
                                 QMessageBox::Yes | QMessageBox::No}) == QMessageBox::Yes;
    };
    QString error;
    if (!env_.StoreChart(*Chart1, overwrite, error)) {
        MessageBox::Warning(report_.T(560) + QStringLiteral("\n\n") + error, windowTitle());
        return false;
    }
    // Both flags are cleared only after the store succeeded; after a failure the window still
    // counts as modified.
    FChartModified = false;
    RichEdit->document()->setModified(false);
    const QString file = env_.Options ? env_.Options->GetChartTable() : QString();
    // The three values are filled in by one arg call, so a "%2" inside a name is not taken for a
    // placeholder. The call to simplified removes the doubled blanks an empty name or file leaves.
    ShowStatus(report_.T(561)
                   .arg(Str(Chart1->NAME), Str(Chart1->FIRSTNAME),
                        file.isEmpty() ? QString() : QStringLiteral(" (") + file + QLatin1Char(')'))
                   .simplified());
    return true;
}

void TAstroBaseWindow::SaveText()
{
    if (!env_.StoreText) {
        MessageBox::Warning(report_.T(562), windowTitle());
        return;
    }
    QString error;
    // Only the Stored result clears the document's modified flag. FChartModified is left alone,
    // since this stores the text and not the chart's data.
    switch (env_.StoreText(*Chart1, ChartStore::TextOfDocument(*RichEdit->document()), error)) {
    case ChartStore::tTextResult::Stored:
        RichEdit->document()->setModified(false);
        ShowStatus(report_.T(563));
        break;
    case ChartStore::tTextResult::ChartNotStored:
        MessageBox::Warning(report_.T(564), windowTitle());
        break;
    case ChartStore::tTextResult::Failed:
        MessageBox::Warning(report_.T(565) + QStringLiteral("\n\n") + error, windowTitle());
        break;
    }
}

// Settles the house system after the dialog, from which only the choice of no houses is taken.
// Otherwise a chart that had houses keeps its system, and one that had none gets that of the
// settings: before 3 gives 3, before NoHouses with settings 5 gives 5.
std::int32_t ModifiedHouseSystem(std::int32_t before, std::int32_t fromDialog, std::int32_t settings)
{
    if (fromDialog == NoHouses)
        return NoHouses;
    return before != NoHouses ? before : settings;
}

namespace {

/// Shows a graphic window the text window opened: in the main form's MDI
/// area, or on its own where there is none (tests).
void ShowGraphicWindow(QWidget* window)
{
    if (MainForm != nullptr)
        MainForm->AddChild(window);
    else
        window->show();
}

}  // namespace

void TAstroBaseWindow::DisplayGraph(int kind)
{
    // A null window means that there is nothing to show for this kind, and the command ends
    // silently.
    if (TAstroGraphicWindow* window = NewWheelWindow(kind, nullptr, *Chart1, Chart2.get()))
        ShowGraphicWindow(window);
}

std::pair<const tChart*, const tChart*> TAstroBaseWindow::ShownCharts() const
{
    return {Chart1.get(), Chart2.get()};
}

void TAstroBaseWindow::PrintGraph()
{
    const auto [first, second] = ShownCharts();
    // This wheel window is never shown; it exists on the stack just long enough to print.
    TDaisyGraph01Window window(nullptr, *first, second);
    // The bw setting exists only in TPCOptions. With no options or options of another type the
    // cast gives null and false is passed.
    auto* pc = dynamic_cast<TPCOptions*>(env_.Options);
    window.Print(pc != nullptr && pc->bw);
}

void TAstroBaseWindow::Clock()
{
    tChart start;
    int hours = 0;
    if (AskClockStart(this, *Chart1, false, start, hours))
        ShowGraphicWindow(new TClockWindow(nullptr, start, Chart2.get(), hours));
}

void TAstroBaseWindow::ModifyChart()
{
    // Must be read before the dialog runs, because the dialog works on Chart1 itself and may
    // change its house system.
    const std::int32_t before = Chart1->HouseSystem;
    TNewChartDlg dialog(this, Chart1.get());
    dialog.setWindowTitle(report_.T(165));
    // A chart without houses has no birth time, and the box says so.
    if (before == NoHouses) {
        dialog.NoTimeBtn->setChecked(true);
        dialog.TimeEd->setEnabled(false);
    }
    if (DialogRunner::Exec(dialog) != QDialog::Accepted)
        return;
    Chart1->HouseSystem = ModifiedHouseSystem(before, Chart1->HouseSystem, env_.Options ? env_.Options->HouseType : 0);
    env_.GetCalc().CalcChart(*Chart1);
    // Set before the question below: answering No keeps the edited text on screen, but the chart
    // has already changed and closing must still ask about it.
    FChartModified = true;
    if (RichEdit->document()->isModified() &&
        MessageBox::Show({QString(), report_.T(566), MessageBox::tIcon::Question,
                          QMessageBox::Yes | QMessageBox::No}) != QMessageBox::Yes)
        return;
    // Display adds to what is there, so the old report is removed first. Writing the new one marks
    // the document as modified, hence the reset of that flag afterwards.
    RichEdit->clear();
    Display();
    RichEdit->document()->setModified(false);
    ShowText();
}

void TAstroBaseWindow::SaveAs()
{
    const QString proposal = ProposedFileName(Chart1->NAME);
    // The extension is added only to a real proposal; otherwise an unnamed chart would be offered
    // the bare name ".rtf". An empty result means the user cancelled.
    const QString name = SaveFileDialog::Execute(
        {QString(), DocumentsFolder::Personal(), proposal.isEmpty() ? QString() : proposal + QStringLiteral(".rtf"),
         report_.T(567), QStringLiteral("rtf")});
    if (name.isEmpty())
        return;
    if (!RichEdit->SaveRtf(name)) {
        MessageBox::Warning(report_.T(568).arg(name), windowTitle());
        return;
    }
    ShowStatus(report_.T(569).arg(name));
}

void TAstroBaseWindow::ShowStatus(const QString& text)
{
    // The frame shows status tips of its children in its status bar.
    QStatusTipEvent tip(text);
    // The event is handled before sendEvent returns and is not owned by the receiver, so an object
    // on the stack will do.
    QCoreApplication::sendEvent(this, &tip);
}

void TAstroBaseWindow::Undo() { RichEdit->undo(); }
void TAstroBaseWindow::SelectAll() { RichEdit->selectAll(); }
void TAstroBaseWindow::Cut() { RichEdit->cut(); }
void TAstroBaseWindow::Paste() { RichEdit->paste(); }
void TAstroBaseWindow::Copy() { RichEdit->copy(); }
void TAstroBaseWindow::CopyAll() { CopyallClick(); }

namespace {

QString LanguageCode(const tReportEnv& env)
{
    // Falls back to language number 1 when there are no options or no language is loaded.
    tLanguage* language = env.Options ? env.Options->Language() : nullptr;
    return tLanguage::LanguageCode(language ? language->LanguageNumber() : 1);
}

void ShowDialog(QDialog& dialog)
{
    // The dialog is not modal and may already be open behind the window, so it is also raised and
    // activated.
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

}  // namespace

void TAstroBaseWindow::Find()
{
    // The dialog is made at the first use and then reused, with the window as its parent.
    if (!findDialog_) {
        findDialog_ = new TFindReplaceDialog(this, TFindReplaceDialog::tMode::Find, report_.T(208), LanguageCode(env_));
        findDialog_->OnFind = [this] { FindDialog1Find(); };
    }
    ShowDialog(*findDialog_);
}

void TAstroBaseWindow::Replace()
{
    if (!replaceDialog_) {
        replaceDialog_ =
            new TFindReplaceDialog(this, TFindReplaceDialog::tMode::Replace, report_.T(209), LanguageCode(env_));
        replaceDialog_->OnFind = [this] { ReplaceDialog1Find(); };
        replaceDialog_->OnReplace = [this](bool all) { ReplaceDialog1Replace(all); };
    }
    ShowDialog(*replaceDialog_);
}

TFindReplaceDialog* TAstroBaseWindow::FindDialog1() const { return findDialog_; }

TFindReplaceDialog* TAstroBaseWindow::ReplaceDialog1() const { return replaceDialog_; }

// Selects length characters from start, or with a negative start (nothing found) drops the
// selection and leaves the caret where it is. The caret ends up behind the match.
void TAstroBaseWindow::SelectText(int start, int length)
{
    QTextCursor cursor = RichEdit->textCursor();
    if (start < 0) {
        cursor.clearSelection();
    } else {
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    }
    RichEdit->setTextCursor(cursor);
}

void TAstroBaseWindow::FindDialog1Find()
{
    if (!findDialog_)
        return;
    const QString what = findDialog_->FindText();
    const QTextCursor cursor = RichEdit->textCursor();
    // The selection and the caret decide where the search begins. The plain text has one character
    // for each document position, so the index found can be used directly as a cursor position.
    const int start = TextSearch::FindStart(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(),
                                            cursor.position());
    const int at = TextSearch::Find(PlainText(), what, start);
    SelectText(at, int(what.size()));
    if (at < 0)
        ShowStatus(report_.T(570).arg(what));
}

void TAstroBaseWindow::ReplaceDialog1Find()
{
    if (!replaceDialog_)
        return;
    const QString what = replaceDialog_->FindText();
    const QString text = PlainText();
    const QTextCursor cursor = RichEdit->textCursor();
    // The replace dialog has its own rule for the starting point, which also takes the length of
    // the text into account.
    const int start = TextSearch::ReplaceFindStart(cursor.selectionStart(),
                                                   cursor.selectionEnd() - cursor.selectionStart(),
                                                   cursor.position(), int(text.size()));
    const int at = TextSearch::Find(text, what, start);
    SelectText(at, int(what.size()));
    if (at < 0)
        ShowStatus(report_.T(570).arg(what));
}

void TAstroBaseWindow::ReplaceDialog1Replace(bool all)
{
    if (!replaceDialog_)
        return;
    if (all) {
        const int count =
            TextSearch::ReplaceAll(*RichEdit->document(), replaceDialog_->FindText(), replaceDialog_->ReplaceText());
        ShowStatus(report_.T(571).arg(count));
        return;
    }
    QTextCursor cursor = RichEdit->textCursor();
    // A single replace writes over whatever is selected at the moment, normally the match of the
    // last search, and does not look for the next one. Without a selection nothing happens.
    if (cursor.hasSelection()) {
        cursor.insertText(replaceDialog_->ReplaceText());
        RichEdit->setTextCursor(cursor);
    }
}

namespace {

/// Merges a format into the selection (or the format of what is typed next).
void MergeFormat(TQVRichEdit& edit, const std::function<void(QTextCharFormat&)>& change)
{
    // Starts out empty, so only the property that change sets is merged and the others in the
    // selection stay as they are.
    QTextCharFormat format;
    change(format);
    edit.mergeCurrentCharFormat(format);
}

double SelectionPointSize(const TQVRichEdit& edit)
{
    // Text without an explicit size takes it from the document's default font, so the format's
    // font is completed from that one before its size is read.
    return edit.currentCharFormat().font().resolve(edit.document()->defaultFont()).pointSizeF();
}

}  // namespace

void TAstroBaseWindow::SetBold()
{
    MergeFormat(*RichEdit, [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
}

void TAstroBaseWindow::SetUnderline()
{
    MergeFormat(*RichEdit, [](QTextCharFormat& f) { f.setFontUnderline(true); });
}

void TAstroBaseWindow::SetItalic()
{
    MergeFormat(*RichEdit, [](QTextCharFormat& f) { f.setFontItalic(true); });
}

void TAstroBaseWindow::FontBigger()
{
    // One size is read and applied to the whole selection, so text of mixed sizes becomes uniform:
    // if 12 is read, all of it becomes 13.
    const double size = SelectionPointSize(*RichEdit) + 1;
    MergeFormat(*RichEdit, [size](QTextCharFormat& f) { f.setFontPointSize(size); });
}

void TAstroBaseWindow::FontSmaller()
{
    // The size is held at 1 or more, as a font needs a positive one: 1.5 would give 0.5 and
    // becomes 1.
    const double size = std::max(1.0, SelectionPointSize(*RichEdit) - 1);
    MergeFormat(*RichEdit, [size](QTextCharFormat& f) { f.setFontPointSize(size); });
}

void TAstroBaseWindow::PrintWindow()
{
    // Done for every print, so margins, header and footer changed in the settings since the last
    // one take effect.
    ApplyPrintMargins(*RichEdit, env_);
    // A long text goes out a piece at a time behind a progress dialog.
    RichEdit->Print(QStringLiteral("Print "), env_.GetText(223));
}

void TAstroBaseWindow::PrintChart()
{
    // The temporary printout reads the window's charts by reference. It is gone at the end of this
    // statement, well before they are.
    TChartPrint(*Chart1, Chart2.get(), env_).PrintReport(TChartPrint::tReport::Chart, true);
}

void TAstroBaseWindow::PrintAnalysis()
{
    // The planets argument has no effect on an Analysis report, which consists of the header and
    // the interpretation.
    TChartPrint(*Chart1, Chart2.get(), env_).PrintReport(TChartPrint::tReport::Analysis, true);
}

void TAstroBaseWindow::PrintAll()
{
    // The report and the wheel as one document.
    const ProgramPrinter::tCommand all;
    // The object declared above seems unused, but it must live across both prints, as its lifetime
    // is what joins them.
    TChartPrint(*Chart1, Chart2.get(), env_).PrintReport(TChartPrint::tReport::All, true);
    PrintGraph();
}

int TAstroBaseWindow::PrintWindowOn(QPrinter& printer)
{
    ApplyPrintMargins(*RichEdit, env_);
    return RichEdit->PrintTo(printer, QStringLiteral("Print "), env_.GetText(223));
}

// Margins are in hundredths of a millimetre. A header or footer gets another 1000, that is 10 mm:
// a top margin of 1500 becomes 2500 with a header. Without options the default margins apply.
void ApplyPrintMargins(TQVRichEdit& edit, const tReportEnv& env)
{
    const tPageMargins margins = env.Options ? env.Options->Margins : tPageMargins();
    const bool header = env.Options && env.Options->Header;
    const bool footer = env.Options && !env.Options->Footer.isEmpty();
    edit.Margins.SetUnits(muMillimeters);
    edit.Margins.SetLeft(margins.Left);
    edit.Margins.SetTop(margins.Top + (header ? 1000 : 0));
    edit.Margins.SetRight(margins.Right);
    edit.Margins.SetBottom(margins.Bottom + (footer ? 1000 : 0));
}

namespace {

/// Device pixels of a distance in hundredths of a millimetre.
double MmHundredthsToPx(int value, int dpi)
{
    // An inch is 2540 hundredths of a millimetre, so 2000 (20 mm) at 600 dpi gives about 472.4
    // pixels.
    return value * dpi / 2540.0;
}

/// Offset of the printable area from the paper's top-left corner, pixels.
QPointF PrintableOffset(QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    const QRect full = layout.fullRectPixels(printer.resolution());
    const QRect paint = layout.paintRectPixels(printer.resolution());
    return QPointF(paint.left() - full.left(), paint.top() - full.top());
}

// Page texts start at a point and run on past their box: the boxes only
// place them (the page number's box is 200 pixels wide, the footer's 100
// high, less than a line of a large font).
constexpr int TextAt = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;

}  // namespace

// The header stands at the settings' left margin and 10 mm above the text
// (the print adds those 10 mm to the top margin), measured from the paper's
// edges like the text itself; the page number at the same height near the
// right edge of the printable area.
void DrawPageHeader(TQVRichEdit& edit, const tReportEnv& env, const QString& names, int numberFromRight)
{
    // Canvas must be present as well, since there is nothing to draw on without a painter.
    if (!env.Options || !env.Options->Header || !edit.Canvas())
        return;
    QPainter& canvas = *edit.Canvas();
    QPrinter& printer = *edit.Printer();
    const QPointF offset = PrintableOffset(printer);
    canvas.setFont(env.Font());
    canvas.setPen(Qt::black);
    const tPageMargins& m = env.Options->Margins;
    // The margin counts from the paper's edge but drawing starts at the printable area, so the
    // offset is subtracted: 472.4 pixels with an offset of 100 gives 372.4. A margin inside the
    // unprintable strip is held at 0.
    const double x = std::max(0.0, MmHundredthsToPx(m.Left, printer.logicalDpiX()) - offset.x());
    const double y = std::max(0.0, MmHundredthsToPx(m.Top, printer.logicalDpiY()) - offset.y());
    const int width = printer.width();
    // The width is kept at 1 or more, so a left margin beyond the right edge does not produce a
    // negative box.
    canvas.drawText(QRectF(x, y, std::max(1.0, width - x), printer.height()), TextAt, names);
    canvas.drawText(QRectF(width - numberFromRight, y, numberFromRight, printer.height()), TextAt,
                    QString::number(edit.PageNumber()));
}

void DrawPageFooter(TQVRichEdit& edit, const tReportEnv& env)
{
    if (!env.Options || env.Options->Footer.isEmpty() || !edit.Canvas())
        return;
    QPainter& canvas = *edit.Canvas();
    QPrinter& printer = *edit.Printer();
    const QPointF offset = PrintableOffset(printer);
    canvas.setFont(env.Font());
    canvas.setPen(Qt::black);
    const double x = std::max(0.0, MmHundredthsToPx(env.Options->Margins.Left, printer.logicalDpiX()) - offset.x());
    // The footer's place is counted in device pixels from the bottom of the printable area and
    // does not depend on the bottom margin.
    const int y = printer.height() - 100;
    canvas.drawText(QRectF(x, y, std::max(1.0, printer.width() - x), 100), TextAt, env.Options->Footer);
}

void TAstroBaseWindow::Header(TQVRichEdit* sender)
{
    // Here the first name comes before the name, the reverse of NameAndFirstName, and the page
    // number starts 200 pixels from the right.
    DrawPageHeader(*sender, env_, Str(Chart1->FIRSTNAME) + QLatin1Char(' ') + Str(Chart1->NAME), 200);
}

void TAstroBaseWindow::Footer(TQVRichEdit* sender)
{
    DrawPageFooter(*sender, env_);
}

void TAstroBaseWindow::CreateInfoPopup(int x, int y)
{
    const tChart& c = *Chart1;
    // Without a lookup callback the country line stays empty, and the lines below it keep their
    // places.
    const QString country = env_.CountryName ? env_.CountryName(c.Country) : QString();
    const QString text = Str(c.BIRTHPLACE) + QLatin1Char(' ') + QString::number(c.State) + QStringLiteral("\r\n") +
                         country + QStringLiteral("\r\n") + QLatin1Char(' ') +
                         LongDateTime(c, c.Calendar != 0, env_.TwelveHourClock, env_.NamesLocale()) +
                         QStringLiteral("\r\n") + report_.T(54) + Fixed(c.Latitude, 6, 2) + QLatin1Char(' ') +
                         report_.T(55) + Fixed(c.Longitude, 6, 2);
    FInfoPopup = OpenInfoWindow(Str(WithoutControlChars(c.NAME)), text, x, y);
}

// Only a changed chart leads to a question; edited text alone does not. SaveChart runs as the save
// action, and its result tells whether saving worked.
bool TAstroBaseWindow::FormCloseQuery()
{
    if (!FChartModified)
        return true;
    // The chart by its name, or the unnamed one by its date and time, as
    // its header names it.
    return MessageBox::MayCloseChart(report_.T(38), windowTitle(), ChartCaption(*Chart1),
                                     [this] { return SaveChart(); });
}

void TAstroBaseWindow::closeEvent(QCloseEvent* event)
{
    // Ignoring the event is what keeps the window open after a refused or failed save.
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

// --- diagram windows ----------------------------------------------------------------

void TAstroBaseWindow::ShowChildWindow(QWidget* window)
{
    ShowGraphicWindow(window);
}

void TAstroBaseWindow::ValuesPie()
{
    tValueRec positive, negative;
    QString error;
    // The totals are computed before the window is created, so after a failure only the error
    // message appears.
    if (!ChartValueTotals(*Chart1, env_, positive, negative, error))
        MessageBox::Warning(error);  // an empty diagram would say nothing
    else
        ShowGraphicWindow(new TValuePieWindow(nullptr, *Chart1, Chart2.get(), positive, negative));
}

void TAstroBaseWindow::ValuesBars()
{
    tValueRec positive, negative;
    QString error;
    if (!ChartValueTotals(*Chart1, env_, positive, negative, error))
        MessageBox::Warning(error);
    else
        ShowGraphicWindow(new TValueBarWindow(nullptr, *Chart1, Chart2.get(), positive, negative));
}

void TAstroBaseWindow::LineGraph()
{
    tChart start;
    int days = 0;
    if (!AskClockStart(this, *Chart1, true, start, days))
        return;
    // The dialog's answer is in days and the window takes hours: 3 days become 72. A null window
    // is not shown.
    if (TLineGraphWindow* window = NewLineGraphWindow(nullptr, start, Chart2.get(), days * 24))
        ShowGraphicWindow(window);
}

void TAstroBaseWindow::MoonCycle()
{
    // Without a second chart, one is made from the first and kept, even if the dialog is then
    // cancelled. Later prints and diagrams of this window will receive it as their second chart.
    if (!Chart2) {
        Chart2 = std::make_unique<tChart>();
        Chart2->Assign(*Chart1);
        env_.GetCalc().CalcChart(*Chart2);
    }
    MoonCycleOf(*Chart2);
}

// The dialog starts from the date and place of Chart1, not from those of moment. Cancelling leaves
// moment unchanged; accepting overwrites the caller's chart.
void TAstroBaseWindow::MoonCycleOf(tChart& moment)
{
    tParms parms;
    Chart1->GetWhenWhere(parms);
    TDateTimeDlg dialog(this, &parms);
    if (DialogRunner::Exec(dialog) != QDialog::Accepted)
        return;
    moment.SetWhenWhere(parms);
    moment.Calendar = 0;  // the dialog's date is Gregorian
    // The calculation follows the new date, place and calendar, because the positions in moment
    // still belong to its earlier date.
    env_.GetCalc().CalcChart(moment);
    ShowGraphicWindow(new TMoonGraphWindow(nullptr, *Chart1, &moment));
}

