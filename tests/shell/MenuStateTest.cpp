// The main form's menu update without widgets: which items show and which
// are enabled for each kind of active child, the check marks of the
// settings, and the flags of the child.

#include "shell/MenuState.h"

#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string>

namespace {

/// The last value the update gives each (item, property), the submenus
/// of the menu table following their items as the main form has them.
std::map<std::string, bool> Apply(const tMenuInput& input)
{
    std::map<std::string, bool> state;
    std::vector<tMenuChange> changes = MenuUpdate(input);
    HideEmptySubmenus(MainMenuItems(), changes);
    for (const tMenuChange& c : changes) {
        const char* property = c.Property == tMenuChange::Visible   ? ".visible"
                               : c.Property == tMenuChange::Enabled ? ".enabled"
                                                                    : ".checked";
        state[std::string(c.Name) + property] = c.Value;
    }
    return state;
}

tMenuInput Child(tChildClass classes, tMenuRef flags = {})
{
    tMenuInput input;
    input.Any = true;
    input.Active = classes;
    input.Flags = flags;
    return input;
}

/// A child of the classes given.
tChildClass Of(std::initializer_list<bool tChildClass::*> classes)
{
    tChildClass c;
    for (bool tChildClass::*member : classes)
        c.*member = true;
    return c;
}

const tChildClass Natal = Of({&tChildClass::AstroBase, &tChildClass::AstroWindow, &tChildClass::NatalWindow});
const tChildClass Secondary = Of({&tChildClass::AstroBase, &tChildClass::AstroWindow});
const tChildClass Graphic = Of({&tChildClass::GraphicWindow});
const tChildClass NatalBrowser = Of({&tChildClass::Browser, &tChildClass::AstroBrowser, &tChildClass::NatalBrowser});

}  // namespace

// Each row: an item's property and its value with no child, a natal text
// window, an aspects (secondary) text window, a graphic window and a natal
// browser window.
TEST(MenuStateTest, ItemsFollowTheClassOfTheActiveChild)
{
    tMenuRef natalFlags;
    natalFlags.Chart1 = natalFlags.Chart21 = natalFlags.Transits1 = natalFlags.DaisywheelM0 = true;
    const tMenuInput inputs[] = {tMenuInput{}, Child(Natal, natalFlags), Child(Secondary), Child(Graphic),
                                 Child(NatalBrowser, natalFlags)};
    const struct {
        const char* item;
        bool none, natal, aspects, graphic, browser;
    } rows[] = {
        {"FileSaveItem.visible", false, true, false, false, true},
        {"FileModifyItem.visible", false, true, false, false, true},
        {"SaveText1.visible", false, true, false, false, false},
        {"FileClose.visible", false, true, true, true, true},
        {"FileExportFile.visible", false, false, false, true, false},
        {"Saveas.visible", false, true, true, false, true},
        {"Print1.visible", false, true, true, true, true},
        {"PrintWindow.enabled", false, true, true, true, true},
        {"PrintChartAspects.enabled", false, true, true, false, true},
        {"PrintAll.enabled", false, true, true, false, true},
        {"Edit1.visible", false, true, true, true, false},
        {"UndoItem.visible", false, true, true, false, false},
        {"Cut1.visible", false, true, true, false, false},
        {"Replace1.visible", false, true, true, false, false},
        {"CopyallItem.visible", false, true, true, false, true},
        {"Find1.visible", false, true, true, false, true},
        {"EditSeparator1.visible", false, true, true, false, true},
        {"Format.visible", false, true, true, false, false},
        {"Formatbar1.visible", false, true, true, false, true},
        {"ZoomIn.enabled", false, false, false, true, false},
        {"Window2.visible", false, true, true, true, true},
        {"Display1.visible", true, true, true, true, true},
        {"Chart1.enabled", false, true, false, false, true},
        {"Chart21.enabled", false, true, false, false, true},
        {"Transits1.visible", false, true, false, false, true},
        {"DaisywheelM0.visible", false, true, false, false, true},
        {"Graphics1.enabled", true, true, true, true, true},
        {"Valuespie.visible", false, true, false, false, true},
        {"SaveBtn.enabled", false, true, false, false, true},
        {"CutBtn.visible", false, true, true, false, false},
        {"CopyBtn.visible", false, true, true, true, true},
        {"NextBtn.enabled", false, true, true, true, true},
        {"IntBackBtn.visible", false, false, false, false, true},
    };
    const char* columns[] = {"none", "natal", "aspects", "graphic", "browser"};
    for (int column = 0; column < 5; ++column) {
        const std::map<std::string, bool> state = Apply(inputs[column]);
        for (const auto& row : rows) {
            const bool expected[] = {row.none, row.natal, row.aspects, row.graphic, row.browser};
            ASSERT_TRUE(state.count(row.item)) << row.item;
            EXPECT_EQ(state.at(row.item), expected[column]) << row.item << " with " << columns[column];
        }
    }
}

