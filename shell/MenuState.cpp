/*
 * Turns the state of the active child window and a few settings into a flat list of property
 * changes for named menu items and tool buttons, touching no widgets itself. MenuUpdate builds the
 * list from scratch. HideEmptySubmenus then reads that list together with the menu table and
 * appends the visibility of the submenus, so it has to run second. Entries hold bare name
 * pointers: string literals from the first step, the table's own strings from the second, so the
 * table's strings must outlive the list.
 */
#include "shell/MenuState.h"

#include <cstring>
#include <string>
#include <unordered_map>

// Code 11 has no case of its own and takes the default, as does the 0 that a fresh tMenuInput
// holds.
const char* WheelItemOf(int defaultGraphic)
{
    switch (defaultGraphic) {
    case 1: return "Daisywheel01";
    case 2: return "Daisywheel02";
    case 3: return "Daisywheel03";
    case 4: return "Daisywheel04";
    case 12: return "Daisywheel12";
    case 13: return "Daisywheel13";
    case 14: return "Daisywheel14";
    case 21: return "Daisywheel21";
    case 22: return "Daisywheel22";
    case 23: return "Daisywheel23";
    case 24: return "Daisywheel24";
    default: return "Daisywheel11";
    }
}

const char* TemplateItemOf(int htmlTemplate)
{
    switch (htmlTemplate) {
    case 2: return "template2";
    case 3: return "template3";
    case 4: return "template4";
    default: return "template1";
    }
}

// Active is read as given even when Any is false; just the flags are reset. A caller with no child
// open should therefore leave Active at its defaults, or items such as FileSaveItem would still be
// shown.
std::vector<tMenuChange> MenuUpdate(const tMenuInput& input)
{
    using P = tMenuChange;
    std::vector<tMenuChange> out;
    // For the wheel and template items only the chosen one gets a Checked change. None is emitted
    // to uncheck the others, so whoever applies the list has to keep them exclusive.
    const auto set = [&out](const char* name, tMenuChange::tProperty property, bool value) {
        out.push_back({name, property, value});
    };

    set(WheelItemOf(input.DefaultGraphic), P::Checked, true);
    set("Displayaswebpage", P::Checked, input.Display == 1);
    set(TemplateItemOf(input.HtmlTemplate), P::Checked, true);

    const bool any = input.Any;
    const tMenuRef flags = any ? input.Flags : tMenuRef();
    const tChildClass& c = input.Active;
    const bool textOrBrowser = c.AstroWindow || c.AstroBrowser;
    const bool natal = c.NatalWindow || c.NatalBrowser;
    // A two-chart window stores its first chart as a new chart.
    const bool storesChart = natal || c.TwoChartWindow;

    // Tool bar.
    set("SaveBtn", P::Enabled, storesChart);
    set("CutBtn", P::Visible, c.AstroWindow);
    set("PasteBtn", P::Visible, c.AstroWindow);
    set("CopyBtn", P::Visible, any);
    set("ProcedingBtn", P::Enabled, any);
    set("NextBtn", P::Enabled, any);
    set("IntBackBtn", P::Visible, c.Browser);
    set("IntForwardBtn", P::Visible, c.Browser);

    // File.
    set("FileSaveItem", P::Visible, storesChart);
    set("FileModifyItem", P::Visible, natal);
    set("SaveText1", P::Visible, c.NatalWindow);
    set("FileClose", P::Visible, any);
    set("FileExportFile", P::Visible, c.GraphicWindow);
    // Text windows save their report as rich text, browsers their page.
    set("Saveas", P::Visible, c.AstroBase || c.Browser);
    set("Print1", P::Visible, any);
    set("PrintWindow", P::Enabled, any);
    for (const char* name : {"PrintGraphic", "PrintAnalysis", "PrintChartAspects", "PrintAll"})
        set(name, P::Enabled, textOrBrowser && any);

    // Edit.
    set("Edit1", P::Visible, any && !c.Browser);
    for (const char* name : {"UndoItem", "Cut1", "Paste1", "Replace1"})
        set(name, P::Visible, c.AstroWindow);
    for (const char* name : {"CopyallItem", "Find1", "SelectallItem", "EditSeparator1", "EditSeparator2"})
        set(name, P::Visible, textOrBrowser);

    // Display, Format, Window.
    set("Display1", P::Visible, true);
    set("Formatbar1", P::Visible, textOrBrowser);
    set("ZoomIn", P::Enabled, c.GraphicWindow);
    set("ZoomOut", P::Enabled, c.GraphicWindow);
    set("Format", P::Visible, c.AstroWindow);
    set("Window2", P::Visible, any);

    // The flags, in their order; NatalExtra, CompareFile and Graphics1 drive
    // nothing, and the Graphics menu is always enabled.
    const struct {
        // Pairing each name with a pointer to member lets one loop read every flag; a new flag
        // item needs just a row here.
        const char* Name;
        bool tMenuRef::*Flag;
    } flagItems[] = {
        {"Chart1", &tMenuRef::Chart1},
        {"NewList", &tMenuRef::NewList},
        {"NewAspects", &tMenuRef::NewAspects},
        {"NewAnalysis", &tMenuRef::NewAnalysis},
        {"Chart2Item", &tMenuRef::Chart2Item},
        {"InsertList", &tMenuRef::InsertList},
        {"InsertAspects", &tMenuRef::InsertAspects},
        {"InsertAnalysis", &tMenuRef::InsertAnalysis},
        {"Chart21", &tMenuRef::Chart21},
        {"Transits1", &tMenuRef::Transits1},
        {"CompareDay", &tMenuRef::CompareDay},
        {"Previsions", &tMenuRef::Previsions},
        {"Compare2", &tMenuRef::Compare2},
        {"Moonreturn", &tMenuRef::Moonreturn},
        {"Sunreturn", &tMenuRef::Sunreturn},
        {"Progression", &tMenuRef::Progression},
        {"Midpoints", &tMenuRef::Midpoints},
        {"Secondchart", &tMenuRef::Secondchart},
        {"Compare2charts", &tMenuRef::Compare2charts},
        {"DaisywheelM0", &tMenuRef::DaisywheelM0},
        {"Daisywheel03", &tMenuRef::Daisywheel03},
        {"Daisywheel04", &tMenuRef::Daisywheel04},
        {"DaisywheelM1", &tMenuRef::DaisywheelM1},
        {"DaisywheelM2", &tMenuRef::DaisywheelM2},
        {"Aspectgrid1", &tMenuRef::Aspectgrid1},
        {"PrevisionsItem", &tMenuRef::PrevisionsItem},
        {"Sidebyside", &tMenuRef::Sidebyside},
        {"Sidebyside2", &tMenuRef::Sidebyside2},
        {"Transitslinegraph", &tMenuRef::Transitslinegraph},
    };
    for (const auto& item : flagItems) {
        // These two are greyed out when their flag is off, while the other rows disappear. The
        // text is compared because equal literals need not share an address.
        const bool isMenu = std::strcmp(item.Name, "Chart1") == 0 || std::strcmp(item.Name, "Chart21") == 0;
        // New > List opens the list of a natal chart only: another window
        // that raises the flag (progression, mid-points) would offer a dead
        // item.
        const bool served = std::strcmp(item.Name, "NewList") != 0 || natal;
        set(item.Name, isMenu ? P::Enabled : P::Visible, flags.*item.Flag && served);
    }
    set("Graphics1", P::Enabled, true);

    set("Valuespie", P::Visible, natal && any);
    set("Valuesbars", P::Visible, natal && any);
    return out;
}

