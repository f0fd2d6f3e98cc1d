/*
 * Keeps the display records and simple settings in memory and reports changes to the aspect
 * settings. The records sit in two lists, points found by NUM and styles found by position, which
 * are read from the database on first use and emptied when the language or the database changes.
 * Record setters write to memory and then call aspectSettingsChanged, which runs one hook shared
 * by every TOptions object, at once or when the outermost tAspectBatch ends. References to listed
 * records last only until their list is emptied.
 */
#include "engine/settings/Options.h"

#include "engine/settings/OptionsLanguage.h"

namespace {

// Used in place of a null pointer, so that database_ can be dereferenced without a test.
tNullOptionsDatabase& nullDatabase()
{
    static tNullOptionsDatabase database;
    return database;
}

// Static inside the function, so the hook is constructed before its first use, even if that
// happens during start-up.
tAspectSettingsHook& aspectSettingsHook()
{
    static tAspectSettingsHook hook;
    return hook;
}

// Style positions of the points table: the record of row NUM -p sits at p.
constexpr int32_t kBasePosition = 1;
constexpr int32_t kTextPosition = 2;
constexpr int32_t kBackgroundPosition = 3;
// The offsets go with numbers counted from 1. With 0, PrevisionItem would return position 3, the
// background record, and SkyItem position 41, which is the Wheel4 record.
constexpr int32_t kPrevisionOffset = 3;
constexpr int32_t kBarOffset = 6;
constexpr int32_t kAspectOffset = 10;
constexpr int32_t kValueOffset = 31;
constexpr int32_t kTextFontPosition = 40;
constexpr int32_t kWheel4Position = 41;
constexpr int32_t kSkyOffset = 41;

constexpr int32_t kAspectKinds = 21;

// Orbs written by ResetDefaults, by aspect kind 1..5; kinds 6..21 take the
// last column. A point's orb is a factor in tenths, so 10 leaves the
// aspect's orb as it is.
struct tDefaultOrbs {
    int32_t aspect[5];
    int32_t minor;
};
constexpr tDefaultOrbs kNatalOrbs{{10, 4, 6, 8, 9}, 2};
constexpr tDefaultOrbs kCompareOrbs{{5, 2, 3, 4, 4}, 1};
constexpr tDefaultOrbs kTransitOrbs{{3, 1, 1, 2, 2}, 1};
constexpr int32_t kPointFactor = 10;

}  // namespace

TOptions::TOptions(tLanguage* language, tOptionsDatabase* database)
    : language_(language), database_(database ? database : &nullDatabase())
{
    GetFont();
    // A derived class loads its own values once it is complete; a bare
    // TOptions has nothing to load.
    TOptions::Load(QStringLiteral("global"));
}

TOptions::~TOptions() = default;

void TOptions::SetDatabase(tOptionsDatabase* database)
{
    database_ = database ? database : &nullDatabase();
    // The new module may not be open yet: the records are read (and the hook
    // runs) when it is loaded.
    clearLists();
}

void TOptions::SetAspectSettingsHook(tAspectSettingsHook hook) { aspectSettingsHook() = std::move(hook); }

void TOptions::aspectSettingsChanged()
{
    // While a batch is open the change is only noted, so that many changes lead to one run of the
    // hook.
    if (aspectHold_ > 0) {
        aspectPending_ = true;
        return;
    }
    aspectPending_ = false;
    if (!aspectSettingsHook())
        return;
    // After ClearItems the list is empty, so it is read again here; when the database still gives
    // no styles, the hook is skipped.
    fillStyleItems();
    if (styleItems_.empty())
        return;
    aspectSettingsHook()(*this);
}

TOptions::tAspectBatch::~tAspectBatch()
{
    // With nested batches only the last one to end brings the count to 0 and runs the hook.
    if (--options_.aspectHold_ == 0 && options_.aspectPending_)
        options_.aspectSettingsChanged();
}

const tOptionItem& TOptions::DefaultItem()
{
    static const tOptionItem item;
    return item;
}

// --- virtual operations -----------------------------------------------------

int32_t TOptions::AnalysisSection(int32_t module) const
{
    switch (module) {
    case 1: case 2: case 4: case 6: case 8: case 10:
        return 1;
    case 3:
        return 2;
    default:
        return 0;
    }
}

