#pragma once

#include "engine/settings/Options.h"
#include "platform/core/RegionalSettings.h"
#include "platform/core/RegistryIni.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

/// A place picked by the user as the default place. Latitude and longitude
/// packed D.MM (north and west positive). The state goes with the country:
/// the zone look-up of a chart at the default place needs both.
struct tPlaceChoice {
    QString City;
    int32_t Country = 0;
    int32_t State = 0;
    double Latitude = 0;
    double Longitude = 0;
};

/// Shows the locality chooser and fills the choice; false when cancelled.
using tBirthplaceChooser = std::function<bool(tPlaceChoice&)>;

/// The program's one settings object: a TOptions that keeps its values in
/// the per-user settings store under "Software\Quintara8" (see
/// SettingsTable for every value and its default), points the data module
/// at the database files, chooses the language at start-up, names the help
/// file, keeps the section lists of the text windows and the texts sections
/// of the technique modules, and writes orb and visibility changes into the
/// points table as well.
///
/// Created once by the main form; destroying it saves the settings.
class TPCOptions : public TOptions {
public:
    /// Loads everything at once. Neither language nor database is owned;
    /// regional gives the national defaults (the system's unless a test
    /// hands in another locale).
    TPCOptions(tLanguage* language, tOptionsDatabase* database,
               const tRegionalSettings& regional = tRegionalSettings(),
               const QString& registryKey = DefaultRegistryKey());
    ~TPCOptions() override;

    static QString DefaultRegistryKey() { return QStringLiteral("Software\\Quintara8"); }

    QStringList DisplayList;    // the section list last read or written
    QString RegistryKey;
    int32_t PrintCh = 0;        // the options dialog's print character
    bool bw = false;            // print chart graphics in black and white
    QString ApplicationHelpFile;

    int32_t AnalysisSection(int32_t module) const override;
    void SetAnalysisSection(int32_t module, int32_t section) override;
    QString GetAnalysisTable() override;
    void SetAnalysisTable(const QString& name) override;
    /// The chart table, upper-cased.
    QString GetChartTable() override;
    void SetChartTable(const QString& name) override;
    /// The stored root; when none, the documents folder + "quintara/html/",
    /// which is then stored (empty when there is no documents folder).
    QString GetDocumentRoot() override;
    void SetDocumentRoot(const QString& path) override;
    void SetFont(const tFontSpec& font) override;
    const tFontSpec& GetFont() override;
    void SaveMargins(const tPageMargins& margins) override;
    void SetAspectVisible(int32_t aspect, bool visible) override;
    void SetOrb(int32_t point, int32_t aspect, int32_t value) override;
    void SetCompareOrb(int32_t point, int32_t aspect, int32_t value) override;
    void SetTransitOrb(int32_t point, int32_t aspect, int32_t value) override;
    /// Every "Parameters" value back to its default except the two that
    /// locate the data (DocumentRoot, DataBaseDir); then the default aspect
    /// visibility and orbs, also into the points table.
    void ResetDefaults() override;
    /// Reading the stored values again drops every change made for the run.
    void Load(const QString& section) override;
    void Save() override;
    /// The values the change sets hold for this run: the store keeps the
    /// values it had, Save writes those back, and the analysis and chart
    /// tables and the language are not written at all. A value changed again
    /// later by other means (a dialog) is stored as usual.
    void ChangeForRun(const std::function<void(TOptions&)>& change) override;

    /// Full path of the help file: the program's folder + "help/" + the
    /// stored name, or the language's "xx.html" ("en.html" when absent).
    QString GetHelpFile();
    void SetHelpFile(const QString& path);
    /// The default place name; when empty, asks the chooser (if any) and
    /// takes the chosen place as the default place.
    QString GetBirthplace();
    /// Makes the place the default place (name, country, state, latitude
    /// and longitude); stored by the next Save.
    void SetDefaultPlace(const tPlaceChoice& place);
    void SetBirthplaceChooser(tBirthplaceChooser chooser) { chooser_ = std::move(chooser); }
    /// Section list of a text-window kind (1 compareday, 2 compare2,
    /// 3 transits, 4 return, 5 progression, 6 midpoints, else natal).
    const QStringList& GetDisplayList(int32_t kind);
    void SetDisplayList(int32_t kind, const QStringList& list);

    /// Whether the last Load opened the databases, and why not.
    bool DatabasesOpen() const { return databasesOpen_; }
    const QString& DatabaseError() const { return databaseError_; }

    tRegistryIni& Registry() { return registry_; }
    const tRegionalSettings& Regional() const { return regional_; }

    /// The database folder of a document root: the sibling "dbfiles/" of a
    /// root whose last folder is "html", else root + "dbfiles/".
    static QString DataBaseDirOf(const QString& documentRoot);

private:
    /// A value changed for the run: what the store keeps, and what the run
    /// set (a different value at saving time came from elsewhere).
    struct tRunValue {
        QVariant Stored;
        QVariant Run;
    };
    /// The value Save writes for a key: the stored one while the run's value
    /// stands, else the current one (which then ends the run-only state).
    QVariant valueToSave(const QString& key, const QVariant& current);

    void writePoint(int32_t point, int32_t aspect, tOptionsDatabase::tPointColumn column,
                    int32_t value);
    void applyDefaultPlace();
    void applyNationalDefaults();

    // The default place of a new configuration: Paris, 48 N 52, 2 E 20
    // (packed D.MM, longitude west positive), country code of France.
    static constexpr double kParisLatitudePacked = 48.52;
    static constexpr double kParisLongitudePacked = -2.20;
    static constexpr int32_t kFranceCountry = 33;

    tRegistryIni registry_;
    tRegionalSettings regional_;
    tBirthplaceChooser chooser_;
    bool databasesOpen_ = false;
    QString databaseError_;
    std::map<QString, tRunValue> runValues_;  // by "Section/Name"
    int runDepth_ = 0;                        // inside ChangeForRun
    std::optional<QString> runAnalysisTable_;
    std::optional<QString> runChartTable_;
};

/// The program's one settings object; set by the main form.
extern TPCOptions* Options;

/// The help file of the settings object; empty without one.
QString GetHelpFileName();
