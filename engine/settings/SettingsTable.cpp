/*
 * Declares the stored settings values as rows of one table and moves single values between the
 * registry store and QVariants by the rules of their row. A caller takes a row from Find or walks
 * All, then hands it with the registry to Stored, Read or Write. Stored turns away what is absent
 * or out of range, Read puts the row's default in its place, and Write applies the same range
 * before storing, so both directions agree on what is valid. The table is built on first use and
 * not changed afterwards.
 */
#include "engine/settings/SettingsTable.h"

#include "engine/settings/PCOptions.h"
#include "platform/core/RegistryIni.h"

#include <QtGlobal>

#include <cstring>

namespace {

using K = tSettingKind;

// Field bindings. Every field of the settings object that the store keeps is
// named once here. The national formats are saved through their getters.
#define QN_FIELD(expr, conv)                                                 \
    [](TPCOptions& o, const QVariant& v) { o.expr = v.conv(); },             \
    [](const TPCOptions& o) { return QVariant::fromValue(o.expr); }
// Fills two columns at once, Store and Fetch, with null for a row that has no field in the
// settings object. These rows also carry a Use of 0, so that a loop over the table that goes by
// Use does not call through the null pointers.
#define QN_NONE nullptr, nullptr

const char* const P = SettingsTable::Parameters;

// Copied into the table when All first runs, so All must not be called from a static initialiser
// of another unit, where this string may not be constructed yet.
const QString kFooter = QStringLiteral("Calculated and printed with Quintara 8");

}  // namespace

