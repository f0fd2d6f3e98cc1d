/*
 * Parses INI text into the lines before the first section and a list of sections with their lines
 * in order, and turns that model back into bytes. Lines with a key are split into key and value,
 * and the others are carried along raw. Lookups walk the lists in file order, so the first match
 * wins. Writes change the model in memory only; nothing reaches the disk until Save.
 */
#include "engine/texts/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>

namespace {

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString OneLine(QString value)
{
    // CR LF has to go first, since the single-character replacements below would turn it into two
    // breaks.
    value.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    value.replace(QLatin1Char('\r'), QLatin1String("<br>"));
    value.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return value;
}

bool FitsLatin1(const QString& s)
{
    for (QChar c : s) {
        if (c.unicode() > 0xFF) return false;
    }
    return true;
}

}  // namespace

bool tIniFile::Load(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *this = tIniFile();
        return false;
    }
    Parse(f.readAll());
    return true;
}

void tIniFile::Parse(const QByteArray& bytes)
{
    *this = tIniFile();
    QString text;
    QByteArray body = bytes;
    const bool bom = body.startsWith("\xEF\xBB\xBF");
    if (bom) body.remove(0, 3);
    bool ascii = true;
    for (char c : body) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    // Plain ASCII without a mark reads the same either way, so the encoding stays open and
    // Serialize decides by the characters present.
    if (bom || !ascii) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString decoded = utf8.decode(body);
        // A mark settles the encoding even when the bytes hold malformed sequences. Without one, a
        // single decoding error sends the whole file to Latin-1, where each byte maps to a
        // character.
        if (bom || !utf8.hasError()) {
            text = decoded;
            encoding_ = tEncoding::Utf8;
            encodingFixed_ = true;
        }
    }
    if (!encodingFixed_) text = QString::fromLatin1(body);

    const QStringList lines = text.split(QLatin1Char('\n'));
    tSection* current = nullptr;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        // Text ending in a newline splits into one empty piece too many; keeping it would add a
        // blank line at each load and save.
        if (i == lines.size() - 1 && line.isEmpty()) break;  // after the last newline
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            // A repeated section name makes a second entry, which FindSection does not reach but
            // Serialize still writes.
            sections_.append(tSection{trimmed.mid(1, trimmed.size() - 2).trimmed(), {}});
            current = &sections_.last();
            continue;
        }
        tLine entry;
        const int eq = line.indexOf(QLatin1Char('='));
        // A line without "=" or with nothing before it is no entry: "=5" has eq 0 and is kept raw.
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || eq <= 0
            || line.left(eq).trimmed().isEmpty()) {
            entry.raw = line;
        } else {
            entry.key = line.left(eq).trimmed();
            // "a = b=c" gives the key "a" and the value " b=c", and is written back as "a= b=c".
            entry.value = line.mid(eq + 1);
        }
        (current ? current->lines : preamble_).append(entry);
    }
}

QByteArray tIniFile::Serialize() const
{
    QString text;
    auto put = [&text](const QList<tLine>& lines) {
        for (const tLine& l : lines) {
            text += l.key.isEmpty() ? l.raw : l.key + QLatin1Char('=') + l.value;
            text += QLatin1Char('\n');
        }
    };
    put(preamble_);
    for (const tSection& s : sections_) {
        text += QLatin1Char('[') + s.name + QLatin1String("]\n");
        put(s.lines);
    }
    // Tested on the finished text, so one character such as U+0142 turns the whole output to
    // UTF-8.
    const bool utf8 = encoding_ == tEncoding::Utf8 || !FitsLatin1(text);
    return utf8 ? text.toUtf8() : text.toLatin1();
}

bool tIniFile::Save(const QString& path) const
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) return false;
    // QSaveFile writes to a temporary file and replaces path only at commit, so a failure before
    // that leaves the old file as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = Serialize();
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

const tIniFile::tSection* tIniFile::FindSection(const QString& section) const
{
    for (const tSection& s : sections_) {
        if (SameName(s.name, section)) return &s;
    }
    return nullptr;
}

tIniFile::tSection* tIniFile::FindSection(const QString& section)
{
    // Without as_const the call would choose this same overload and recurse without end.
    return const_cast<tSection*>(std::as_const(*this).FindSection(section));
}

const tIniFile::tLine* tIniFile::FindLine(const tSection& s, const QString& key)
{
    const QString k = key.trimmed();
    for (const tLine& l : s.lines) {
        if (!l.key.isEmpty() && SameName(l.key, k)) return &l;
    }
    return nullptr;
}

QString tIniFile::ReadString(const QString& section, const QString& key) const
{
    const tSection* s = FindSection(section);
    const tLine* l = s ? FindLine(*s, key) : nullptr;
    return l ? l->value : QString();
}

bool tIniFile::HasKey(const QString& section, const QString& key) const
{
    const tSection* s = FindSection(section);
    return s && FindLine(*s, key);
}

bool tIniFile::HasSection(const QString& section) const
{
    return FindSection(section) != nullptr;
}

void tIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    // Parse splits at the first "=", so a key "a=b" has to be stored as "a_b" to be found again.
    const QString k = OneLine(key).trimmed().replace(QLatin1Char('='), QLatin1Char('_'));
    // Tested before the section is looked up, so that a rejected key does not leave a new empty
    // section behind.
    if (k.isEmpty()) return;
    tSection* s = FindSection(section);
    if (!s) {
        sections_.append(tSection{OneLine(section).trimmed(), {}});
        s = &sections_.last();
    }
    if (const tLine* found = FindLine(*s, k)) {
        const_cast<tLine*>(found)->value = OneLine(value);
        return;
    }
    // A new key goes after the section's last entry, before trailing blanks.
    qsizetype at = s->lines.size();
    // With the lines "a=1", "", "" the position goes from 3 back to 1. A comment at the end stops
    // the walk, and the key goes after it.
    while (at > 0 && s->lines[at - 1].key.isEmpty() && s->lines[at - 1].raw.trimmed().isEmpty())
        --at;
    s->lines.insert(at, tLine{k, OneLine(value), {}});
}

QList<QPair<QString, QString>> tIniFile::SectionValues(const QString& section) const
{
    QList<QPair<QString, QString>> result;
    const tSection* s = FindSection(section);
    if (!s) return result;
    QSet<QString> seen;
    for (const tLine& l : s->lines) {
        if (l.key.isEmpty()) continue;
        const QString folded = l.key.toCaseFolded();
        if (seen.contains(folded)) continue;  // a later duplicate
        seen.insert(folded);
        result.append({l.key, l.value});
    }
    return result;
}

bool tIniFile::WriteValue(const QString& path, const QString& section, const QString& key,
                          const QString& value)
{
    tIniFile file;
    // A missing file starts out empty, but one that exists and cannot be read stops here; going on
    // would replace it with a file holding this one value.
    if (QFileInfo::exists(path) && !file.Load(path)) return false;
    file.WriteString(section, key, value);
    return file.Save(path);
}
