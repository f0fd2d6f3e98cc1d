/*
 * Keeps the settings fields in step with a key-value store and the points table. Load fills the
 * fields through the table of setting definitions, opens the databases and then derives what the
 * store leaves open; Save walks the same table in the other direction. The orb and visibility
 * setters change the record in memory and then its table row. ChangeForRun notes each changed
 * value beside the stored one, and Save writes the stored one back for as long as the field still
 * holds the run's value.
 */
#include "engine/settings/PCOptions.h"

#include "engine/settings/OptionsLanguage.h"
#include "engine/settings/SettingsTable.h"
#include "platform/core/DocumentsFolder.h"
#include "platform/core/SystemTimeZone.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

TPCOptions* Options = nullptr;

namespace {

namespace ST = SettingsTable;

// A font stored with a character set other than the default one is shown in
// the free metric twin of Arial, whatever name is stored.
const QString kCharsetFontName = QStringLiteral("Liberation Sans");

// Kind 0 and any number outside 1 to 6 share the natal list, so the lookup by name has a key for
// every kind.
const char* displayKindName(int32_t kind)
{
    switch (kind) {
    case 1: return "compareday";
    case 2: return "compare2";
    case 3: return "transits";
    case 4: return "return";
    case 5: return "progression";
    case 6: return "midpoints";
    default: return "natal";
    }
}

QString readText(const tRegistryIni& registry, const char* section, const char* name)
{
    return ST::Read(registry, ST::Find(section, name)).toString();
}

void writeValue(tRegistryIni& registry, const char* section, const char* name, const QVariant& value)
{
    ST::Write(registry, ST::Find(section, name), value);
}

// The key of a stored value in the run-only list.
QString keyOf(const tSettingDef& def)
{
    return QString::fromLatin1(def.Section) + QLatin1Char('/') + QString::fromLatin1(def.Name);
}

}  // namespace

// Virtual calls made here reach this class's versions, not those of a class derived from it. The
// help file comes after Load because its default name follows the language Load selects, and
// ZoneOffset is set last so that the system's current offset stands.
TPCOptions::TPCOptions(tLanguage* language, tOptionsDatabase* database,
                       const tRegionalSettings& regional, const QString& registryKey)
    : TOptions(language, database),
      RegistryKey(registryKey),
      registry_(registryKey),
      regional_(regional)
{
    Load(QStringLiteral("global"));
    GetFont();
    ApplicationHelpFile = GetHelpFile();
    ZoneOffset = SystemTimeZone::CurrentOffsetHours();
}

// Save asks the attached language object for its number, so that object must still exist or have
// been detached through SetLanguageObject.
TPCOptions::~TPCOptions()
{
    Save();
    if (Options == this)
        Options = nullptr;
}

QString GetHelpFileName() { return Options ? Options->GetHelpFile() : QString(); }

// --- stored values ------------------------------------------------------------

int32_t TPCOptions::AnalysisSection(int32_t module) const
{
    // -1 stands for nothing stored, because section 0 is a valid answer; any negative number falls
    // back to the built-in section.
    const int32_t section = registry_.ReadInteger(QString::fromLatin1(ST::AnalysisSection),
                                                  QString::number(module), -1);
    return section >= 0 ? section : TOptions::AnalysisSection(module);
}

void TPCOptions::SetAnalysisSection(int32_t module, int32_t section)
{
    registry_.WriteInteger(QString::fromLatin1(ST::AnalysisSection), QString::number(module), section);
}

QString TPCOptions::GetAnalysisTable()
{
    FAnalysisTable = runAnalysisTable_ ? *runAnalysisTable_ : readText(registry_, ST::Parameters, "AnalysisTable");
    return FAnalysisTable;
}

void TPCOptions::SetAnalysisTable(const QString& name)
{
    TOptions::SetAnalysisTable(name);
    // Inside ChangeForRun the name stays in memory and wins over the stored one in
    // GetAnalysisTable. Outside a run the override is dropped, or it would go on hiding the name
    // written below.
    if (runDepth_ > 0) {
        runAnalysisTable_ = name;
        return;
    }
    runAnalysisTable_.reset();
    writeValue(registry_, ST::Parameters, "AnalysisTable", name);
}

QString TPCOptions::GetChartTable()
{
    // Upper case is applied on reading, to a run's name as well as a stored one; the store keeps
    // the spelling it was given.
    FChartTable = (runChartTable_ ? *runChartTable_ : readText(registry_, ST::Parameters, "ChartTable")).toUpper();
    return FChartTable;
}

void TPCOptions::SetChartTable(const QString& name)
{
    TOptions::SetChartTable(name);
    if (runDepth_ > 0) {
        runChartTable_ = name;
        return;
    }
    runChartTable_.reset();
    writeValue(registry_, ST::Parameters, "ChartTable", name);
}