namespace SettingsTable {

// Built once, on the first call, and handed out by reference, so a row obtained from Find stays
// valid until the program ends. Columns follow the member order of tSettingDef; a row that leaves
// out the last one gets the unlimited range. Rows marked UseLoad alone, the margins and
// DataBaseDir, are left to their own code for writing. A margin default of 1500 hundredths of a
// millimetre is 15 mm.
const std::vector<tSettingDef>& All()
{
    // Ranges: language and country numbers are telephone codes (-1: the
    // system's); the national formats -1 (the system's) or one of their
    // codes; margins in hundredths of a millimetre; the house orb in whole
    // degrees (a zone may begin before its cusp, never after it); the
    // default place packed D.MM; the zoom a factor of the graphic windows.
    static const std::vector<tSettingDef> table = {
        {Language, "Current", K::Integer, -1, 0, QN_NONE, {-1, 9999}},

        {P, "Country", K::Integer, -1, UseBoth, QN_FIELD(Country, toInt), {-1, 9999}},
        {P, "State", K::Integer, 0, UseBoth, QN_FIELD(State, toInt), {0, 99999}},
        {P, "MeasureUnit", K::Integer, -1, UseBoth,
         [](TPCOptions& o, const QVariant& v) { o.FMeasureUnit = v.toInt(); },
         [](const TPCOptions& o) { return QVariant(o.MeasureUnit()); }, {-1, 1}},
        {P, "TimeFormat", K::Integer, -1, UseBoth,
         [](TPCOptions& o, const QVariant& v) { o.FTimeFormat = v.toInt(); },
         [](const TPCOptions& o) { return QVariant(o.TimeFormat()); }, {-1, 1}},
        {P, "DateFormat", K::Integer, -1, UseBoth,
         [](TPCOptions& o, const QVariant& v) { o.FDateFormat = v.toInt(); },
         [](const TPCOptions& o) { return QVariant(o.DateFormat()); }, {-1, 2}},
        {P, "LeftMargin", K::Integer, 1500, UseLoad, QN_FIELD(Margins.Left, toInt), {0, 10000}},
        {P, "RightMargin", K::Integer, 1500, UseLoad, QN_FIELD(Margins.Right, toInt), {0, 10000}},
        {P, "TopMargin", K::Integer, 1500, UseLoad, QN_FIELD(Margins.Top, toInt), {0, 10000}},
        {P, "BottomMargin", K::Integer, 1500, UseLoad, QN_FIELD(Margins.Bottom, toInt), {0, 10000}},
        {P, "ShowDegree", K::Flag, false, UseBoth, QN_FIELD(ShowDegree, toBool)},
        {P, "ShowSymbol", K::Flag, true, UseBoth, QN_FIELD(ShowSymbol, toBool)},
        {P, "Toolbar", K::Flag, true, UseBoth, QN_FIELD(Toolbar, toBool)},
        {P, "Formatbar", K::Flag, true, UseBoth, QN_FIELD(Formatbar, toBool)},
        {P, "Graphicbar", K::Flag, true, UseBoth, QN_FIELD(Graphicbar, toBool)},
        {P, "Statusbar", K::Flag, true, UseBoth, QN_FIELD(Statusbar, toBool)},
        {P, "AspectTypes", K::Integer, 3, UseBoth, QN_FIELD(AspectTypes, toInt), {0, 15}},
        {P, "DefaultGraphic", K::Integer, 11, UseBoth, QN_FIELD(DefaultGraphic, toInt), {0, 99}},
        {P, "StartGraphic", K::Integer, TOptions::DefaultStartGraphic, UseBoth, QN_FIELD(StartGraphic, toInt), {0, 2}},
        {P, "HouseOrb", K::Integer, 0, UseBoth, QN_FIELD(HouseOrb, toInt), {0, 30}},
        {P, "Zodiac", K::Integer, 0, UseBoth, QN_FIELD(Zodiac, toInt), {0, 1}},
        {P, "HouseType", K::Integer, 0, UseBoth, QN_FIELD(HouseType, toInt), {0, 8}},
        {P, "PrintLineFactor", K::Integer, 0, UseBoth, QN_FIELD(PrintLineFactor, toInt), {0, 6}},
        {P, "bw", K::Flag, false, UseBoth, QN_FIELD(bw, toBool)},
        {P, "PrintCh", K::Integer, 0, UseBoth, QN_FIELD(PrintCh, toInt), {0, 255}},
        {P, "Header", K::Flag, true, UseBoth, QN_FIELD(Header, toBool)},
        {P, "HouseCentered", K::Flag, false, UseBoth, QN_FIELD(HouseCentered, toBool)},
        {P, "Footer", K::Text, kFooter, UseBoth, QN_FIELD(Footer, toString)},
        {P, "Birthplace", K::Text, QStringLiteral("Paris"), UseBoth, QN_FIELD(Birthplace, toString)},
        {P, "DataBaseDir", K::Text, QString(), UseLoad, QN_FIELD(DataBaseDir, toString)},
        {P, "HtmlTemplate", K::Integer, 1, UseBoth, QN_FIELD(HtmlTemplate, toInt), {1, 4}},
        {P, "Display", K::Integer, 0, UseBoth, QN_FIELD(Display, toInt), {0, 1}},
        {P, "Longitude", K::Float, 0.0, UseBoth, QN_FIELD(Longitude, toDouble), {-180.0, 180.0}},
        {P, "Latitude", K::Float, 0.0, UseBoth, QN_FIELD(Latitude, toDouble), {-90.0, 90.0}},
        {P, "Zoom", K::Float, 1.0, UseBoth, QN_FIELD(Zoom, toDouble), {0.1, 10.0}},
        {P, "HelpFile", K::Text, QString(), 0, QN_NONE},
        {P, "DocumentRoot", K::Text, QString(), 0, QN_NONE},
        {P, "ChartTable", K::Text, QStringLiteral("charts"), 0, QN_NONE},
        {P, "AnalysisTable", K::Text, QStringLiteral("analysis"), 0, QN_NONE},

        {Font, "Name", K::Text, tFontSpec{}.Name, 0, QN_NONE},
        {Font, "Size", K::Integer, tFontSpec{}.Size, 0, QN_NONE, {1, 200}},
        {Font, "CharSet", K::Integer, tFontSpec{}.CharSet, 0, QN_NONE, {0, 255}},

        {Display, "natal", K::Text, QStringLiteral("header,table,analysis"), 0, QN_NONE},
        {Display, "compareday", K::Text, QStringLiteral("name,aspects,analysis"), 0, QN_NONE},
        {Display, "compare2", K::Text, QStringLiteral("name,aspects,analysis"), 0, QN_NONE},
        {Display, "transits", K::Text, QStringLiteral("name,aspects,analysis"), 0, QN_NONE},
        {Display, "return", K::Text, QStringLiteral("header,planets"), 0, QN_NONE},
        {Display, "progression", K::Text, QStringLiteral("header,planets"), 0, QN_NONE},
        {Display, "midpoints", K::Text, QStringLiteral("header,planets"), 0, QN_NONE},
    };
    return table;
}

#undef QN_FIELD
#undef QN_NONE

// Scans the rows in order and compares the text, not the pointers, so any equal string will do,
// but case counts. The first match wins: a second row with the same section and name would never
// be reached from here.
const tSettingDef& Find(const char* section, const char* name)
{
    for (const tSettingDef& def : All())
        if (std::strcmp(def.Section, section) == 0 && std::strcmp(def.Name, name) == 0)
            return def;
    // Does not return, which is why no value follows for the failing case.
    qFatal("settings value %s/%s is not declared", section, name);
}

// Reports a value only when the store really holds a usable one, so a caller can tell a stored
// value from a default. Numbers are checked against the row's range; flags and texts have no range
// check.
std::optional<QVariant> Stored(const tRegistryIni& registry, const tSettingDef& def)
{
    const QString section = QString::fromLatin1(def.Section);
    const QString name = QString::fromLatin1(def.Name);
    // Tested first because the flag and text reads below fall back on the row's default, which
    // would make an absent value look like a stored one.
    if (!registry.ValueExists(section, name))
        return std::nullopt;
    switch (def.Kind) {
    case tSettingKind::Integer: {
        // The sentinel lies outside every range: it marks text that is no
        // 32-bit integer.
        const int32_t value = registry.ReadInteger(section, name, std::numeric_limits<int32_t>::min());
        // The sentinel needs its own test because a row without a declared range would accept it.
        // Example: a Zodiac stored as 5 lies outside 0 to 1 and gives no value, so Read answers
        // the default 0.
        if (value == std::numeric_limits<int32_t>::min() || !def.Range.Contains(value))
            return std::nullopt;
        return QVariant(value);
    }
    case tSettingKind::Float: {
        const double value = registry.ReadFloat(section, name, std::numeric_limits<double>::quiet_NaN());
        // The NaN fallback fails both comparisons in Contains, so unreadable text and a number out
        // of range leave by this one test. A Zoom of 0.05, below the minimum 0.1, is turned away
        // here too.
        if (!def.Range.Contains(value))
            return std::nullopt;
        return QVariant(value);
    }
    case tSettingKind::Flag:
        return QVariant(registry.ReadBool(section, name, def.Default.toBool()));
    case tSettingKind::Text:
        break;
    }
    // Reached by texts only, since the other kinds return inside the switch. An empty text that
    // exists in the store counts as stored and does not become the default.
    return QVariant(registry.ReadString(section, name, def.Default.toString()));
}

// The result does not show whether it was stored: a value equal to the default and a missing one
// look the same. Use Stored where that matters.
QVariant Read(const tRegistryIni& registry, const tSettingDef& def)
{
    return Stored(registry, def).value_or(def.Default);
}

// Converts the value to the row's kind, whatever type the QVariant holds. A value that cannot be
// converted to a number becomes 0 and then has to pass the range like any other.
void Write(tRegistryIni& registry, const tSettingDef& def, const QVariant& value)
{
    const QString section = QString::fromLatin1(def.Section);
    const QString name = QString::fromLatin1(def.Name);
    switch (def.Kind) {
    case tSettingKind::Integer:
        // Out of range means the default, not the nearest limit: an HtmlTemplate of 7, with range
        // 1 to 4 and default 1, is written as 1 and not as 4.
        registry.WriteInteger(section, name, def.Range.Contains(value.toInt()) ? value.toInt() : def.Default.toInt());
        return;
    case tSettingKind::Flag:
        registry.WriteBool(section, name, value.toBool());
        return;
    case tSettingKind::Float: {
        // NaN and the infinities fail Contains and are replaced by the default as well.
        const double number = def.Range.Contains(value.toDouble()) ? value.toDouble() : def.Default.toDouble();
        // The range is checked before the decimals are cut. The limits in the table have at most
        // two decimals, so rounding to two cannot carry a valid number past them; a new limit
        // should keep to that.
        registry.WriteFloat(section, name, number, FloatDecimals);
        return;
    }
    case tSettingKind::Text:
        registry.WriteString(section, name, value.toString());
        return;
    }
}

}  // namespace SettingsTable
