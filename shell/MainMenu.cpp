/*
 * Describes the main menu and the speed buttons as data: which entries exist, in what order, with
 * which texts and shortcuts, and what each one runs. The small factories at the top turn a member
 * function or a command number into a handler that receives the main form only when it is called,
 * so the tables hold no form or window. Most of these handlers look up the active window at that
 * moment, and several do nothing when it is of the wrong kind. MainMenuItems and SpeedButtons
 * build their table on the first call and hand out the same one afterwards.
 */
#include "shell/MainMenu.h"

#include "shell/qn_main.h"
#include "shell/qn_w1.h"
#include "shell/qn_w4.h"
#include "web/AstroBrowser.h"
#include "web/Browser.h"

#include <QStyle>

bool IsBuilt(tPiece piece)
{
    // The switch has no default branch, so a compiler can warn when a new tPiece value is not
    // listed. A value that is not listed here counts as not built.
    switch (piece) {
    case tPiece::Built:
    case tPiece::PlaceDialogs:
    case tPiece::NewChartDialog:
    case tPiece::AboutBox:
    case tPiece::ZoneTablesDialog:
    case tPiece::OpenChartDialog:
    case tPiece::ChartFileDialog:
    case tPiece::ChartFileEditor:
    case tPiece::WheelWindows:
    case tPiece::DiagramWindows:
    case tPiece::BrowserWindows:
    case tPiece::PointCatalogue:
    case tPiece::TextEditors:
    case tPiece::SettingsDialogs:
    case tPiece::OneChartWindows:
    case tPiece::TransitsWindow:
    case tPiece::Printouts:
    case tPiece::TechniqueWindows:
    case tPiece::GraphicWindows:
        return true;
    }
    return false;
}

bool ServedByBrowsers(const QString& name)
{
    // These are the Name texts of entries in makeMenu, compared exactly and with case. Renaming
    // one of those entries without changing it here makes this function answer false for it.
    static const char* const kServed[] = {"Transits1", "CompareDay", "Previsions", "Compare2",    "Moonreturn",
                                          "Sunreturn", "Progression", "Secondchart", "Compare2charts",
                                          "PrevisionsItem", "Transitslinegraph"};
    for (const char* served : kServed)
        if (name == QLatin1String(served))
            return true;
    return false;
}

