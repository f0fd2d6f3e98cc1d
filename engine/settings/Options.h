#pragma once

#include "engine/settings/OptionItem.h"
#include "engine/settings/OptionsDatabase.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class tLanguage;
class TOptions;

/// Runs whenever the orbs or the visible aspect kinds of a settings object
/// may have changed: after a setter changed a record, once after a reset to
/// the defaults, after the records were loaded, and after the records were
/// dropped to be read again. The techniques layer installs one to keep its
/// program-wide aspect settings in step (the settings cannot see that layer).
using tAspectSettingsHook = std::function<void(TOptions&)>;

/// The text windows' font as the settings keep it; the GUI turns it into a
/// real font. Size in points; CharSet is the stored character-set number
/// (0 the default set).
struct tFontSpec {
    QString Name = QStringLiteral("Liberation Serif");  // free metric twin of a Times face
    int32_t Size = 11;
    int32_t CharSet = 0;

    bool operator==(const tFontSpec&) const = default;
};

/// Page margins of printed reports, measured from the paper's edges in the
/// unit of the report's rich edit (hundredths of a millimetre by default, so
/// 1500 is 15 mm).
struct tPageMargins {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    bool operator==(const tPageMargins&) const = default;
};

/// The in-memory settings model: national formats, page layout, folders and
/// table names, display flags, chart defaults, the default place, and the
/// display records of every chart point and drawing style with the orbs of
/// the aspect searches. A bare TOptions keeps nothing: its storage
/// operations are empty and TPCOptions overrides them. The display records
/// are read from the points table through the attached tOptionsDatabase the
/// first time an accessor needs them.
///
/// Angles: Longitude and Latitude packed D.MM (west and north positive);
/// zone offsets in decimal hours (universal minus local time).
class TOptions {
public:
    /// Neither pointer is owned; a null language means the built-in English
    /// texts and no language changes, a null database the null stand-in.
    explicit TOptions(tLanguage* language = nullptr, tOptionsDatabase* database = nullptr);
    virtual ~TOptions();
    TOptions(const TOptions&) = delete;
    TOptions& operator=(const TOptions&) = delete;

    /// Where the wheels start until a user chooses otherwise: the Ascendant
    /// at 9 o'clock. The settings store answers with it as well when it
    /// holds no choice, so the program, its page images and the tools draw
    /// one chart alike.
    static constexpr int32_t DefaultStartGraphic = 1;

    // --- fields, public as every layer reads them directly -------------------
    tFontSpec Font;
    tPageMargins Margins;
    QString FDocumentRoot = QStringLiteral("/documents/quintara/");
    QString FChartTable;
    QString FAnalysisTable = QStringLiteral("analysis");
    QString Birthplace;
    int32_t FDateFormat = -1;   // -1: take the regional setting
    int32_t FTimeFormat = -1;
    int32_t FMeasureUnit = -1;
    double ZoneOffset = -256;   // system zone, decimal hours UT - local
    bool ShowSymbol = true;
    bool ShowDegree = false;
    bool Toolbar = false;
    bool Formatbar = false;
    bool Graphicbar = false;
    bool Statusbar = false;
    bool Header = false;
    bool HouseCentered = false;
    bool transparent = false;   // set by the web requests' "transparent" parameter
    QString Footer;
    double Longitude = 0;       // default place, packed D.MM, west positive
    double Latitude = 0;        // packed D.MM, north positive
    int32_t StartGraphic = DefaultStartGraphic;  // wheel start: 0 Aries, 1 Ascendant, 2 node
    int32_t Country = 0;
    int32_t State = 0;
    int32_t PrintLineFactor = 0;
    int32_t AspectTypes = 3;
    int32_t HouseOrb = 0;       // whole degrees a house zone begins before its cusp
    int32_t Zodiac = 0;
    int32_t HouseType = 0;
    int32_t Display = 0;        // 0 text windows, 1 browser windows
    double Zoom = 0;
    int32_t DefaultGraphic = 0;
    int32_t HtmlTemplate = 1;
    QString DataBaseDir = QStringLiteral("/documents/quintara/dbfiles/");
    QString DatabaseUser;
    QString DatabaseHost = QStringLiteral("localhost");
    QString DatabasePassword;
    double WebDouble = -256;    // read by the web pages; the settings never write it

    // --- virtual operations ---------------------------------------------------
    /// Texts section of a technique module (0 birth chart ... 13).
    virtual int32_t AnalysisSection(int32_t module) const;
    virtual void SetAnalysisSection(int32_t module, int32_t section);
    virtual QString GetAnalysisTable();
    virtual void SetAnalysisTable(const QString& name);
    virtual QString GetChartTable();
    virtual void SetChartTable(const QString& name);
    virtual QString GetDocumentRoot();
    virtual void SetDocumentRoot(const QString& path);
    virtual void SetFont(const tFontSpec& font);
    virtual const tFontSpec& GetFont();
    virtual void SaveMargins(const tPageMargins& margins);
    virtual int32_t DateFormat() const;
    virtual int32_t TimeFormat() const;
    virtual int32_t MeasureUnit() const;
    virtual void SetAspectVisible(int32_t aspect, bool visible);
    /// point 0 changes the aspect's record, any other point the point's.
    virtual void SetOrb(int32_t point, int32_t aspect, int32_t value);
    virtual void SetCompareOrb(int32_t point, int32_t aspect, int32_t value);
    virtual void SetTransitOrb(int32_t point, int32_t aspect, int32_t value);
    /// Empties both item lists when the language object reports a change,
    /// so that record names follow the language, and clears the flag.
    virtual void ReloadItemsIfLanguageChanged();
    /// Writes the default aspect visibility and orbs through the setters.
    virtual void ResetDefaults();
    virtual void Load(const QString& section);
    virtual void Save();
    /// Runs a change of settings that a web request or a page asks for.
    /// Such a change holds for this run only and is never stored; a bare
    /// settings object stores nothing, so here it runs the change and hands
    /// the chart model its values (ApplyChartSettings).
    virtual void ChangeForRun(const std::function<void(TOptions&)>& change);

