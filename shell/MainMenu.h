#pragma once

#include <QString>

#include <functional>
#include <vector>

class TMainForm;

/// The parts of the program that some menu commands open. A command whose
/// part is not in the program yet is shown as a disabled item (never one
/// that does nothing); IsBuilt is the one switch that turns a part's
/// commands on once it exists.
enum class tPiece {
    Built,             // nothing missing
    NewChartDialog,    // the new-chart dialog (File New, Modify)
    PlaceDialogs,      // localities, countries, states
    ZoneTablesDialog,  // the time-zone tables
    OpenChartDialog,   // File Open
    ChartFileDialog,   // Select chart file
    ChartFileEditor,   // Edit chart file
    AboutBox,
    OneChartWindows,   // list, aspects and analysis windows
    TransitsWindow,    // transits and the charts of their events
    TechniqueWindows,  // compare to day, previsions, returns, progressions, synastry ...
    Printouts,         // the printed reports of chart, aspects and analysis
    GraphicWindows,    // grids, graphs, values and the other diagram windows
    WheelWindows,      // the wheel windows and the clock, their zoom, prints and exports
    DiagramWindows,    // line graphs, values, moon cycle, aspect table, sky views
    BrowserWindows,    // web pages in the program's browser
    SettingsDialogs,   // preferences, language, page setup, report sections
    PointCatalogue,    // chart setup and star table
    TextEditors,       // interpretation-text sections
};

bool IsBuilt(tPiece piece);

/// Whether a chart browser window serves the command of that menu item
/// itself (the techniques it opens as browser windows of their own), so
/// that it runs from a browser even where its text window is not built.
bool ServedByBrowsers(const QString& name);

/// A command of the main form; empty when it cannot be written yet.
using tMainHandler = std::function<void(TMainForm&)>;

/// One row of the menu bar: a menu, a submenu, an item (plain, with a check
/// mark, or a radio item of its submenu's group) or a separator, in menu
/// order. Name is the objectName of the QAction (and of the QMenu).
struct tMenuItemDef {
    enum tKind { Menu, Submenu, Item, Check, Radio, Separator };
    const char* Parent;    // the menu or submenu it is in; null for a menu
    const char* Name;
    tKind Kind;
    int Caption;           // text number; 0: Fixed alone is the caption
    const char* Fixed;     // a fixed caption, or what follows the text
    const char* Shortcut;  // portable key text ("Ctrl+N"), or null
    tMainHandler Handler;
    tPiece Needs;
    bool Hidden;           // hidden in every state
};

/// One button of the tool bar, in order. The hint is text Hint, or Hint and
/// Hint2 joined by "|" (tool tip | status line).
struct tButtonDef {
    const char* Name;
    const char* Label;     // shown when the style has no picture for it
    int Icon;              // a QStyle::StandardPixmap, -1 for none
    int Hint;
    int Hint2;
    bool SeparatorBefore;
    tMainHandler Handler;
    tPiece Needs;
};

const std::vector<tMenuItemDef>& MainMenuItems();
const std::vector<tButtonDef>& SpeedButtons();