void TOptions::SetAnalysisSection(int32_t, int32_t) {}
QString TOptions::GetAnalysisTable() { return FAnalysisTable; }
void TOptions::SetAnalysisTable(const QString& name) { FAnalysisTable = name; }
QString TOptions::GetChartTable() { return FChartTable; }
void TOptions::SetChartTable(const QString& name) { FChartTable = name; }
QString TOptions::GetDocumentRoot() { return FDocumentRoot; }
void TOptions::SetDocumentRoot(const QString& path) { FDocumentRoot = path; }
void TOptions::SetFont(const tFontSpec&) {}
const tFontSpec& TOptions::GetFont() { return Font; }
void TOptions::SaveMargins(const tPageMargins&) {}
int32_t TOptions::DateFormat() const { return FDateFormat; }
int32_t TOptions::TimeFormat() const { return FTimeFormat; }
int32_t TOptions::MeasureUnit() const { return FMeasureUnit; }

// A point other than 0 takes precedence and aspect is then ignored; with point 0, aspect 5 means
// position 15. Null means there is no such record. The pointer goes stale when its list is
// cleared, so it must be used at once.
tOptionItem* TOptions::editableRecord(int32_t point, int32_t aspect)
{
    if (point != 0) {
        fillBodyItems();
        for (tOptionItem& item : bodyItems_)
            if (item.NUM == point)
                return &item;
        return nullptr;
    }
    fillStyleItems();
    const int32_t position = aspect + kAspectOffset;
    if (position < 0 || position >= static_cast<int32_t>(styleItems_.size()))
        return nullptr;
    return &styleItems_[static_cast<std::size_t>(position)];
}

template <typename T>
void TOptions::setRecordField(int32_t point, int32_t aspect, T tOptionItem::*field, T value)
{
    if (tOptionItem* item = editableRecord(point, aspect)) {
        item->*field = value;
        // Called after the write so that the hook reads the new value. It may refill the lists, so
        // item must not be used after it.
        aspectSettingsChanged();
    }
}

void TOptions::SetAspectVisible(int32_t aspect, bool visible)
{
    setRecordField(0, aspect, &tOptionItem::VISIBLE, visible);
}

void TOptions::SetOrb(int32_t point, int32_t aspect, int32_t value)
{
    setRecordField(point, aspect, &tOptionItem::ORB, value);
}

void TOptions::SetCompareOrb(int32_t point, int32_t aspect, int32_t value)
{
    setRecordField(point, aspect, &tOptionItem::COMPAREORB, value);
}

void TOptions::SetTransitOrb(int32_t point, int32_t aspect, int32_t value)
{
    setRecordField(point, aspect, &tOptionItem::TRANSITORB, value);
}

void TOptions::ReloadItemsIfLanguageChanged()
{
    if (!language_ || !OptionsLanguage::Changed(*language_))
        return;
    // ClearItems would not do here: with a hook set it would come back through fillStyleItems
    // before the language change is marked as handled, and recurse without end.
    clearLists();
    OptionsLanguage::ClearChanged(*language_);
}

void TOptions::ResetDefaults()
{
    // Declared first so that it lives until the last setter has run; the hook then runs once
    // instead of after each write.
    const tAspectBatch batch(*this);
    SetAspectVisible(1, true);
    SetAspectVisible(5, true);

    const auto resetOrbs = [this](const tDefaultOrbs& orbs, bool withMidheaven,
                                  void (TOptions::*set)(int32_t, int32_t, int32_t)) {
        for (int32_t point = 1; point <= 13; ++point)
            (this->*set)(point, 0, kPointFactor);
        if (withMidheaven)
            (this->*set)(22, 0, kPointFactor);
        // Aspect 3 takes orbs.aspect[2], which is 6 in the natal set; aspect 7 takes the minor
        // orb, 2.
        for (int32_t aspect = 1; aspect <= kAspectKinds; ++aspect)
            (this->*set)(0, aspect, aspect <= 5 ? orbs.aspect[aspect - 1] : orbs.minor);
    };
    resetOrbs(kNatalOrbs, true, &TOptions::SetOrb);
    resetOrbs(kCompareOrbs, true, &TOptions::SetCompareOrb);
    resetOrbs(kTransitOrbs, false, &TOptions::SetTransitOrb);
}

void TOptions::Load(const QString&) {}
void TOptions::Save() {}
void TOptions::ChangeForRun(const std::function<void(TOptions&)>& change)
{
    // The change comes first so that ApplyChartSettings copies the new values. Save is not called
    // here.
    change(*this);
    ApplyChartSettings();
}

// --- display records --------------------------------------------------------

void TOptions::fillBodyItems()
{
    ReloadItemsIfLanguageChanged();
    // An empty list counts as not yet read, so a database that returns no records is asked again
    // at each call.
    if (bodyItems_.empty())
        database_->ReadBodyItems(bodyItems_);
}

void TOptions::fillStyleItems()
{
    ReloadItemsIfLanguageChanged();
    if (styleItems_.empty())
        database_->ReadStyleItems(styleItems_);
}