QString TPCOptions::GetDocumentRoot()
{
    QString root = readText(registry_, ST::Parameters, "DocumentRoot");
    // The first call without a stored root derives one and stores it, so later calls find it. With
    // no documents folder the answer is empty, and neither the store nor FDocumentRoot changes.
    if (root.isEmpty()) {
        const QString documents = DocumentsFolder::Personal();
        if (documents.isEmpty())
            return QString();
        root = documents + QStringLiteral("quintara/html/");
        writeValue(registry_, ST::Parameters, "DocumentRoot", root);
    }
    FDocumentRoot = root;
    return root;
}

void TPCOptions::SetDocumentRoot(const QString& path)
{
    TOptions::SetDocumentRoot(path);
    writeValue(registry_, ST::Parameters, "DocumentRoot", path);
}

void TPCOptions::SetFont(const tFontSpec& font)
{
    Font = font;
    writeValue(registry_, ST::Font, "Name", font.Name);
    writeValue(registry_, ST::Font, "Size", font.Size);
    writeValue(registry_, ST::Font, "CharSet", font.CharSet);
}

const tFontSpec& TPCOptions::GetFont()
{
    Font.Name = readText(registry_, ST::Font, "Name");
    Font.Size = ST::Read(registry_, ST::Find(ST::Font, "Size")).toInt();
    Font.CharSet = ST::Read(registry_, ST::Find(ST::Font, "CharSet")).toInt();
    // Only the field gets the substitute; the name in the store stays as it was written.
    if (Font.CharSet != 0)
        Font.Name = kCharsetFontName;
    return Font;
}

void TPCOptions::SaveMargins(const tPageMargins& margins)
{
    // Must come before the loop, since Fetch takes each value from this object and not from the
    // argument.
    Margins = margins;
    for (const char* name : {"LeftMargin", "RightMargin", "TopMargin", "BottomMargin"}) {
        const tSettingDef& def = ST::Find(ST::Parameters, name);
        ST::Write(registry_, def, def.Fetch(*this));
    }
}

// --- orbs and visibility, mirrored into the points table ----------------------

void TPCOptions::writePoint(int32_t point, int32_t aspect, tOptionsDatabase::tPointColumn column,
                            int32_t value)
{
    // Turns the pair into a row number: point 5 gives NUM 5 whatever the aspect, while point 0
    // with aspect 3 gives -(3 + 10) = -13.
    const int32_t num = point != 0 ? point : -(aspect + 10);
    Database().WritePointValue(num, column, value);
}

void TPCOptions::SetAspectVisible(int32_t aspect, bool visible)
{
    // The base call changes the record in memory, if there is one, and runs the aspect settings
    // hook. The table row then gets the same value, so records read again later agree with it. The
    // three orb setters below follow the same order.
    TOptions::SetAspectVisible(aspect, visible);
    writePoint(0, aspect, tOptionsDatabase::tPointColumn::VISIBLE, visible ? 1 : 0);
}

void TPCOptions::SetOrb(int32_t point, int32_t aspect, int32_t value)
{
    TOptions::SetOrb(point, aspect, value);
    writePoint(point, aspect, tOptionsDatabase::tPointColumn::ORB, value);
}

void TPCOptions::SetCompareOrb(int32_t point, int32_t aspect, int32_t value)
{
    TOptions::SetCompareOrb(point, aspect, value);
    writePoint(point, aspect, tOptionsDatabase::tPointColumn::COMPAREORB, value);
}

void TPCOptions::SetTransitOrb(int32_t point, int32_t aspect, int32_t value)
{
    TOptions::SetTransitOrb(point, aspect, value);
    writePoint(point, aspect, tOptionsDatabase::tPointColumn::TRANSITORB, value);
}

// --- load, save, reset ----------------------------------------------------------

void TPCOptions::ResetDefaults()
{
    // Load and the setters called by the base reset would each run the aspect settings hook; the
    // batch holds it back until this method ends, then runs it once.
    const tAspectBatch batch(*this);
    // The document root and the database folder say where the data lie, not
    // how the program behaves: a reset that dropped them would reopen the
    // databases from the default place.
    const QStringList kept = {QStringLiteral("DocumentRoot"), QStringLiteral("DataBaseDir")};
    const QString parameters = QString::fromLatin1(ST::Parameters);
    QList<QPair<QString, QString>> keptValues;
    // Read before the section is erased. A name that was not stored stays absent, so Load still
    // treats it as unset.
    for (const QString& name : kept)
        if (registry_.ValueExists(parameters, name))
            keptValues.append({name, registry_.ReadString(parameters, name, QString())});

    registry_.EraseSection(parameters);
    for (const auto& [name, value] : keptValues)
        registry_.WriteString(parameters, name, value);

    // Load comes first because it opens the databases and drops the old records; the default orbs
    // then go through the overridden setters into the table now open.
    Load(QString());
    TOptions::ResetDefaults();
}