// A submenu that would open empty is hidden, whichever window leaves it
// so: a synastry window offers nothing under Chart > New but Analysis
// under Chart > Add; a natal window offers both. A submenu hidden in its
// own right stays hidden with its items shown (the wheel submenu of a
// graphic window), and with no child open the print and export submenus go.
TEST(MenuStateTest, SubmenusWithNoItemShownAreHidden)
{
    const tChildClass twoChart =
        Of({&tChildClass::AstroBase, &tChildClass::AstroWindow, &tChildClass::TwoChartWindow});
    tMenuRef synastry;
    synastry.Chart1 = synastry.InsertAnalysis = synastry.Chart21 = synastry.Midpoints = synastry.Secondchart = true;
    synastry.Graphics1 = synastry.DaisywheelM0 = synastry.Sidebyside = synastry.Sidebyside2 = true;
    tMenuRef natal = synastry;
    natal.NewList = natal.NewAspects = natal.NewAnalysis = natal.Chart2Item = true;
    natal.InsertList = natal.InsertAspects = true;
    const struct {
        const char* name;
        tMenuInput input;
        bool newMenu, addMenu, wheels, print, configure;
    } cases[] = {
        {"synastry", Child(twoChart, synastry), false, true, true, true, true},
        {"natal", Child(Natal, natal), true, true, true, true, true},
        {"graphic", Child(Graphic), false, false, false, true, true},
        {"no child", tMenuInput{}, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::map<std::string, bool> state = Apply(c.input);
        EXPECT_EQ(state.at("Insert1.visible"), c.newMenu);
        EXPECT_EQ(state.at("Add1.visible"), c.addMenu);
        EXPECT_EQ(state.at("DaisywheelM0.visible"), c.wheels);
        EXPECT_EQ(state.at("Print1.visible"), c.print);
        EXPECT_EQ(state.at("Configuredisplay1.visible"), c.configure);
    }
}

// The rule holds at any depth: a submenu whose only submenu ends up empty
// is empty too (a separator is no item), and an entry the update does not
// name keeps the table's visibility.
TEST(MenuStateTest, NestedSubmenusFollowTheirItems)
{
    const auto entry = [](const char* parent, const char* name, tMenuItemDef::tKind kind, bool hidden = false) {
        return tMenuItemDef{parent, name, kind, 0, nullptr, nullptr, {}, tPiece::Built, hidden};
    };
    const std::vector<tMenuItemDef> table = {
        entry(nullptr, "Top", tMenuItemDef::Menu),
        entry("Top", "Outer", tMenuItemDef::Submenu),
        entry("Outer", "", tMenuItemDef::Separator),
        entry("Outer", "Inner", tMenuItemDef::Submenu),
        entry("Inner", "Shown", tMenuItemDef::Item),
        entry("Inner", "Hidden", tMenuItemDef::Item, true),
        entry("Top", "Plain", tMenuItemDef::Item),
    };
    const auto visible = [&table](std::vector<tMenuChange> changes) {
        HideEmptySubmenus(table, changes);
        std::map<std::string, bool> state;
        for (const tMenuChange& c : changes)
            if (c.Property == tMenuChange::Visible)
                state[c.Name] = c.Value;
        return state;
    };
    std::map<std::string, bool> state = visible({});
    EXPECT_TRUE(state.at("Inner"));
    EXPECT_TRUE(state.at("Outer"));
    EXPECT_FALSE(state.count("Top"));  // menus of the bar are not submenus

    state = visible({{"Shown", tMenuChange::Visible, false}});
    EXPECT_FALSE(state.at("Inner"));
    EXPECT_FALSE(state.at("Outer"));

    state = visible({{"Hidden", tMenuChange::Visible, true}, {"Shown", tMenuChange::Visible, false}});
    EXPECT_TRUE(state.at("Inner"));
    EXPECT_TRUE(state.at("Outer"));

    state = visible({{"Inner", tMenuChange::Visible, false}});
    EXPECT_FALSE(state.at("Outer"));
}

// Flags count only while a child is open: the last window closed leaves
// every chart item hidden although the flags still hold its values.
TEST(MenuStateTest, FlagsOfAClosedWindowDriveNothing)
{
    tMenuInput input;
    input.Flags.Chart1 = input.Flags.Transits1 = input.Flags.Aspectgrid1 = true;
    std::map<std::string, bool> state = Apply(input);
    EXPECT_FALSE(state["Chart1.enabled"]);
    EXPECT_FALSE(state["Transits1.visible"]);
    EXPECT_FALSE(state["Aspectgrid1.visible"]);
    input.Any = true;
    state = Apply(input);
    EXPECT_TRUE(state["Chart1.enabled"]);
    EXPECT_TRUE(state["Aspectgrid1.visible"]);
    // NatalExtra, CompareFile and Graphics1 drive no item.
    EXPECT_FALSE(state.count("NatalExtra.visible"));
    EXPECT_FALSE(state.count("CompareFile.visible"));
}

// A two-chart window stores its first chart as a new chart, so it offers
// Save (menu item, tool button and with them Ctrl+S); New > List opens a
// natal chart's list only and is not offered elsewhere, whatever the flag.
TEST(MenuStateTest, SaveOfTwoChartWindowsAndListOfNatalCharts)
{
    const tChildClass twoChart =
        Of({&tChildClass::AstroBase, &tChildClass::AstroWindow, &tChildClass::TwoChartWindow});
    tMenuRef listFlag;
    listFlag.NewList = listFlag.Chart1 = true;
    const struct {
        const char* name;
        tMenuInput input;
        bool save, list;
    } cases[] = {
        {"progression or mid-points", Child(twoChart, listFlag), true, false},
        {"natal", Child(Natal, listFlag), true, true},
        {"natal browser", Child(NatalBrowser, listFlag), true, true},
        {"aspects", Child(Secondary, listFlag), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::map<std::string, bool> state = Apply(c.input);
        EXPECT_EQ(state.at("FileSaveItem.visible"), c.save);
        EXPECT_EQ(state.at("SaveBtn.enabled"), c.save);
        EXPECT_EQ(state.at("NewList.visible"), c.list);
    }
}

TEST(MenuStateTest, SettingsCheckTheirItems)
{
    const struct {
        int value;
        const char* wheel;
        const char* templ;
    } rows[] = {{1, "Daisywheel01", "template1"}, {2, "Daisywheel02", "template2"}, {4, "Daisywheel04", "template4"},
                {11, "Daisywheel11", "template1"}, {12, "Daisywheel12", "template1"},
                {24, "Daisywheel24", "template1"}, {0, "Daisywheel11", "template1"},
                {99, "Daisywheel11", "template1"}, {3, "Daisywheel03", "template3"}};
    for (const auto& row : rows) {
        EXPECT_STREQ(WheelItemOf(row.value), row.wheel) << row.value;
        EXPECT_STREQ(TemplateItemOf(row.value), row.templ) << row.value;
        tMenuInput input;
        input.DefaultGraphic = row.value;
        input.HtmlTemplate = row.value;
        input.Display = row.value == 1 ? 1 : 0;
        std::map<std::string, bool> state = Apply(input);
        EXPECT_TRUE(state[std::string(row.wheel) + ".checked"]);
        EXPECT_TRUE(state[std::string(row.templ) + ".checked"]);
        EXPECT_EQ(state["Displayaswebpage.checked"], row.value == 1);
    }
}