namespace {

using K = tMenuItemDef;
using P = tPiece;

tMainHandler call(void (TMainForm::*handler)())
{
    // The lambda keeps only the member pointer. The form comes in as an argument, so the table can
    // be built before a main form exists and does not tie an entry to one form.
    return [handler](TMainForm& form) { (form.*handler)(); };
}

/// Sends a command code to the active chart window.
tMainHandler code(int n)
{
    // The number goes to the form unchanged and the form passes it on to its active child. Entries
    // that use the same number therefore do the same thing, such as Compare2 and Compare2charts,
    // which both send 10.
    return [n](TMainForm& form) { form.SendCommandToActiveChild(n); };
}

/// Sends a command code to an active natal window only.
tMainHandler natalCode(int n)
{
    // Differs from code() only in the form's method it calls, so moving an entry from one to the
    // other changes which windows react to it, not the command itself.
    return [n](TMainForm& form) { form.SendCommandToNatalChild(n); };
}

/// Runs an operation of an active text chart window.
tMainHandler onText(void (TAstroBaseWindow::*operation)())
{
    // With no active text window the pointer is null and the click has no effect.
    return [operation](TMainForm& form) {
        if (TAstroBaseWindow* window = form.ActiveTextWindow())
            (window->*operation)();
    };
}

/// Runs an operation of an active natal text window.
tMainHandler onNatal(void (TAstroBaseWindow::*operation)())
{
    // The class of the active child is the only guard, and the text window is used without a test
    // of its own. A window class marked NatalWindow must therefore be one that ActiveTextWindow
    // returns.
    return [operation](TMainForm& form) {
        if (form.ClassOf(form.ActiveChild()).NatalWindow)
            (form.ActiveTextWindow()->*operation)();
    };
}

/// Runs an operation of an active text chart window of a chart kind.
tMainHandler onAstro(void (TAstroBaseWindow::*operation)())
{
    // Works like onNatal with the AstroWindow mark, and rests on the same rule: a class with that
    // mark has to be a text window.
    return [operation](TMainForm& form) {
        if (form.ClassOf(form.ActiveChild()).AstroWindow)
            (form.ActiveTextWindow()->*operation)();
    };
}

/// The previsions graph of an active previsions window.
tMainHandler prevGraph()
{
    // The cast gives null both for no active text window and for one of another class, so a single
    // test covers the two cases.
    return [](TMainForm& form) {
        if (auto* previsions = dynamic_cast<TPrevisionsWindow*>(form.ActiveTextWindow()))
            previsions->PrevGraph();
    };
}

/// The report sections dialog for a text-window kind.
tMainHandler sections(int kind)
{
    // The number selects the window kind whose sections are set up; the entries under
    // Configuredisplay1 pass 0 to 6, and not in menu order.
    return [kind](TMainForm& form) { form.SetupDisplay(kind); };
}

/// A wheel item of the Graphics menu (its DefaultGraphic code).
tMainHandler wheel(int code)
{
    // The codes used below follow the submenus: 1 to 4 for DaisywheelM0, 11 to 14 for DaisywheelM1
    // and 21 to 24 for DaisywheelM2, with the last digit matching the place in the submenu.
    return [code](TMainForm& form) { form.WheelItemClick(code); };
}

/// Runs an operation of an active browser window.
tMainHandler onBrowser(void (TBrowser::*operation)())
{
    // The counterpart of onText for browsers: without an active browser nothing happens.
    return [operation](TMainForm& form) {
        if (TBrowser* browser = form.ActiveBrowser())
            (browser->*operation)();
    };
}

/// Runs the operation of the active text window or browser window.
tMainHandler onTextOrBrowser(void (TAstroBaseWindow::*text)(), void (TBrowser::*browser)())
{
    // The text window is asked first, and the browser only when there is none. Each side takes its
    // own member pointer because the two classes are called through different types.
    return [text, browser](TMainForm& form) {
        if (TAstroBaseWindow* window = form.ActiveTextWindow())
            (window->*text)();
        else if (TBrowser* page = form.ActiveBrowser())
            (page->*browser)();
    };
}

/// Runs an operation of an active browser of one kind.
template <class tKind>
tMainHandler onBrowserKind(void (tKind::*operation)())
{
    // The kind is deduced from the member pointer, so &tPrevBrowser::PrevGraph makes the cast look
    // for a tPrevBrowser. Another browser, or none, gives null and the click is ignored.
    return [operation](TMainForm& form) {
        if (auto* browser = dynamic_cast<tKind*>(form.ActiveBrowser()))
            (browser->*operation)();
    };
}

/// The text window's command when a text window is active, the browser's
/// otherwise.
tMainHandler textOrBrowser(tMainHandler text, tMainHandler browser)
{
    // Only the presence of a text window decides here, not whether its handler can act. For
    // PrevisionsItem an active text window that is no TPrevisionsWindow takes the text branch,
    // where nothing happens, and the browser is not tried.
    return [text = std::move(text), browser = std::move(browser)](TMainForm& form) {
        if (form.ActiveTextWindow())
            text(form);
        else
            browser(form);
    };
}

tMainHandler setTemplate(int number)
{
    // The form gets the template's own number, counted from 1, not an index from 0.
    return [number](TMainForm& form) { form.SetHtmlTemplate(number); };
}

K menu(const char* name, int caption, const char* fixed = nullptr)
{
    // The values are placed by position, so they must follow the member order of tMenuItemDef:
    // parent, name, kind, caption number, fixed text, shortcut, handler, needed piece, hidden. A
    // null parent marks a menu of the top level.
    return {nullptr, name, K::Menu, caption, fixed, nullptr, {}, P::Built, false};
}

K sub(const char* parent, const char* name, int caption, const char* fixed = nullptr)
{
    // Like menu() but with a parent. Its handler is empty, since a submenu only holds other
    // entries, so code that runs handlers has to test for an empty one.
    return {parent, name, K::Submenu, caption, fixed, nullptr, {}, P::Built, false};
}

K item(const char* parent, const char* name, int caption, tMainHandler handler, P needs = P::Built,
       const char* shortcut = nullptr, const char* fixed = nullptr, K::tKind kind = K::Item)
{
    // The other clickable kinds are built through this function too, by passing a different kind.
    // The handler is moved into the entry, as it was taken by value.
    return {parent, name, kind, caption, fixed, shortcut, std::move(handler), needs, false};
}

K separator(const char* parent, const char* name = "")
{
    // The name is empty unless one is given, so several separators share the empty name and cannot
    // be told apart by it. The two in the Edit menu are named.
    return {parent, name, K::Separator, 0, nullptr, nullptr, {}, P::Built, false};
}

K radio(const char* parent, const char* name, int caption, tMainHandler handler, P needs,
        const char* fixed = nullptr, const char* shortcut = nullptr)
{
    // The order of the two optional texts differs from item(): here the fixed text comes before
    // the shortcut, there the shortcut comes first. Daisywheel01 therefore passes nullptr and then
    // "F6" to get its shortcut.
    return item(parent, name, caption, std::move(handler), needs, shortcut, fixed, K::Radio);
}

K check(const char* parent, const char* name, int caption, tMainHandler handler)
{
    // Takes no piece, shortcut or fixed text: a check entry counts as built and is named by its
    // caption number alone.
    return item(parent, name, caption, std::move(handler), P::Built, nullptr, nullptr, K::Check);
}

K hidden(K def)
{
    // Works on its own copy and returns it, so it can wrap an item() call inside the table. The
    // entry stays in the table with its handler and place; only the mark differs.
    def.Hidden = true;
    return def;
}

std::vector<tMenuItemDef> makeMenu()
{
    // The order of the list matters: each parent stands before the entries that name it, and a
    // submenu's entries follow it directly. Parents are linked by name text alone, so a renamed
    // menu or submenu must be renamed in its entries too. An entry may have a caption number, a
    // fixed text or both, as FormatBigger does with 192 and " +". A handler may serve two places:
    // FileSelectChartfile and DBSelectchartfile run the same method.
    return {
        menu("File1", 120),
        item("File1", "FileNewItem", 162, call(&TMainForm::FileNewItemClick), P::NewChartDialog, "Ctrl+N"),
        item("File1", "FileOpenItem", 163, call(&TMainForm::FileOpenItemClick), P::OpenChartDialog, "Ctrl+O"),
        item("File1", "FileSaveItem", 164, code(1), P::Built, "Ctrl+S"),
        item("File1", "SaveText1", 426, code(27)),
        item("File1", "FileModifyItem", 165, natalCode(13), P::NewChartDialog),
        item("File1", "FileClose", 166, call(&TMainForm::FileCloseItemClick)),
        separator("File1"),
        item("File1", "FileSelectChartfile", 167, call(&TMainForm::DBSelectchartfileClick), P::ChartFileDialog),
        item("File1", "Saveas", 397, onTextOrBrowser(&TAstroBaseWindow::SaveAs, &TBrowser::SaveAs)),
        sub("File1", "FileExportFile", 169),
        item("FileExportFile", "wmf1", 0, call(&TMainForm::FileExportFileClick), P::WheelWindows, nullptr, "WMF"),
        item("FileExportFile", "GIF1", 0, call(&TMainForm::GIF1Click), P::WheelWindows, nullptr, "GIF"),
        separator("File1"),
        item("File1", "Pagesetup", 170, call(&TMainForm::PagesetupClick), P::SettingsDialogs),
        sub("File1", "Print1", 171),
        item("Print1", "PrintWindow", 125, code(0), P::Built, "Ctrl+P"),
        item("Print1", "PrintChartAspects", 174, code(2), P::Printouts),
        item("Print1", "PrintAnalysis", 73, code(3), P::Printouts),
        item("Print1", "PrintGraphic", 175, code(4), P::WheelWindows),
        item("Print1", "PrintAll", 92, code(5), P::Printouts),
        item("File1", "Printersetup1", 172, call(&TMainForm::PrintersetupClick)),
        separator("File1"),
        item("File1", "Quit1", 173, call(&TMainForm::ExitBtnClick)),

        menu("Edit1", 133),
        item("Edit1", "UndoItem", 306, onText(&TAstroBaseWindow::Undo), P::Built, "Alt+Backspace"),
        separator("Edit1", "EditSeparator1"),
        item("Edit1", "Cut1", 46, onText(&TAstroBaseWindow::CopyallClick)),
        item("Edit1", "Copy1", 47, code(16), P::Built, "Ctrl+C"),
        item("Edit1", "CopyallItem", 205, code(17), P::Built, "Ctrl+X"),
        item("Edit1", "Paste1", 48, onText(&TAstroBaseWindow::Paste), P::Built, "Ctrl+V"),
        separator("Edit1", "EditSeparator2"),
        item("Edit1", "Find1", 208, onTextOrBrowser(&TAstroBaseWindow::Find, &TBrowser::Find), P::Built, "Ctrl+F"),
        item("Edit1", "Replace1", 209, onText(&TAstroBaseWindow::Replace), P::Built, "Ctrl+R"),
        item("Edit1", "SelectallItem", 210, onTextOrBrowser(&TAstroBaseWindow::SelectAll, &TBrowser::SelectAll)),

        menu("Display1", 121),
        sub("Display1", "Browser1", 623),
        check("Browser1", "Displayaswebpage", 423, call(&TMainForm::DisplayaswebpageClick)),
        separator("Browser1"),
        radio("Browser1", "template1", 655, setTemplate(1), P::Built, " 1"),
        radio("Browser1", "template2", 655, setTemplate(2), P::Built, " 2"),
        radio("Browser1", "template3", 655, setTemplate(3), P::Built, " 3"),
        radio("Browser1", "template4", 655, setTemplate(4), P::Built, " 4"),
        check("Display1", "Toolbar1", 176, call(&TMainForm::Toolbar1Click)),
        check("Display1", "Formatbar1", 326, call(&TMainForm::Formatbar1Click)),
        check("Display1", "Graphicbar1", 327, call(&TMainForm::Graphicbar1Click)),
        check("Display1", "Statusbar1", 177, call(&TMainForm::Statusbar1Click)),
        separator("Display1"),
        item("Display1", "ZoomIn", 58, call(&TMainForm::ZoomInClick), P::WheelWindows),
        item("Display1", "ZoomOut", 59, call(&TMainForm::ZoomOutClick), P::WheelWindows),

        menu("Format", 211),
        item("Format", "FormatBold", 212, onText(&TAstroBaseWindow::SetBold), P::Built, "Ctrl+B"),
        item("Format", "FormatUnderline", 213, onText(&TAstroBaseWindow::SetUnderline), P::Built, "Ctrl+U"),
        item("Format", "FormatItalic", 214, onText(&TAstroBaseWindow::SetItalic), P::Built, "Ctrl+I"),
        item("Format", "FormatBigger", 192, onText(&TAstroBaseWindow::FontBigger), P::Built, nullptr, " +"),
        item("Format", "FormatSmaller", 192, onText(&TAstroBaseWindow::FontSmaller), P::Built, nullptr, " -"),
        item("Format", "FormatFont", 192, onText(&TAstroBaseWindow::SelectFont)),

        menu("Chart1", 216),
        sub("Chart1", "Configuredisplay1", 424),
        item("Configuredisplay1", "Natal1", 90, sections(0), P::SettingsDialogs),
        item("Configuredisplay1", "TransitsSetup", 75, sections(3), P::SettingsDialogs),
        item("Configuredisplay1", "Comparetoday1", 76, sections(1), P::SettingsDialogs),
        item("Configuredisplay1", "Synastry1", 78, sections(2), P::SettingsDialogs),
        item("Configuredisplay1", "Return1", 425, sections(4), P::SettingsDialogs),
        item("Configuredisplay1", "Progression1", 80, sections(5), P::SettingsDialogs),
        item("Configuredisplay1", "Midpoints1", 85, sections(6), P::SettingsDialogs),
        sub("Chart1", "Insert1", 215),
        item("Insert1", "NewList", 219, natalCode(20), P::OneChartWindows),
        item("Insert1", "NewAspects", 74, code(21), P::OneChartWindows),
        item("Insert1", "NewAnalysis", 73, onAstro(&TAstroBaseWindow::NewAnalysis), P::OneChartWindows),
        item("Insert1", "Chart2Item", 216, onAstro(&TAstroBaseWindow::ChartItem), P::OneChartWindows),
        sub("Chart1", "Add1", 218),
        item("Add1", "InsertList", 219, onText(&TAstroBaseWindow::DisplayList)),
        item("Add1", "InsertAspects", 74, code(8)),
        item("Add1", "InsertAnalysis", 73, code(9), P::Built, "F7"),

        menu("Chart21", 217),
        item("Chart21", "Transits1", 75, natalCode(18), P::TransitsWindow),
        item("Chart21", "CompareDay", 76, natalCode(19), P::TechniqueWindows),
        item("Chart21", "Previsions", 77, natalCode(22), P::TechniqueWindows),
        item("Chart21", "Compare2", 78, code(10), P::TechniqueWindows),
        hidden(item("Chart21", "CompareFile", 79, onNatal(&TAstroBaseWindow::CompareFile))),
        item("Chart21", "Moonreturn", 82, natalCode(23), P::TechniqueWindows),
        item("Chart21", "Sunreturn", 83, natalCode(24), P::TechniqueWindows),
        item("Chart21", "Progression", 80, natalCode(25), P::TechniqueWindows),
        item("Chart21", "Midpoints", 85, code(26), P::TechniqueWindows),
        separator("Chart21"),
        item("Chart21", "Secondchart", 94, code(11), P::TransitsWindow),
        item("Chart21", "Compare2charts", 428, code(10), P::TechniqueWindows),

        menu("Graphics1", 122),
        sub("Graphics1", "DaisywheelM0", 391),
        radio("DaisywheelM0", "Daisywheel01", 178, wheel(1), P::WheelWindows, nullptr, "F6"),
        radio("DaisywheelM0", "Daisywheel02", 179, wheel(2), P::WheelWindows),
        radio("DaisywheelM0", "Daisywheel03", 394, wheel(3), P::WheelWindows),
        radio("DaisywheelM0", "Daisywheel04", 395, wheel(4), P::WheelWindows),
        sub("Graphics1", "DaisywheelM1", 392),
        radio("DaisywheelM1", "Daisywheel11", 178, wheel(11), P::WheelWindows),
        radio("DaisywheelM1", "Daisywheel12", 179, wheel(12), P::WheelWindows),
        radio("DaisywheelM1", "Daisywheel13", 394, wheel(13), P::WheelWindows),
        radio("DaisywheelM1", "Daisywheel14", 395, wheel(14), P::WheelWindows),
        sub("Graphics1", "DaisywheelM2", 393),
        radio("DaisywheelM2", "Daisywheel21", 178, wheel(21), P::WheelWindows),
        radio("DaisywheelM2", "Daisywheel22", 179, wheel(22), P::WheelWindows),
        radio("DaisywheelM2", "Daisywheel23", 394, wheel(23), P::WheelWindows),
        radio("DaisywheelM2", "Daisywheel24", 395, wheel(24), P::WheelWindows),
        hidden(item("Graphics1", "Skyviewhouses1", 0, call(&TMainForm::Skyviewhouses1Click), P::DiagramWindows,
                    nullptr, "Sky view houses")),
        hidden(item("Graphics1", "Skyviewtropical1", 0, call(&TMainForm::Skyviewtropical1Click), P::DiagramWindows,
                    nullptr, "Sky view tropical")),
        separator("Graphics1"),
        item("Graphics1", "Aspectgrid1", 358, call(&TMainForm::Aspectgrid1Click), P::DiagramWindows),
        item("Graphics1", "Valuespie", 347, natalCode(14), P::DiagramWindows),
        item("Graphics1", "Valuesbars", 348, natalCode(15), P::DiagramWindows),
        item("Graphics1", "PrevisionsItem", 77, textOrBrowser(prevGraph(), onBrowserKind(&tPrevBrowser::PrevGraph)),
             P::GraphicWindows),
        item("Graphics1", "Sidebyside", 180, code(6), P::GraphicWindows),
        item("Graphics1", "Sidebyside2", 181, code(7), P::GraphicWindows),
        separator("Graphics1"),
        item("Graphics1", "Clock1", 98, call(&TMainForm::Clock1Click), P::WheelWindows),
        item("Graphics1", "Linegraph1", 99, call(&TMainForm::Linegraph1Click), P::DiagramWindows),
        item("Graphics1", "Transitslinegraph", 101,
             textOrBrowser(onText(&TAstroBaseWindow::TransitsLineGraph), onBrowserKind(&tTransitBrowser::TransitsLineGraph)),
             P::GraphicWindows),
        item("Graphics1", "Mooncycle1", 100, call(&TMainForm::Mooncycle1Click), P::DiagramWindows),

        menu("Database1", 123),
        item("Database1", "DBSelectchartfile", 167, call(&TMainForm::DBSelectchartfileClick), P::ChartFileDialog),
        item("Database1", "DBEditchartfile", 182, call(&TMainForm::DBEditchartfileClick), P::ChartFileEditor),
        separator("Database1"),
        item("Database1", "DBCity", 184, call(&TMainForm::DBCityClick), P::PlaceDialogs),
        item("Database1", "DBCountries", 185, call(&TMainForm::DBCountryClick), P::PlaceDialogs),
        item("Database1", "DBStates", 186, call(&TMainForm::DBStatesClick), P::PlaceDialogs),
        item("Database1", "DBTimefiles", 187, call(&TMainForm::DBTimefilesClick), P::ZoneTablesDialog),
        item("Database1", "DBPlanets", 188, call(&TMainForm::DBStarFileClick), P::PointCatalogue),
        separator("Database1"),
        item("Database1", "Analysisfiles1", 168, call(&TMainForm::Analysisfiles1Click), P::TextEditors),

        menu("Options1", 124),
        item("Options1", "Options2", 189, call(&TMainForm::OptBirthchartClick), P::SettingsDialogs),
        item("Options1", "ChartSetupItem", 190, call(&TMainForm::ChartSetupItemClick), P::PointCatalogue),
        item("Options1", "Language1", 191, call(&TMainForm::Language1Click), P::SettingsDialogs),
        item("Options1", "FontItem", 192, call(&TMainForm::FontItemClick)),
        separator("Options1"),
        item("Options1", "ResetOptions", 198, call(&TMainForm::ResetOptionsClick)),

        menu("Window2", 125),
        item("Window2", "WindowTileItem", 199, call(&TMainForm::WindowTileClick)),
        item("Window2", "WindowCascade", 200, call(&TMainForm::WindowCascadeClick)),
        item("Window2", "WindowArrangeAll", 201, call(&TMainForm::WindowArrangeAllClick)),
        item("Window2", "WindowMinimize", 202, call(&TMainForm::WindowMinimizeClick)),
        item("Window2", "WindowCloseAll", 203, call(&TMainForm::WindowCloseAllClick)),

        menu("N8", 0, "&?"),
        item("N8", "QuintaraWindows", 0, call(&TMainForm::QuintaraWindowsClick), P::AboutBox),
        item("N8", "Help1", 45, call(&TMainForm::Help1Click)),
    };
}

std::vector<tButtonDef> makeButtons()
{
    // Marks a button without a standard icon. Qt's standard pixmaps are numbered from 0, so -1
    // cannot be mistaken for one of them.
    constexpr int kNone = -1;
    // A button has a handler of its own and does not go through a menu entry. Some pairs match,
    // such as PrintBtn and PrintWindow, which both send code 0. Others do not: CopyBtn calls
    // CopyBtnClick while Copy1 sends code 16, and PasteBtn runs PasteClick while Paste1 runs
    // Paste. A change to a command in the menu therefore has to be checked here as well.
    return {
        {"OpenBtn", "Open", QStyle::SP_DialogOpenButton, 163, 0, false, call(&TMainForm::FileOpenItemClick),
         P::OpenChartDialog},
        {"SaveBtn", "Save", QStyle::SP_DialogSaveButton, 164, 0, false, code(1), P::Built},
        {"NewBtn", "New", QStyle::SP_FileIcon, 162, 260, false, call(&TMainForm::FileNewItemClick), P::NewChartDialog},
        {"PrintBtn", "Print", QStyle::SP_FileDialogDetailedView, 171, 0, false, code(0),
         P::Built},
        {"CutBtn", "Cut", kNone, 46, 49, true, code(12), P::Built},
        {"CopyBtn", "Copy", kNone, 47, 50, false, call(&TMainForm::CopyBtnClick), P::Built},
        {"PasteBtn", "Paste", kNone, 48, 132, false, onText(&TAstroBaseWindow::PasteClick), P::Built},
        {"ListBtn", "List", kNone, 219, 0, true, natalCode(20), P::OneChartWindows},
        {"AspectsBtn", "Aspects", kNone, 74, 0, false, code(21), P::OneChartWindows},
        {"AnalysisBtn", "Analysis", kNone, 73, 0, false, code(9), P::Built},
        {"GraphicBtn", "Graphic", kNone, 178, 0, false, call(&TMainForm::GraphicBtnClick), P::WheelWindows},
        {"LinegraphBtn", "Line graph", kNone, 99, 0, false, call(&TMainForm::Linegraph1Click), P::DiagramWindows},
        {"NextBtn", "Next", QStyle::SP_MediaSkipForward, 237, 0, true, call(&TMainForm::NextBtnClick), P::Built},
        {"ProcedingBtn", "Previous", QStyle::SP_MediaSkipBackward, 236, 0, false, call(&TMainForm::ProcedingBtnClick),
         P::Built},
        {"HelpBtn", "Help", QStyle::SP_DialogHelpButton, 45, 0, true, call(&TMainForm::Help1Click), P::Built},
        {"IntBackBtn", "Back", QStyle::SP_ArrowBack, 0, 0, true, onBrowser(&TBrowser::IntBackBtnClick),
         P::BrowserWindows},
        {"IntForwardBtn", "Forward", QStyle::SP_ArrowForward, 0, 0, false, onBrowser(&TBrowser::IntForwardBtnClick),
         P::BrowserWindows},
    };
}

}  // namespace

const std::vector<tMenuItemDef>& MainMenuItems()
{
    // Built once, on the first call, and kept to the end of the run, so references and pointers to
    // its entries stay valid. The table is const: what changes while the program runs has to be
    // kept elsewhere.
    static const std::vector<tMenuItemDef> items = makeMenu();
    return items;
}

const std::vector<tButtonDef>& SpeedButtons()
{
    // Kept in the same way as the menu table, but built separately, so asking for one does not
    // build the other.
    static const std::vector<tButtonDef> buttons = makeButtons();
    return buttons;
}