void TPCOptions::Load(const QString&)
{
    // Run-only values go first: GetChartTable and GetAnalysisTable below would otherwise answer
    // with the run's names instead of the stored ones.
    runValues_.clear();
    runAnalysisTable_.reset();
    runChartTable_.reset();
    OptionsLanguage::Select(Language(),
                            ST::Read(registry_, ST::Find(ST::Language, "Current")).toInt());

    for (const tSettingDef& def : ST::All())
        if ((def.Use & UseLoad) && def.Store)
            def.Store(*this, ST::Read(registry_, def));
    GetChartTable();
    GetAnalysisTable();

    const QString root = GetDocumentRoot();
    // The folder must end with a slash, because the database file names are appended to it
    // directly. An empty setting is derived from the document root.
    if (DataBaseDir.isEmpty())
        DataBaseDir = DataBaseDirOf(root);
    else
        DataBaseDir = DocumentsFolder::WithSlash(DataBaseDir);

    databaseError_.clear();
    databasesOpen_ = Database().OpenDatabases(DataBaseDir, databaseError_);

    // The order matters: the default place sets Country before a negative one is replaced by the
    // regional country, and the chart model takes the date format only after the regional one has
    // been filled in.
    applyDefaultPlace();
    applyNationalDefaults();
    ApplyChartSettings();
    // Records read from the files open before are stale now; reading them
    // again also hands the new orbs to the aspect settings hook.
    if (databasesOpen_)
        ClearItems();
}

void TPCOptions::applyDefaultPlace()
{
    // A configuration that never stored a place names "Paris": give it the
    // coordinates and the country of Paris, so that the first chart of a new
    // user is computed at that place and in its time zone, not at 0 N 0 E
    // with the zone of the user's own country. A value the store holds but
    // the program cannot use (a latitude of 1000) counts as none.
    for (const char* name : {"Birthplace", "Latitude", "Longitude", "Country", "State"})
        if (ST::Stored(registry_, ST::Find(ST::Parameters, name)))
            return;
    // Reached only when none of the five values is stored. A single stored one keeps all fields as
    // loaded, so the coordinates of Paris are not combined with a stored country.
    Latitude = kParisLatitudePacked;
    Longitude = kParisLongitudePacked;
    Country = kFranceCountry;
    State = 0;
}

void TPCOptions::applyNationalDefaults()
{
    // A negative number means not chosen and is replaced by the regional value; 0 is a real choice
    // and stays.
    if (Country < 0)
        Country = regional_.Country();
    if (FMeasureUnit < 0)
        FMeasureUnit = regional_.MeasureUnit();
    if (FTimeFormat < 0)
        FTimeFormat = regional_.TimeFormat();
    if (FDateFormat < 0)
        FDateFormat = regional_.DateFormat();
}

void TPCOptions::Save()
{
    // The language lives in the text object, not in a field, so it is saved apart from the loop.
    // Without that object the stored number is left alone rather than overwritten with -1.
    if (Language()) {
        const tSettingDef& language = ST::Find(ST::Language, "Current");
        ST::Write(registry_, language, valueToSave(keyOf(language), OptionsLanguage::Number(Language())));
    }
    for (const tSettingDef& def : ST::All())
        if ((def.Use & UseSave) && def.Fetch)
            ST::Write(registry_, def, valueToSave(keyOf(def), def.Fetch(*this)));
    registry_.Flush();
    // Every dialog that changes the settings saves them: what is saved is
    // what the charts place their houses with.
    ApplyChartSettings();
}

// Decides between the run's value and a later choice. With 0 stored and 1 set by a run, a current
// 1 saves 0; a current 2 was set after the run, so the entry is dropped and 2 is saved.
QVariant TPCOptions::valueToSave(const QString& key, const QVariant& current)
{
    const auto it = runValues_.find(key);
    if (it == runValues_.end())
        return current;
    if (current == it->second.Run)
        return it->second.Stored;
    runValues_.erase(it);
    return current;
}

