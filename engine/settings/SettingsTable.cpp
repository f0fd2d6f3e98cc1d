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
#define QN_NONE nullptr, nullptr

const char* const P = SettingsTable::Parameters;

const QString kFooter = QStringLiteral("Calculated and printed with Quintara 8");

}  // namespace

namespace SettingsTable {

const std::vector<tSettingDef>& All()
{
    static const std::vector<tSettingDef> table = {
        {Language, "Current", K::Integer, -1, 0, QN_NONE},

        {P, "Country", K::Integer, -1, UseBoth, QN_FIELD(Country, toInt)},
        {P, "State", K::Integer, 0, UseBoth, QN_FIELD(State, toInt)},
        {P, "MeasureUnit", K::Integer, -1, UseBoth,
         [](TPCOptions& o, const QVariant& v) { o.FMeasureUnit = v.toInt(); },
         [](const TPCOptions& o) { return QVariant(o.MeasureUnit()); }},
        {P, "TimeFormat", K::Integer, -1, UseBoth,
         [](TPCOptions& o, const QVariant& v) { o.FTimeFormat = v.toInt(); },
         [](const TPCOptions& o) { return QVariant(o.TimeFormat()); }},
        {P, "DateFormat", K::Integer, -1, UseBoth,
         [](TPCOptions& o, const QVariant& v) { o.FDateFormat = v.toInt(); },
         [](const TPCOptions& o) { return QVariant(o.DateFormat()); }},
        {P, "LeftMargin", K::Integer, 1500, UseLoad, QN_FIELD(Margins.Left, toInt)},
        {P, "RightMargin", K::Integer, 1500, UseLoad, QN_FIELD(Margins.Right, toInt)},
        {P, "TopMargin", K::Integer, 1500, UseLoad, QN_FIELD(Margins.Top, toInt)},
        {P, "BottomMargin", K::Integer, 1500, UseLoad, QN_FIELD(Margins.Bottom, toInt)},
        {P, "ShowDegree", K::Flag, false, UseBoth, QN_FIELD(ShowDegree, toBool)},
        {P, "ShowSymbol", K::Flag, true, UseBoth, QN_FIELD(ShowSymbol, toBool)},
        {P, "Toolbar", K::Flag, true, UseBoth, QN_FIELD(Toolbar, toBool)},
        {P, "Formatbar", K::Flag, true, UseBoth, QN_FIELD(Formatbar, toBool)},
        {P, "Graphicbar", K::Flag, true, UseBoth, QN_FIELD(Graphicbar, toBool)},
        {P, "Statusbar", K::Flag, true, UseBoth, QN_FIELD(Statusbar, toBool)},
        {P, "AspectTypes", K::Integer, 3, UseBoth, QN_FIELD(AspectTypes, toInt)},
        {P, "DefaultGraphic", K::Integer, 11, UseBoth, QN_FIELD(DefaultGraphic, toInt)},
        {P, "StartGraphic", K::Integer, 0, UseBoth, QN_FIELD(StartGraphic, toInt)},
        {P, "HouseOrb", K::Integer, 0, UseBoth, QN_FIELD(HouseOrb, toInt)},
        {P, "Zodiac", K::Integer, 0, UseBoth, QN_FIELD(Zodiac, toInt)},
        {P, "HouseType", K::Integer, 0, UseBoth, QN_FIELD(HouseType, toInt)},
        {P, "PrintLineFactor", K::Integer, 0, UseBoth, QN_FIELD(PrintLineFactor, toInt)},
        {P, "bw", K::Flag, false, UseBoth, QN_FIELD(bw, toBool)},
        {P, "PrintCh", K::Integer, 0, UseBoth, QN_FIELD(PrintCh, toInt)},
        {P, "Header", K::Flag, true, UseBoth, QN_FIELD(Header, toBool)},
        {P, "HouseCentered", K::Flag, false, UseBoth, QN_FIELD(HouseCentered, toBool)},
        {P, "Footer", K::Text, kFooter, UseBoth, QN_FIELD(Footer, toString)},
        {P, "Birthplace", K::Text, QStringLiteral("Paris"), UseBoth, QN_FIELD(Birthplace, toString)},
        {P, "DataBaseDir", K::Text, QString(), UseLoad, QN_FIELD(DataBaseDir, toString)},
        {P, "HtmlTemplate", K::Integer, 1, UseBoth, QN_FIELD(HtmlTemplate, toInt)},
        {P, "Display", K::Integer, 0, UseBoth, QN_FIELD(Display, toInt)},
        {P, "Longitude", K::Float, 0.0, UseBoth, QN_FIELD(Longitude, toDouble)},
        {P, "Latitude", K::Float, 0.0, UseBoth, QN_FIELD(Latitude, toDouble)},
        {P, "Zoom", K::Float, 1.0, UseBoth, QN_FIELD(Zoom, toDouble)},
        {P, "HelpFile", K::Text, QString(), 0, QN_NONE},
        {P, "DocumentRoot", K::Text, QString(), 0, QN_NONE},
        {P, "ChartTable", K::Text, QStringLiteral("charts"), 0, QN_NONE},
        {P, "AnalysisTable", K::Text, QStringLiteral("analysis"), 0, QN_NONE},

        {Font, "Name", K::Text, tFontSpec{}.Name, 0, QN_NONE},
        {Font, "Size", K::Integer, tFontSpec{}.Size, 0, QN_NONE},
        {Font, "CharSet", K::Integer, tFontSpec{}.CharSet, 0, QN_NONE},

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

const tSettingDef& Find(const char* section, const char* name)
{
    for (const tSettingDef& def : All())
        if (std::strcmp(def.Section, section) == 0 && std::strcmp(def.Name, name) == 0)
            return def;
    qFatal("settings value %s/%s is not declared", section, name);
}

QVariant Read(const tRegistryIni& registry, const tSettingDef& def)
{
    const QString section = QString::fromLatin1(def.Section);
    const QString name = QString::fromLatin1(def.Name);
    switch (def.Kind) {
    case tSettingKind::Integer:
        return registry.ReadInteger(section, name, def.Default.toInt());
    case tSettingKind::Flag:
        return registry.ReadBool(section, name, def.Default.toBool());
    case tSettingKind::Float:
        return registry.ReadFloat(section, name, def.Default.toDouble());
    case tSettingKind::Text:
        break;
    }
    return registry.ReadString(section, name, def.Default.toString());
}

void Write(tRegistryIni& registry, const tSettingDef& def, const QVariant& value)
{
    const QString section = QString::fromLatin1(def.Section);
    const QString name = QString::fromLatin1(def.Name);
    switch (def.Kind) {
    case tSettingKind::Integer:
        registry.WriteInteger(section, name, value.toInt());
        return;
    case tSettingKind::Flag:
        registry.WriteBool(section, name, value.toBool());
        return;
    case tSettingKind::Float:
        registry.WriteFloat(section, name, value.toDouble(), FloatDecimals);
        return;
    case tSettingKind::Text:
        registry.WriteString(section, name, value.toString());
        return;
    }
}

}  // namespace SettingsTable
