#pragma once

#include "platform/widgets/MenuRef.h"

#include "shell/MainMenu.h"

#include <vector>

/// What the main form's menu update needs to know of its active child
/// window: the classes it belongs to. A child of no chart class (or none)
/// has every member false.
struct tChildClass {
    bool AstroBase = false;     // a text chart window (TAstroBaseWindow)
    bool AstroWindow = false;   // TAstroWindow, the base of every text chart kind
    bool NatalWindow = false;   // TNatalWindow
    bool TwoChartWindow = false; // TTwoChartWindow, the base of the two-chart text kinds
    bool GraphicWindow = false; // TGraphicWindow
    bool Browser = false;       // TBrowser
    bool AstroBrowser = false;  // tAstroBrowser
    bool NatalBrowser = false;  // tNatalBrowser
};

/// Everything the menu update reads: whether any child is open, the active
/// child's classes, the flags that child set, and three settings.
struct tMenuInput {
    bool Any = false;
    tChildClass Active;
    tMenuRef Flags;
    int DefaultGraphic = 0;
    int Display = 0;
    int HtmlTemplate = 1;
};

/// One property of one named item (menu item, submenu, menu, separator or
/// tool button) that the update sets.
struct tMenuChange {
    enum tProperty { Visible, Enabled, Checked };
    const char* Name;
    tProperty Property;
    bool Value;
};

/// The main form's menu update, without widgets: the changes it makes, in
/// its order. Items it does not name keep their state. Flags of the input
/// are used as given; with no child open they count as cleared.
std::vector<tMenuChange> MenuUpdate(const tMenuInput& input);

/// Appends to changes the visibility of every submenu of items (a menu
/// table, each submenu listed before its entries) after those changes: a
/// submenu shows only when it is shown itself and shows at least one item,
/// so that no submenu opens empty. Separators count as no item; a submenu
/// counts for the one it is in as it ends up. An entry that changes do not
/// name keeps the visibility the table gives it.
void HideEmptySubmenus(const std::vector<tMenuItemDef>& items, std::vector<tMenuChange>& changes);

/// The wheel item of a DefaultGraphic value ("Daisywheel11" for any value
/// outside the items' codes).
const char* WheelItemOf(int defaultGraphic);
/// The template item of an HtmlTemplate value ("template1" for others).
const char* TemplateItemOf(int htmlTemplate);
