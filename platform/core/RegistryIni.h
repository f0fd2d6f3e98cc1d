#pragma once

#include <QList>
#include <QPair>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

/// The per-user settings store: one key (e.g. "Software\Quintara8") whose
/// subkeys are sections holding named values, the way the program kept them
/// in the registry. Kept as an INI file in the user's configuration folder
/// ($XDG_CONFIG_HOME/Quintara/Quintara8.ini) with the key path as the group
/// path, so that section "Parameters" value "Zoom" is
/// "Software/Quintara8/Parameters/Zoom".
///
/// Absent values answer with the caller's default. Numbers are stored as
/// text: integers in decimal, flags as 1 or 0, doubles always with a "."
/// whatever the locale, so a file written under one locale reads back under
/// any other. Changes reach the file on Flush, on destruction, or when the
/// event loop syncs; other tRegistryIni objects of the same process see them
/// at once.
///
/// A file that cannot be written (a folder in its place, no permission) is
/// reported through the write-failure handler when this object's changes
/// fail to reach it: once per file and process.
class tRegistryIni {
public:
    /// Receives the name of a settings file that could not be written.
    using tWriteFailureHandler = std::function<void(const QString& fileName)>;
    /// Replaces the process-wide handler (empty: failures go unreported) and
    /// returns the previous one.
    static tWriteFailureHandler SetWriteFailureHandler(tWriteFailureHandler handler);

    /// key uses "\" or "/" as separator; leading separators are ignored.
    explicit tRegistryIni(const QString& key);
    ~tRegistryIni();
    tRegistryIni(const tRegistryIni&) = delete;
    tRegistryIni& operator=(const tRegistryIni&) = delete;

    const QString& Key() const { return keyPath_; }

    bool ValueExists(const QString& section, const QString& name) const;
    QString ReadString(const QString& section, const QString& name, const QString& fallback) const;
    int32_t ReadInteger(const QString& section, const QString& name, int32_t fallback) const;
    bool ReadBool(const QString& section, const QString& name, bool fallback) const;
    double ReadFloat(const QString& section, const QString& name, double fallback) const;

    void WriteString(const QString& section, const QString& name, const QString& value);
    void WriteInteger(const QString& section, const QString& name, int32_t value);
    void WriteBool(const QString& section, const QString& name, bool value);
    /// decimals < 0 writes the shortest text that reads back to the same double.
    void WriteFloat(const QString& section, const QString& name, double value, int decimals = -1);

    /// The value names of a section, sorted.
    QStringList ReadSection(const QString& section) const;
    /// name=value pairs of a section, sorted by name.
    QList<QPair<QString, QString>> ReadSectionValues(const QString& section) const;
    bool SectionExists(const QString& section) const;
    /// Deletes a section (subkey) with every value in it.
    void EraseSection(const QString& section);
    void DeleteKey(const QString& section, const QString& name);

    /// A QSettings on the same file whose current group is the key, for code
    /// that speaks QSettings ("Language/Current" then names the value
    /// "Current" of section "Language"). Owned by this object.
    QSettings* KeySettings();

    /// Writes pending changes to the file; false (and reported, see above)
    /// when changes of this object could not be written.
    bool Flush();
    /// The file the values are kept in.
    QString FileName() const;

    /// Text of a double with "." as decimal separator (decimals < 0: shortest
    /// round trip); the form every stored double takes.
    static QString FloatToText(double value, int decimals = -1);
    /// Reads a stored double; a "," is accepted as separator too, so values a
    /// user typed under a comma locale are not lost. ok tells whether it parsed.
    static double TextToFloat(const QString& text, bool* ok = nullptr);

private:
    QString path(const QString& section, const QString& name = QString()) const;
    /// Syncs the stores; false after a failed write of this object's changes.
    bool sync();

    QString keyPath_;
    bool changed_ = false;  // this object wrote or removed something
    std::unique_ptr<QSettings> store_;
    std::unique_ptr<QSettings> keySettings_;
};
