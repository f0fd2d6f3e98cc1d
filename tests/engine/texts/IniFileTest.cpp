/*
 * Checks tIniFile by writing values, saving or serializing them, and parsing the result back. Both
 * sides are compared: the exact bytes of the file, and the values and section order seen through
 * the lookups. The encoding is decided when text is parsed or written, so several tests look at
 * Encoding() next to the values. Files are made in a temporary folder of each test.
 */
#include "engine/texts/IniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include "tests/engine/texts/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(IniFile, RoundTripKeepsEveryCharacterOfTheTexts)
{
    // Key 8 holds a null string. It must come back as a listed key with an empty value, or the
    // comparison of the whole section below fails.
    const QList<QPair<QString, QString>> values = {
        {"1", QStringLiteral("He said \"no\", then 'yes'")},
        {"2", QStringLiteral("Left/right|To show/hide, click left")},
        {"3", QStringLiteral("a=b=c; not a comment")},
        {"4", QStringLiteral("<font color=\"red\"><b>Wrong</b>!</font>  Check<br>it")},
        {"5", QStringLiteral("\u00c9t\u00e9 \u00e0 M\u00fcnchen \u00d7 1\u00b0 \u00c5")},
        {"6", QStringLiteral("  padded  ")},
        {"7", QStringLiteral("100% [x] #y \\z")},
        {"8", QString()},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder sub does not exist yet, so Save has to create it.
    const QString path = dir.filePath(QStringLiteral("sub/fr.txt"));
    tIniFile out;
    for (const auto& [key, value] : values) out.WriteString(QStringLiteral("Captions"), key, value);
    ASSERT_TRUE(out.Save(path));

    // Every character fits Latin-1, so the file is 8-bit.
    const QByteArray bytes = ReadBytes(path);
    EXPECT_TRUE(bytes.contains("5=\xC9t\xE9 \xE0 M\xFCnchen \xD7 1\xB0 \xC5\n"));

    tIniFile in;
    ASSERT_TRUE(in.Load(path));
    EXPECT_EQ(in.Encoding(), tIniFile::tEncoding::Latin1);
    EXPECT_EQ(in.SectionValues(QStringLiteral("Captions")), values);
    // The section was written as Captions and is read as captions: section names ignore case.
    for (const auto& [key, value] : values)
        EXPECT_EQ(in.ReadString(QStringLiteral("captions"), key), value) << key.toStdString();
}

TEST(IniFile, ReadsHandWrittenFiles)
{
    tIniFile ini;
    // Of the four lines in Captions one entry is left: blanks around the key 15 are trimmed, the
    // first of two equal keys wins, and lines without an equals sign or without a key are dropped.
    ini.Parse("\xEF\xBB\xBF; comment\r\n[Captions]\r\n 15 =Heure inconnue\r\n15=second\r\n"
              "garbage line\r\n=no key\r\n[PlanetName]\r\n3=Merkur \xC3\xBC\r\n");
    EXPECT_EQ(ini.Encoding(), tIniFile::tEncoding::Utf8);
    EXPECT_EQ(ini.ReadString(QStringLiteral("CAPTIONS"), QStringLiteral("15")),
              QStringLiteral("Heure inconnue"));
    EXPECT_EQ(ini.SectionValues(QStringLiteral("Captions")).size(), 1);
    EXPECT_EQ(ini.ReadString(QStringLiteral("PlanetName"), QStringLiteral("3")),
              QStringLiteral("Merkur \u00fc"));
    EXPECT_TRUE(ini.ReadString(QStringLiteral("Missing"), QStringLiteral("3")).isEmpty());

    // Without a byte-order mark: valid UTF-8 is UTF-8, anything else Latin-1.
    ini.Parse("[A]\n1=\xC3\xA9\n");
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("1")), QStringLiteral("\u00e9"));
    // 0xE9 opens a three-byte UTF-8 sequence and the t after it cannot continue one, so the text
    // is read as Latin-1. Parse also replaces what the object held before.
    ini.Parse("[A]\n1=\xE9t\xE9\n");
    EXPECT_EQ(ini.ReadString(QStringLiteral("A"), QStringLiteral("1")), QStringLiteral("\u00e9t\u00e9"));
}

TEST(IniFile, RewriteKeepsLayoutAndCannotBeBrokenByAValue)
{
    tIniFile ini;
    ini.Parse("; header\n[Captions]\n1=one\n\n[PlanetName]\n1=Sun\n");
    ini.WriteString(QStringLiteral("Captions"), QStringLiteral("1"), QStringLiteral("uno"));
    // CR LF, a lone LF and a lone CR each become one <br>, so the value stays on its line and the
    // bracketed name in it cannot open a section.
    ini.WriteString(QStringLiteral("Captions"), QStringLiteral("2"),
                    QStringLiteral("a\r\nb\nc\r[PlanetName]\n1=Hacked"));
    ini.WriteString(QStringLiteral("PlanetShortName"), QStringLiteral("1"), QStringLiteral("\u0421"));
    // The new key goes before the blank line that ends its section, and the new section goes to
    // the end. U+0421 does not fit Latin-1, so the output is UTF-8, D0 A1, without a byte-order
    // mark.
    EXPECT_EQ(ini.Serialize(),
              QByteArray("; header\n[Captions]\n1=uno\n2=a<br>b<br>c<br>[PlanetName]<br>1=Hacked\n\n"
                         "[PlanetName]\n1=Sun\n[PlanetShortName]\n1=\xD0\xA1\n"));

    tIniFile back;
    back.Parse(ini.Serialize());
    EXPECT_EQ(back.Encoding(), tIniFile::tEncoding::Utf8);
    EXPECT_EQ(back.ReadString(QStringLiteral("PlanetName"), QStringLiteral("1")), QStringLiteral("Sun"));
}

TEST(IniFile, MissingFileLoadsEmptyAndWriteValueCreatesIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("new/de.txt"));
    tIniFile ini;
    EXPECT_FALSE(ini.Load(path));
    EXPECT_TRUE(ini.IsEmpty());
    ASSERT_TRUE(tIniFile::WriteValue(path, QStringLiteral("Captions"), QStringLiteral("15"),
                                     QStringLiteral("Zeit unbekannt")));
    // The second call must keep what the first one stored, so WriteValue has to start from the
    // file as it stands.
    ASSERT_TRUE(tIniFile::WriteValue(path, QStringLiteral("Captions"), QStringLiteral("16"),
                                     QStringLiteral("Placidus")));
    EXPECT_EQ(ReadBytes(path), QByteArray("[Captions]\n15=Zeit unbekannt\n16=Placidus\n"));
}

}  // namespace
