#pragma once

#include <QVariant>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

class TPCOptions;
class tRegistryIni;

/// How a stored value is typed.
enum class tSettingKind { Text, Integer, Flag, Float };

/// When the settings object reads or writes a value on its own; values with
/// neither are read and written by their accessors (document root, font,
/// section lists ...).
enum tSettingUse : unsigned { UseLoad = 1u, UseSave = 2u, UseBoth = UseLoad | UseSave };

/// The values a number of the settings may take, both ends included.
struct tSettingRange {
    double Min = -std::numeric_limits<double>::max();
    double Max = std::numeric_limits<double>::max();
    /// False for NaN and the infinities as well.
    bool Contains(double value) const { return value >= Min && value <= Max; }
};

/// One value of the settings store: where it lives, its type, its default
/// when absent, for values kept in a field of the settings object how to
/// move it between the field and the store, and for numbers their range.
struct tSettingDef {
    const char* Section;
    const char* Name;
    tSettingKind Kind;
    QVariant Default;
    unsigned Use;
    void (*Store)(TPCOptions&, const QVariant&);  // null: no field
    QVariant (*Fetch)(const TPCOptions&);         // null: no field
    tSettingRange Range = {};
};

/// The one declaration of every value the settings keep under the key
/// "Software\Quintara8"; the loader, the saver and every accessor read it.
namespace SettingsTable {

inline constexpr const char* Parameters = "Parameters";
inline constexpr const char* Language = "Language";
inline constexpr const char* LanguageNames = "LanguageNames";
inline constexpr const char* Font = "Font";
inline constexpr const char* Display = "Display";
inline constexpr const char* AnalysisSection = "AnalysisSection";

/// Decimals of every stored double (packed D.MM needs two).
inline constexpr int FloatDecimals = 2;

const std::vector<tSettingDef>& All();
/// The entry of section/name; aborts on a name the table does not declare,
/// which is a programming error.
const tSettingDef& Find(const char* section, const char* name);

/// The stored value when there is one the program can use: a number must
/// read as one (finite) and lie in the entry's range. Otherwise none.
std::optional<QVariant> Stored(const tRegistryIni& registry, const tSettingDef& def);
/// The stored value, or the entry's default when absent or unusable.
QVariant Read(const tRegistryIni& registry, const tSettingDef& def);
/// Writes the value; a number outside the entry's range is written as the
/// default, so the store never keeps a value that would read as another.
void Write(tRegistryIni& registry, const tSettingDef& def, const QVariant& value);

}  // namespace SettingsTable