void TPCOptions::ChangeForRun(const std::function<void(TOptions&)>& change)
{
    // Every value Save writes, keyed as Save keys it; the language has no
    // field binding (null definition).
    struct tWatched {
        QString Key;
        const tSettingDef* Def;
        QVariant Before;
    };
    const QString languageKey = keyOf(ST::Find(ST::Language, "Current"));
    const auto valueOf = [this](const tSettingDef* def) {
        return def ? def->Fetch(*this) : QVariant(OptionsLanguage::Number(Language()));
    };
    // The values are taken before the change runs, since afterwards nothing else tells what the
    // fields held. Without a language object its number is -1 both times and makes no entry.
    std::vector<tWatched> watched{{languageKey, nullptr, valueOf(nullptr)}};
    for (const tSettingDef& def : ST::All())
        if ((def.Use & UseSave) && def.Fetch)
            watched.push_back({keyOf(def), &def, valueOf(&def)});

    // A counter and not a flag, so that a change started inside another one does not end the outer
    // run; the table name setters test it.
    ++runDepth_;
    change(*this);
    --runDepth_;
    // The charts place their houses with the values of the run.
    ApplyChartSettings();

    for (const tWatched& w : watched) {
        const QVariant now = valueOf(w.Def);
        if (now == w.Before && runValues_.count(w.Key) == 0)
            continue;
        // try_emplace leaves an existing entry alone, so Stored keeps the value from before the
        // first run while Run follows the latest. A field going 3, 5, 7 over two runs ends with
        // Stored 3 and Run 7.
        runValues_.try_emplace(w.Key, tRunValue{w.Before, now}).first->second.Run = now;
    }
    // The text object stores the language it selects at once: put the
    // stored one back.
    const auto language = runValues_.find(languageKey);
    if (language != runValues_.end() && Language())
        writeValue(registry_, ST::Language, "Current", language->second.Stored);
}

// --- help file, default place, section lists --------------------------------------

QString TPCOptions::GetHelpFile()
{
    const QString helpFolder = DocumentsFolder::ProgramFolder() + QStringLiteral("help/");
    QString name = readText(registry_, ST::Parameters, "HelpFile");
    // With no name stored, the page for the current language is chosen if its file exists,
    // otherwise the English one, and the choice is stored. Only the file name is kept; the folder
    // is added on each call.
    if (name.isEmpty()) {
        name = OptionsLanguage::Code(Language()) + QStringLiteral(".html");
        if (!QFileInfo::exists(helpFolder + name))
            name = QStringLiteral("en.html");
        SetHelpFile(name);
    }
    return helpFolder + name;
}

void TPCOptions::SetHelpFile(const QString& path)
{
    QString name = path;
    // QFileInfo takes a backslash for a separator only on Windows; after the replacement
    // "C:\help\de.html" gives "de.html" on other systems too.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    writeValue(registry_, ST::Parameters, "HelpFile", QFileInfo(name).fileName());
    ApplicationHelpFile = path;
}

QString TPCOptions::GetBirthplace()
{
    // The chooser is asked only while no place is named. If it returns false the answer stays
    // empty, and the next call asks again.
    if (Birthplace.isEmpty() && chooser_) {
        tPlaceChoice choice;
        if (chooser_(choice))
            SetDefaultPlace(choice);
    }
    return Birthplace;
}

void TPCOptions::SetDefaultPlace(const tPlaceChoice& place)
{
    // Only the fields change here; writing them to the store is left to Save.
    Birthplace = place.City;
    Country = place.Country;
    State = place.State;
    Latitude = place.Latitude;
    Longitude = place.Longitude;
}

const QStringList& TPCOptions::GetDisplayList(int32_t kind)
{
    // The result refers to the one shared list, which the next call for any kind refills, so a
    // caller that needs two kinds at once must copy the first.
    DisplayList.clear();
    const QString text = readText(registry_, ST::Display, displayKindName(kind));
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString keyword = part.trimmed();
        // SkipEmptyParts drops empty parts but not blank ones, so the trimmed word is tested
        // again: "a, ,b" gives a and b.
        if (!keyword.isEmpty())
            DisplayList.append(keyword);
    }
    return DisplayList;
}

void TPCOptions::SetDisplayList(int32_t kind, const QStringList& list)
{
    // Keywords are joined by bare commas, so a keyword must not contain one: GetDisplayList would
    // return it as two.
    DisplayList = list;
    writeValue(registry_, ST::Display, displayKindName(kind), list.join(QLatin1Char(',')));
}

// Puts the database folder beside a root folder called html, in any letter case, and inside any
// other root: "/x/html/" gives "/x/dbfiles/", while "/x/y/" gives "/x/y/dbfiles/".
QString TPCOptions::DataBaseDirOf(const QString& documentRoot)
{
    const QString root = DocumentsFolder::WithSlash(documentRoot);
    if (root.isEmpty())
        return QStringLiteral("dbfiles/");
    QString trimmed = root;
    // Without the closing slash, lastIndexOf finds the one before the last folder name; otherwise
    // that name would come out empty.
    trimmed.chop(1);
    const qsizetype cut = trimmed.lastIndexOf(QLatin1Char('/'));
    const QString last = trimmed.mid(cut + 1);
    // A bare "html/" has no parent part to cut back to, so it takes the last return and gives
    // "html/dbfiles/".
    if (cut >= 0 && last.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0)
        return trimmed.left(cut + 1) + QStringLiteral("dbfiles/");
    return root + QStringLiteral("dbfiles/");
}
