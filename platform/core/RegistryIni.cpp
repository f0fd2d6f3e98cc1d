/*
 * Keeps named values in sections of a per-user INI file, all below the key given at construction.
 * Reads and writes address store_ by full paths from path(); writes store text and set changed_,
 * and sync(), run by Flush and by the destructor, brings them to disk. A failed write is reported
 * through one handler shared by all objects, once per file and process.
 */
#include "platform/core/RegistryIni.h"

#include <QLocale>
#include <QSet>
#include <QVariant>

namespace {

const char* const kOrganization = "Quintara";
const char* const kApplication = "Quintara8";

// Strips the slashes at both ends so that path() can join the parts with exactly one: "\A\B\"
// becomes "A/B".
QString normaliseKey(QString key)
{
    key.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (key.startsWith(QLatin1Char('/')))
        key.remove(0, 1);
    while (key.endsWith(QLatin1Char('/')))
        key.chop(1);
    return key;
}

// A static inside a function is created on first use, so the handler can be set even while other
// statics are being initialised.
tRegistryIni::tWriteFailureHandler& writeFailureHandler()
{
    static tRegistryIni::tWriteFailureHandler handler;
    return handler;
}

// The files already reported in this process.
QSet<QString>& reportedFiles()
{
    static QSet<QString> files;
    return files;
}

// QSettings turns an unquoted INI value with commas into a list; a value the
// user edited by hand must still read as the text it shows.
QString variantText(const QVariant& value)
{
    // A hand-edited 3,5 arrives as a list of two, is joined to "3,5" again, and TextToFloat then
    // reads it as 3.5.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

}  // namespace

tRegistryIni::tRegistryIni(const QString& key)
    : keyPath_(normaliseKey(key)),
      store_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                         QString::fromLatin1(kOrganization),
                                         QString::fromLatin1(kApplication)))
{
    // Another process may have written the file since this process last
    // read it: start from what is on disk.
    store_->sync();
}

tRegistryIni::~tRegistryIni()
{
    // A destructor cannot return the result, so a failure here is visible only through the
    // handler.
    sync();
}

tRegistryIni::tWriteFailureHandler tRegistryIni::SetWriteFailureHandler(tWriteFailureHandler handler)
{
    // The old handler is returned so that a caller can put it back later.
    tWriteFailureHandler previous = std::move(writeFailureHandler());
    writeFailureHandler() = std::move(handler);
    return previous;
}

bool tRegistryIni::sync()
{
    // Values set directly through KeySettings() live in a second QSettings object, which exists
    // only once it has been asked for.
    if (keySettings_)
        keySettings_->sync();
    store_->sync();
    // A store that could not even be read (a folder in the file's place)
    // keeps its error; it only matters once something was to be written.
    if (!changed_ || store_->status() == QSettings::NoError)
        return true;
    const QString file = store_->fileName();
    if (!reportedFiles().contains(file)) {
        // Marked before the handler runs, so a handler that writes settings itself and fails again
        // is not called recursively.
        reportedFiles().insert(file);
        if (writeFailureHandler())
            writeFailureHandler()(file);
    }
    // The caller gets false on each failure, even when the handler has already been told about the
    // file.
    return false;
}

QSettings* tRegistryIni::KeySettings()
{
    // A separate object because its group stays open: on store_ it would be put in front of the
    // full paths from path(). The returned pointer stays owned by this object.
    if (!keySettings_) {
        keySettings_ = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                   QString::fromLatin1(kOrganization),
                                                   QString::fromLatin1(kApplication));
        keySettings_->beginGroup(keyPath_);
    }
    return keySettings_.get();
}

// With key "A/B", section "\Main\" and name "X" the result is "A/B/Main/X". An empty section or
// name is skipped together with its slash. The name is not normalised.
QString tRegistryIni::path(const QString& section, const QString& name) const
{
    QString result = keyPath_;
    const QString sectionPath = normaliseKey(section);
    if (!sectionPath.isEmpty())
        result += QLatin1Char('/') + sectionPath;
    if (!name.isEmpty())
        result += QLatin1Char('/') + name;
    return result;
}

bool tRegistryIni::ValueExists(const QString& section, const QString& name) const
{
    return store_->contains(path(section, name));
}