    // --- display records ------------------------------------------------------
    /// The record of point id; the default record when none.
    const tOptionItem& BodyItem(int32_t id);
    /// Aspect kind n (1..21): style row -(n + 10).
    const tOptionItem& AspectItem(int32_t n);
    /// Sign n: the signs style with NAME and SHORTNAME of sign n.
    const tOptionItem& SignItem(int32_t n);
    const tOptionItem& BaseItem();
    const tOptionItem& TextItem();
    const tOptionItem& BackgroundItem();
    const tOptionItem& PrevisionItem(int32_t n);  // 1 positive, 2 negative, 3 sum
    const tOptionItem& BarItem(int32_t n);        // 1..4
    const tOptionItem& ValueItem(int32_t n);      // life domains 1..8
    const tOptionItem& SkyItem(int32_t n);        // 1 upward
    const tOptionItem& TextFontItem();
    const tOptionItem& Wheel4Item();
    bool AspectVisible(int32_t n);
    /// The NAME of every body record, in NUM order.
    const QStringList& BodyNames();
    /// Every body record (NUM 1 and up), in NUM order.
    const tOptionItemList& BodyItems();

    /// Orbs as integers: (point, 0) the point's factor in tenths, (0, aspect)
    /// the aspect's degrees, (point, aspect) aspect x point div 10.
    int32_t GetOrb(int32_t point, int32_t aspect);
    int32_t GetCompareOrb(int32_t point, int32_t aspect);
    int32_t GetTransitOrb(int32_t point, int32_t aspect);

    /// Empties the item lists; they are read again on next use (the dialogs
    /// that edit the points table call these when they close). The aspect
    /// settings hook then runs, so it reads the edited orbs.
    void ClearItems();
    void ClearStyleItems();

    /// Installs the hook every settings object calls (empty: none).
    static void SetAspectSettingsHook(tAspectSettingsHook hook);

    /// The record every request for a missing record answers with.
    static const tOptionItem& DefaultItem();

    tLanguage* Language() const { return language_; }
    /// Attaches another text object (not owned), or none. The program frees
    /// its text object before it saves and frees the settings, so it detaches
    /// it here first; the language number is already stored by the text
    /// object itself whenever it changes.
    void SetLanguageObject(tLanguage* language) { language_ = language; }
    tOptionsDatabase& Database() const { return *database_; }
    /// Attaches the data module (not owned); null returns to the stand-in.
    void SetDatabase(tOptionsDatabase* database);

    /// Copies the values the chart model reads (aspect families, house zones,
    /// short date format) into its settings hook, the one record that house
    /// placements and the reports that state the house orb both read. Runs
    /// on every load and save of the stored settings and after a change for
    /// the run; call it after any other change of those fields.
    void ApplyChartSettings() const;

protected:
    enum class tOrbKind { Natal, Compare, Transit };
    int32_t orbOf(tOrbKind kind, int32_t point, int32_t aspect);
    /// The record a setter changes: an existing body or aspect record, or
    /// null when there is none (the shared default record is never changed).
    tOptionItem* editableRecord(int32_t point, int32_t aspect);
    /// Runs the aspect settings hook, unless a batch holds it back (then it
    /// runs once when the batch ends). Without aspect records (no points
    /// table) it does not run: there is nothing to take.
    void aspectSettingsChanged();
    /// Sets one field of the editable record of (point, aspect) and runs the
    /// aspect settings hook; does nothing when there is no such record.
    template <typename T>
    void setRecordField(int32_t point, int32_t aspect, T tOptionItem::*field, T value);
    /// Holds the hook back while alive; it runs once at the end if needed.
    class tAspectBatch {
    public:
        explicit tAspectBatch(TOptions& options) : options_(options) { ++options_.aspectHold_; }
        ~tAspectBatch();
        tAspectBatch(const tAspectBatch&) = delete;
        tAspectBatch& operator=(const tAspectBatch&) = delete;

    private:
        TOptions& options_;
    };

private:
    const tOptionItem& stylePosition(int32_t position);
    void fillBodyItems();
    void fillStyleItems();
    void clearLists();
    QString languageText(int32_t n) const;

    tLanguage* language_;
    tOptionsDatabase* database_;
    tOptionItemList bodyItems_;
    tOptionItemList styleItems_;
    QStringList bodyNames_;
    int aspectHold_ = 0;
    bool aspectPending_ = false;
};
