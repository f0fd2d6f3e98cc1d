#pragma once

#include "engine/data/IBDatabase.h"
#include "engine/data/IBQuery2.h"
#include "engine/data/IBTable2.h"
#include "engine/settings/OptionsDatabase.h"
#include "engine/techniques/Values.h"
#include "engine/texts/PointNameTable.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <random>

class tChart;
class tLanguage;
class TOptions;

/// The data module: the three Firebird databases of the program
/// ("astro.adb": places, zone tables, points and styles, stars, scores;
/// "charts.adb": chart files; "analysis.adb": interpretation texts), one
/// transaction per table or statement, every table and query the dialogs
/// bind to, and the operations that turn rows into engine objects: display
/// records and chart points from PLANETS, country names, the time-zone
/// lookup, chart files, text and score lookups. It is the row source of the
/// chart values (tValueSource over VAL) and the table the text object writes
/// the point and star names into (tPointNameTable over PLANETS and STARS).
///
/// One instance (`Data`) lives for the whole run; everything runs on the GUI
/// thread. Nothing here shows a message: failures are returned, with a text
/// that names the database file and the cause in LastError().
///
/// Environment: Firebird 3 embedded (libfbclient2 and
/// firebird3.0-server-core) through Qt's QIBASE driver; the files are plain
/// paths, user SYSDBA, password ignored. The process needs write access to
/// the database files and to Firebird's lock folder (/tmp/firebird unless
/// FIREBIRD_LOCK names another), and a database file can be open in one
/// process at a time.
class TData : public QObject,
              public tOptionsDatabase,
              public tValueSource,
              public tPointNameTable {
    Q_OBJECT
public:
    explicit TData(QObject* parent = nullptr);
    ~TData() override;

    /// Gives the module the settings object whose chart and texts table
    /// names it follows (not owned; null: "CHARTS" and "analysis").
    void SetOptions(TOptions* options) { options_ = options; }
    const QString& LastError() const { return error_; }

    // --- connections (tOptionsDatabase) --------------------------------------
    bool OpenDatabases(const QString& dataBaseDir, QString& error) override;
    void ReadBodyItems(tOptionItemList& items) override;
    void ReadStyleItems(tOptionItemList& items) override;
    bool WritePointValue(int num, tPointColumn column, int value) override;
    /// Makes new charts read their points from PLANETS (OpenDatabases does
    /// it); a points table without point rows, or one that cannot be read,
    /// gives the built-in rows. The built-in rows return when the module goes.
    void InstallPointRowSource();

    // --- point and star names (tPointNameTable) -------------------------------
    /// NUM, TYP, NAME and SHORTNAME of every PLANETS row in ascending NUM;
    /// false (no rows) when the table cannot be read.
    bool ReadPointRows(QList<tRow>& rows, QString& error) override;
    /// Posts TYP, NAME and SHORTNAME of each row (located by NUM) in one
    /// transaction; rows no NUM matches are skipped. An empty NAME or
    /// SHORTNAME keeps the stored one: a language that has no name for a
    /// point must not blank the table. On a failure (a name longer than its
    /// column, a character the column's set lacks) nothing is kept and the
    /// error names the row and the cause.
    bool WritePointRows(const QList<tRow>& rows, QString& error) override;
    /// The NUM of every STARS row, in ascending NUM.
    bool StarNumbers(QList<std::int32_t>& numbers, QString& error) override;
    /// Gives every STARS row of that NUM the name (an empty name changes
    /// nothing) and commits.
    bool WriteStarName(std::int32_t num, const QString& name, QString& error) override;

    // --- language and formats ------------------------------------------------
    /// The Firebird collation of a language id ("FR_FR" for 33), empty when
    /// the language has none.
    static QString CollationOf(int languageId);
    /// Sets the collation of the locality query, the country, state and
    /// chart tables and the display labels of their fields from text(n);
    /// the module's messages take their words from text(n) too, until the
    /// next call (text must stay valid that long; empty: the built-in
    /// English texts).
    void SetLanguage(int languageId, const std::function<QString(int)>& text);
    void SetLanguage(tLanguage& language);
    /// Display format (a Qt date format) of the DT fields of the zone tables
    /// and the chart table.
    void SetDateFormat(const QString& format);

    // --- lookups -------------------------------------------------------------
    /// The name of a country in a language: (code, language), else
    /// (code, 0), else (code, 1), else the first row of that code; empty
    /// when no row has that code.
    bool GetCountryName(int code, int language, QString& name);
    /// Fills the chart's zone from its country, state, local date and hour
    /// (the new chart dialog's "auto" zone); true when the zone is sure.
    /// Database errors: false, with LastError set.
    bool GetTimeAdjust(tChart& chart);
    /// Gives the chart the local date and time (to the minute) of moment at
    /// its place: the moment's universal time less the zone the lookup
    /// finds there and then (the machine's own zone plays no part), and
    /// that zone. True when the zone is sure; database errors: false, with
    /// LastError set.
    bool SetLocalMoment(tChart& chart, const QDateTime& moment);
    /// Puts CityQuery on the locality a user typing text means, among those
    /// whose name begins with it in any letter case (within the query's
    /// country filter while it is on): a name equal to text before a longer
    /// one, then one of preferredCountry (the default place's), then the
    /// larger place where the atlas gives populations, then by name. The
    /// query then holds the localities that begin with that name. False
    /// when none begins with text, or on a failure (LastError set).
    bool LocateCity(const QString& text, int preferredCountry);
    /// The interpretation-text statement: true when it gave a row.
    bool OpenAnaSQL(const QString& sql, const QVariantList& params = {});
    QString GetAnaText();
    bool OpenValueSQL(int section, int typ, int planet1, int planet2, int aspect);
    void GetValueRow(std::array<int, 8>& counters);
    /// The VAL row of these keys into row (tValueSource); a database error
    /// reads as a missing row and leaves its message in LastError().
    bool QueryValue(std::int32_t section, std::int32_t typ, std::int32_t planet1,
                    std::int32_t planet2, std::int32_t aspect, tValueRec& row) override;
    /// Why the last VAL look-up could not be run; empty when it ran.
    QString ReadError() const override { return ValueSQL.LastError(); }

    // --- chart files ---------------------------------------------------------
    /// A chart-file name is a plain identifier (letters, digits, "_", "$",
    /// a letter first, at most 31 characters).
    static bool IsValidChartFileName(const QString& name);
    QStringList ChartFileNames();
    bool ChartFileExists(const QString& name);
    /// Creates the chart file from the template when no table of that name
    /// exists (any letter case), then makes it the one in use.
    bool CreateChartFile(const QString& name, QString& error);
    /// Drops a chart file; "CHARTS" in any letter case is never dropped.
    /// The file in use becomes the first one left.
    bool DropChartFile(const QString& name, QString& error);
    /// Opens ChartTable; when that fails the default file "CHARTS" is taken.
    bool ProbeChartTable();
    /// The chart file's template with $$$ standing for the table name.
    static QString ChartTemplate();
    QString ChartTableName() const;
    void LoadChart(tChart& chart);
    /// Writes the chart into the current row (see the chart file storage);
    /// a chart whose texts the file cannot hold (CheckChartTexts) is refused
    /// first, with the row left as it was.
    bool SaveChart(tChart& chart);
    /// Whether the chart's texts fit the chart file, whose text columns hold
    /// ISO 8859-1 only: false, with a message in the program's language
    /// that names the first field with other characters (name, first name,
    /// comment, reference, place) and those characters. Reads and writes
    /// nothing. ChartTable's own field check refuses such characters in any
    /// text column a row is posted with, in the same words.
    bool CheckChartTexts(const tChart& chart, QString& message) const;
    QString LoadChartText();
    bool SaveChartText(const QString& text);

    // --- web mode: no work to do here --------------------------------------
    void LoadCity(const QString& city, tChart& chart);
    void FindCities(QStringList& list, const QString& prefix);
    bool LoadMemberChart(tChart& chart);
    bool SaveMemberChart(tChart& chart);

    // --- components ------------------------------------------------------------
    tIBDatabase AstroDatabase{QStringLiteral("AstroDatabase"), QStringLiteral("ISO8859_1")};
    tIBDatabase AnaDatabase{QStringLiteral("AnaDatabase"), QString()};
    tIBDatabase ChartDatabase{QStringLiteral("ChartDatabase"), QStringLiteral("ISO8859_1")};

    tIBTransaction* CityTrans;
    tIBTransaction* CountryTrans;
    tIBTransaction* StateTrans;
    tIBTransaction* StarTrans;
    tIBTransaction* PlanetTrans;
    tIBTransaction* Time1Trans;
    tIBTransaction* Time2Trans;
    tIBTransaction* ValueTrans;
    tIBTransaction* AnaTrans;
    tIBTransaction* ChartTrans;

    TIBTable2 CountryTable;
    TIBTable2 StateTable;
    TIBTable2 StarTable;
    TIBTable2 PlanetTable;
    TIBTable2 Time1Table;
    TIBTable2 Time2Table;
    TIBTable2 ValueTable;
    tIBQuery2 CityQuery;
    tIBQuery2 ValueSQL;
    tIBQuery2 CountrySQL;
    TIBTable2 AnaTable;
    tIBQuery2 AnaQuery;
    tIBQuery2 AnaSQL;
    TIBTable2 ChartTable;

private:
    bool fail(const QString& message);
    QString analysisTableName() const;
    bool readPlanetRows();
    int32_t drawFreeId();

    void setChartTableName(const QString& name);
    /// Text n of the program's language (see SetLanguage).
    QString text(int n) const;
    /// The label of a chart table column in the program's language.
    QString chartLabel(const QString& field) const;
    /// The refusals of a text its file cannot hold: text numbers of the
    /// chart file's and of astro.adb's ("%1 \"%2\" has characters ...").
    static constexpr int kChartFileRefusal = 489;
    static constexpr int kAtlasRefusal = 490;
    /// Refuses a value of the text column named label that holds characters
    /// beyond ISO 8859-1, with the refusal text given.
    bool checkLatin1Text(int refusal, const QString& label, const QString& value, QString& message) const;

    TOptions* options_ = nullptr;
    QString chartTable_ = QStringLiteral("CHARTS");  // used without a settings object
    std::function<QString(int)> text_;
    QString error_;
    std::mt19937 random_;
    bool pointSourceInstalled_ = false;
};

/// The program's one data module; set by the program block before the main
/// form is created (null until then and in tests that make their own).
extern TData* Data;