// Runs no hook, unlike ClearItems and ClearStyleItems, which report the change afterwards.
void TOptions::clearLists()
{
    bodyItems_.clear();
    styleItems_.clear();
}

void TOptions::ClearItems()
{
    clearLists();
    aspectSettingsChanged();
}

void TOptions::ClearStyleItems()
{
    styleItems_.clear();
    aspectSettingsChanged();
}

// Searches by NUM, not by position; an unknown id gives the shared default record, whose orbs are
// 0.
const tOptionItem& TOptions::BodyItem(int32_t id)
{
    fillBodyItems();
    for (const tOptionItem& item : bodyItems_)
        if (item.NUM == id)
            return item;
    return DefaultItem();
}

const tOptionItem& TOptions::stylePosition(int32_t position)
{
    fillStyleItems();
    if (position < 0 || position >= static_cast<int32_t>(styleItems_.size()))
        return DefaultItem();
    return styleItems_[static_cast<std::size_t>(position)];
}

const tOptionItem& TOptions::AspectItem(int32_t n) { return stylePosition(n + kAspectOffset); }

const tOptionItem& TOptions::SignItem(int32_t n)
{
    fillStyleItems();
    if (styleItems_.empty())
        return DefaultItem();
    // One record serves every sign: each call overwrites its names, so a caller must use or copy
    // them before asking for the next sign. Sign 3 takes texts 3 and 63.
    tOptionItem& item = styleItems_.front();
    item.NAME = languageText(n);
    item.SHORTNAME = languageText(n + 60);
    return item;
}

const tOptionItem& TOptions::BaseItem() { return stylePosition(kBasePosition); }
const tOptionItem& TOptions::TextItem() { return stylePosition(kTextPosition); }
const tOptionItem& TOptions::BackgroundItem() { return stylePosition(kBackgroundPosition); }
const tOptionItem& TOptions::PrevisionItem(int32_t n) { return stylePosition(n + kPrevisionOffset); }
const tOptionItem& TOptions::BarItem(int32_t n) { return stylePosition(n + kBarOffset); }
const tOptionItem& TOptions::ValueItem(int32_t n) { return stylePosition(n + kValueOffset); }
const tOptionItem& TOptions::SkyItem(int32_t n) { return stylePosition(n + kSkyOffset); }
const tOptionItem& TOptions::TextFontItem() { return stylePosition(kTextFontPosition); }
const tOptionItem& TOptions::Wheel4Item() { return stylePosition(kWheel4Position); }

// An aspect without a record counts as visible, because the default record has VISIBLE set.
bool TOptions::AspectVisible(int32_t n) { return AspectItem(n).VISIBLE; }

const QStringList& TOptions::BodyNames()
{
    // Filled afresh on every call: appending to what an earlier call left
    // would list every name twice.
    fillBodyItems();
    bodyNames_.clear();
    for (const tOptionItem& item : bodyItems_)
        bodyNames_.append(item.NAME);
    return bodyNames_;
}

const tOptionItemList& TOptions::BodyItems()
{
    fillBodyItems();
    return bodyItems_;
}

// --- orbs -------------------------------------------------------------------

int32_t TOptions::orbOf(tOrbKind kind, int32_t point, int32_t aspect)
{
    const auto value = [kind](const tOptionItem& item) {
        switch (kind) {
        case tOrbKind::Compare: return item.COMPAREORB;
        case tOrbKind::Transit: return item.TRANSITORB;
        case tOrbKind::Natal: break;
        }
        return item.ORB;
    };
    // With aspect 0 the result is the point's factor in tenths, not an orb in degrees.
    if (aspect == 0)
        return value(BodyItem(point));
    const int32_t aspectOrb = value(AspectItem(aspect));
    if (point == 0)
        return aspectOrb;
    // The factor is in tenths and the division drops the remainder: an aspect orb of 8 and a
    // factor of 12 give 96 / 10 = 9. A point without a record has factor 0, so its orb is 0.
    return aspectOrb * value(BodyItem(point)) / 10;
}

int32_t TOptions::GetOrb(int32_t point, int32_t aspect)
{
    return orbOf(tOrbKind::Natal, point, aspect);
}

int32_t TOptions::GetCompareOrb(int32_t point, int32_t aspect)
{
    return orbOf(tOrbKind::Compare, point, aspect);
}

int32_t TOptions::GetTransitOrb(int32_t point, int32_t aspect)
{
    return orbOf(tOrbKind::Transit, point, aspect);
}

QString TOptions::languageText(int32_t n) const { return OptionsLanguage::Text(language_, n); }