// Example: a submenu whose two items are both hidden gets Visible false, and then does not count
// as content for the submenu around it.
void HideEmptySubmenus(const std::vector<tMenuItemDef>& items, std::vector<tMenuChange>& changes)
{
    // Starting visibility comes from the table, then the changes override it in order, so the last
    // one for a name wins.
    std::unordered_map<std::string, bool> visible;
    for (const tMenuItemDef& def : items)
        visible[def.Name] = !def.Hidden;
    // Names outside the table, such as tool buttons, are skipped, as are Enabled and Checked
    // changes.
    for (const tMenuChange& change : changes)
        if (change.Property == tMenuChange::Visible && visible.count(change.Name))
            visible[change.Name] = change.Value;
    // From the last entry back, every entry of a submenu comes before the
    // submenu itself, nested submenus included.
    std::unordered_map<std::string, bool> showsItem;
    for (auto def = items.crbegin(); def != items.crend(); ++def) {
        // Top-level menus have no parent and are passed over, so their visibility is never altered
        // here.
        if (!def->Parent || def->Kind == tMenuItemDef::Separator)
            continue;
        // A reference, so the submenu's result below also decides whether it counts for its
        // parent. Inserting into showsItem cannot disturb it, being another map.
        bool& shown = visible[def->Name];
        if (def->Kind == tMenuItemDef::Submenu) {
            // A submenu without any shown entry is absent from showsItem, and the lookup then
            // yields false.
            shown = shown && showsItem[def->Name];
            changes.push_back({def->Name, tMenuChange::Visible, shown});
        }
        if (shown)
            showsItem[def->Parent] = true;
    }
}
