// Runs the built astropage as a developer would: charts as JSON lines on
// standard input, a document root with the shipped templates, the page
// written into its tmp folder.

#include "tests/support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct tRun {
    int exitCode = -1;
    QString out;
    QString err;
};

class Astropage : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString root;

    void SetUp() override
    {
        root = dir.filePath(QStringLiteral("html"));
        const QDir templates(QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/data/html/cgi-text"));
        QDir().mkpath(root + QStringLiteral("/cgi-text"));
        for (const QString& name : templates.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(templates.filePath(name), root + QStringLiteral("/cgi-text/") + name));
    }
    tRun Run(const QStringList& arguments, const QByteArray& input)
    {
        QProcess process;
        process.start(QString::fromStdString(testpaths::buildDir()) + QStringLiteral("/tools/astropage/astropage"),
                      arguments);
        process.write(input);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(process.readAllStandardError())};
    }
    QString Page(const tRun& run)
    {
        QFile file(run.out);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << run.out.toStdString();
        return QString::fromUtf8(file.readAll());
    }
};

const QByteArray kNatal = R"({"year":1990,"month":3,"day":5,"hour":14,"minute":30,"zone":-1,"lat":48.52,"lon":-2.20,)"
                          R"("name":"A&B <i>","firstname":"Zo\u00e9","place":"Saint-Jean-d'Ang\u00e9ly","sex":"f"})"
                          "\n";
const QByteArray kPartner = R"({"year":1988,"month":8,"day":12,"hour":6,"minute":45,"zone":-2,"lat":45.45,"lon":-4.50,)"
                            R"("name":"Doe"})"
                            "\n";

TEST_F(Astropage, WritesThePageOfATemplateIntoTmp)
{
    const tRun run = Run({"--root", root, "--template", "natal", "--now", "2024-05-01T10:00"}, kNatal);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QFileInfo(run.out).absolutePath(), QFileInfo(root + QStringLiteral("/tmp")).absoluteFilePath());
    const QString page = Page(run);
    EXPECT_TRUE(page.contains(QStringLiteral("A&amp;B &lt;i&gt; Zo\u00e9   Sex F<br>Saint-Jean-d&#39;Ang\u00e9ly")));
    EXPECT_FALSE(page.contains(QStringLiteral("<#")));
    EXPECT_FALSE(page.contains(QStringLiteral("<img"))) << "images are left out until they can be drawn";

    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), run.out});
    ASSERT_TRUE(xmllint.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(xmllint.readAllStandardError()), QString());

    // A second run writes a page of its own.
    const tRun again = Run({"--root", root, "--template", "natal.html"}, kNatal);
    ASSERT_EQ(again.exitCode, 0);
    EXPECT_NE(again.out, run.out);
}

TEST_F(Astropage, TwoChartPagesTakeTheSecondLine)
{
    const tRun synastry = Run({"--root", root, "--template", "comp2", "--now", "2024-05-01T10:00"}, kNatal + kPartner);
    ASSERT_EQ(synastry.exitCode, 0) << synastry.err.toStdString();
    EXPECT_TRUE(Page(synastry).contains(QStringLiteral("<th>A&amp;B &lt;i&gt; Z</th><th>Aspect</th><th>Doe</th>")));

    const tRun solar = Run({"--root", root, "--template", "sunret", "--now", "2024-05-01T10:00"}, kNatal);
    ASSERT_EQ(solar.exitCode, 0) << solar.err.toStdString();
    EXPECT_TRUE(Page(solar).contains(QStringLiteral("<p class=\"header\">A&amp;B &lt;i&gt; Zo\u00e9<br>"))) << Page(solar).toStdString();

    const tRun alone = Run({"--root", root, "--template", "comp2"}, kNatal);
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_TRUE(alone.err.contains(QStringLiteral("second chart")));
}

TEST_F(Astropage, RefusesWhatItCannotUse)
{
    const tRun missing = Run({"--root", root, "--template", "nothing"}, kNatal);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("nothing.html")));
    const tRun bad = Run({"--root", root, "--template", "natal"}, "\n{\"year\":\n");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.startsWith(QStringLiteral("line 2:"))) << bad.err.toStdString();
    EXPECT_EQ(Run({"--root", root, "--template", "natal"}, "").exitCode, 1);
    EXPECT_EQ(Run({"--root", root, "--template", "natal"}, kNatal + kNatal + kNatal).exitCode, 1);
    EXPECT_EQ(Run({"--template", "natal"}, kNatal).exitCode, 2);
    EXPECT_EQ(Run({"--root", root, "--template", "../natal"}, kNatal).exitCode, 2);
    EXPECT_EQ(Run({"--root", root, "--template", "natal", "--now", "yesterday"}, kNatal).exitCode, 2);
    EXPECT_FALSE(QDir(root + QStringLiteral("/tmp")).exists()) << "nothing written";
}

}  // namespace

namespace {

TEST_F(Astropage, RunsAnInProcessActionWithItsImages)
{
    const tRun run = Run({"--root", root, "--action", "natal01?planet=3", "--now", "2024-05-01T10:00"}, kNatal);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QFileInfo(run.out).absolutePath(), QFileInfo(root + QStringLiteral("/tmp")).absoluteFilePath());
    const QString page = Page(run);
    EXPECT_TRUE(page.contains(QStringLiteral("A&amp;B &lt;i&gt;")));
    // The wheel is a GIF file beside the page; the form tags are left out.
    const QStringList gifs = QDir(root + QStringLiteral("/tmp")).entryList({QStringLiteral("daisy*.gif")});
    ASSERT_FALSE(gifs.isEmpty());
    EXPECT_TRUE(page.contains(gifs.first())) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("<#")));
    EXPECT_FALSE(page.contains(QStringLiteral("/cgi-bin/graphic/")));

    const tRun partner =
        Run({"--root", root, "--action", "comp2", "--now", "2024-05-01T10:00"}, kNatal + kPartner);
    ASSERT_EQ(partner.exitCode, 0) << partner.err.toStdString();
    EXPECT_TRUE(Page(partner).contains(QStringLiteral("Doe")));

    EXPECT_EQ(Run({"--root", root, "--action", "planetinfo"}, kNatal).exitCode, 1);
    EXPECT_EQ(Run({"--root", root, "--action", "other/y"}, kNatal).exitCode, 1);
    EXPECT_EQ(Run({"--root", root, "--action", "natal", "--template", "natal"}, kNatal).exitCode, 2);
}

}  // namespace
