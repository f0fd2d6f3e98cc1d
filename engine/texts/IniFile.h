#pragma once

#include <QString>
#include <QStringList>
#include <QList>

// A small INI file of the kind the language files use: "[Section]" lines,
// "key=value" lines and ";" comment lines. Values are kept exactly as
// written: the text after the first "=" up to the end of the line, with
// quotes, commas, "|", "=", "%" and HTML untouched (QSettings would turn
// commas into lists and escape quotes). Section and key names compare
// without regard to letter case; keys are trimmed, values are not. When a
// key appears twice in a section the first one counts.
//
// Encoding: a file is read as UTF-8 when it starts with a UTF-8 byte-order
// mark or is valid UTF-8 holding non-ASCII characters, otherwise as
// ISO-8859-1 (Latin-1), the 8-bit form of the shipped files. It is written
// back in the encoding it was read in; a new file, or a Latin-1 file that
// receives a character outside Latin-1, is written in Latin-1 when every
// character fits and in UTF-8 otherwise, so that nothing is lost.
//
// Line breaks cannot live inside a one-line value: CR LF, CR and LF in a
// written value become "<br>", the line break of the texts' markup.
//
// Comments, blank lines and the order of sections and keys survive a
// rewrite; a new key goes to the end of its section, a new section to the
// end of the file.
class tIniFile {
public:
    enum class tEncoding { Latin1, Utf8 };

    tIniFile() = default;

    // Reads path; false (and an empty file) when it does not exist or
    // cannot be read.
    bool Load(const QString& path);
    // Reads the file from bytes (used by Load).
    void Parse(const QByteArray& bytes);
    // Writes the whole file atomically, creating its folder; false when the
    // folder or the file cannot be written.
    bool Save(const QString& path) const;
    QByteArray Serialize() const;

    // The value of key in section; empty when either is absent.
    QString ReadString(const QString& section, const QString& key) const;
    bool HasKey(const QString& section, const QString& key) const;
    // Sets key in section, adding the section or key when absent.
    void WriteString(const QString& section, const QString& key, const QString& value);

    // The keys and values of section in file order, the first of
    // duplicated keys only.
    QList<QPair<QString, QString>> SectionValues(const QString& section) const;
    bool HasSection(const QString& section) const;

    tEncoding Encoding() const { return encoding_; }
    bool IsEmpty() const { return sections_.isEmpty() && preamble_.isEmpty(); }

    // Loads path, sets one value and saves it again.
    static bool WriteValue(const QString& path, const QString& section, const QString& key,
                           const QString& value);

private:
    struct tLine {
        QString key;   // empty for comments and blank lines
        QString value;
        QString raw;   // the original text of a comment or blank line
    };
    struct tSection {
        QString name;
        QList<tLine> lines;
    };

    const tSection* FindSection(const QString& section) const;
    tSection* FindSection(const QString& section);
    static const tLine* FindLine(const tSection& s, const QString& key);

    QList<tLine> preamble_;  // lines before the first section
    QList<tSection> sections_;
    tEncoding encoding_ = tEncoding::Latin1;
    bool encodingFixed_ = false;  // read as UTF-8: keep it
};