QString tRegistryIni::ReadString(const QString& section, const QString& name,
                                 const QString& fallback) const
{
    const QVariant value = store_->value(path(section, name));
    // Only an absent value gives the fallback; a stored empty text is returned as it is.
    return value.isValid() ? variantText(value) : fallback;
}

int32_t tRegistryIni::ReadInteger(const QString& section, const QString& name,
                                  int32_t fallback) const
{
    const QVariant value = store_->value(path(section, name));
    if (!value.isValid())
        return fallback;
    bool ok = false;
    // Text such as "3.5", or a number beyond 32 bits, fails to parse and gives the fallback.
    const int32_t number = variantText(value).trimmed().toInt(&ok);
    return ok ? number : fallback;
}

bool tRegistryIni::ReadBool(const QString& section, const QString& name, bool fallback) const
{
    const QVariant value = store_->value(path(section, name));
    if (!value.isValid())
        return fallback;
    const QString text = variantText(value).trimmed();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // WriteBool stores 1 or 0, but any other non-zero integer also reads as true. Text such as
    // "yes" gives the fallback.
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok ? number != 0 : fallback;
}

double tRegistryIni::ReadFloat(const QString& section, const QString& name, double fallback) const
{
    const QVariant value = store_->value(path(section, name));
    if (!value.isValid())
        return fallback;
    bool ok = false;
    const double number = TextToFloat(variantText(value), &ok);
    return ok ? number : fallback;
}

void tRegistryIni::WriteString(const QString& section, const QString& name, const QString& value)
{
    // sync() reports a failure only when this flag is set, and does not clear it, so each write
    // method and each removal must set it.
    changed_ = true;
    store_->setValue(path(section, name), value);
}

void tRegistryIni::WriteInteger(const QString& section, const QString& name, int32_t value)
{
    changed_ = true;
    store_->setValue(path(section, name), QString::number(value));
}

void tRegistryIni::WriteBool(const QString& section, const QString& name, bool value)
{
    changed_ = true;
    store_->setValue(path(section, name), value ? QStringLiteral("1") : QStringLiteral("0"));
}

void tRegistryIni::WriteFloat(const QString& section, const QString& name, double value,
                              int decimals)
{
    changed_ = true;
    store_->setValue(path(section, name), FloatToText(value, decimals));
}

QStringList tRegistryIni::ReadSection(const QString& section) const
{
    // The group must be closed again, or later full paths would be looked up inside it.
    // childKeys() lists direct values only, not those of subsections.
    store_->beginGroup(path(section));
    QStringList names = store_->childKeys();
    store_->endGroup();
    names.sort();
    return names;
}

QList<QPair<QString, QString>> tRegistryIni::ReadSectionValues(const QString& section) const
{
    QList<QPair<QString, QString>> values;
    for (const QString& name : ReadSection(section))
        values.append({name, ReadString(section, name, QString())});
    return values;
}

bool tRegistryIni::SectionExists(const QString& section) const
{
    store_->beginGroup(path(section));
    // allKeys() also looks into subsections, so a section can exist although ReadSection returns
    // no names for it.
    const bool exists = !store_->allKeys().isEmpty();
    store_->endGroup();
    return exists;
}

void tRegistryIni::EraseSection(const QString& section)
{
    changed_ = true;
    // remove() takes everything below the path with it. An empty section means the object's whole
    // key.
    store_->remove(path(section));
}

void tRegistryIni::DeleteKey(const QString& section, const QString& name)
{
    changed_ = true;
    store_->remove(path(section, name));
}

bool tRegistryIni::Flush() { return sync(); }

QString tRegistryIni::FileName() const { return store_->fileName(); }

QString tRegistryIni::FloatToText(double value, int decimals)
{
    // QString::number never uses the locale: the separator is always ".".
    if (decimals < 0)
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Two decimals turn 1.5 into "1.50"; a negative count takes the branch above and gives the
    // shortest text that reads back as the same double.
    return QString::number(value, 'f', decimals);
}

double tRegistryIni::TextToFloat(const QString& text, bool* ok)
{
    QString normalised = text.trimmed();
    // A comma counts as the decimal sign only when there is no point: "3,5" gives 3.5, while
    // "1,234.5" keeps its comma and fails to parse.
    if (!normalised.contains(QLatin1Char('.')))
        normalised.replace(QLatin1Char(','), QLatin1Char('.'));
    return normalised.toDouble(ok);
}
