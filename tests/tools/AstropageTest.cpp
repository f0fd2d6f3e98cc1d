// Runs the built astropage as a developer would: charts as JSON lines on
// standard input, a document root with the shipped templates, the page
// written into its tmp folder.

#include "tests/support/HtmlTags.h"
#include "tests/support/TestPaths.h"
#include "tests/tools/UserChoices.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <map>
#include <optional>

#include <gtest/gtest.h>

namespace {

// What one run of the tool leaves behind. out is trimmed, so when the tool prints the path of its
// page it can be opened as it stands.
struct tRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Gives each test a temporary folder of its own. The document root is a subfolder of it, which
// leaves room for a dbfiles folder beside the root.
class Astropage : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString root;

    void SetUp() override
    {
        root = dir.filePath(QStringLiteral("html"));
        const QDir templates(QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/data/html/cgi-text"));
        QDir().mkpath(root + QStringLiteral("/cgi-text"));
        // A failed copy ends the set-up and the test body is not run. The tmp folder is not made
        // here, so a test can tell from its absence that the tool wrote nothing.
        for (const QString& name : templates.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(templates.filePath(name), root + QStringLiteral("/cgi-text/") + name));
    }
    // Runs the tool once and waits up to 60 seconds. A timeout is recorded as a failure but does
    // not stop the test, so callers assert the exit code before they use the output.
    tRun Run(const QStringList& arguments, const QByteArray& input,
             const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QString::fromStdString(testpaths::buildDir()) + QStringLiteral("/tools/astropage/astropage"),
                      arguments);
        process.write(input);
        // Closing the channel gives the tool its end of input; without it a tool reading to the
        // end would wait for more lines.
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(process.readAllStandardError())};
    }
    // Reads the page whose path the run printed. After a failed run the open fails, which is
    // recorded, and the text is empty.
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
// Has no first name, place or sex, so the two-chart pages are also tried with those left out.
const QByteArray kPartner = R"({"year":1988,"month":8,"day":12,"hour":6,"minute":45,"zone":-2,"lat":45.45,"lon":-4.50,)"
                            R"("name":"Doe"})"
                            "\n";

TEST_F(Astropage, WritesThePageOfATemplateIntoTmp)
{
    // A fixed --now keeps the page from depending on the day the test runs.
    const tRun run = Run({"--root", root, "--template", "natal", "--now", "2024-05-01T10:00"}, kNatal);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QFileInfo(run.out).absolutePath(), QFileInfo(root + QStringLiteral("/tmp")).absoluteFilePath());
    const QString page = Page(run);
    // The markup characters and the apostrophe must come out as character references, while the
    // accented letters stay letters. The sex given as f is shown as F.
    EXPECT_TRUE(page.contains(QStringLiteral("A&amp;B &lt;i&gt; Zo\u00e9   Sex F<br>Saint-Jean-d&#39;Ang\u00e9ly")));
    // No template tag may be left in the finished page.
    EXPECT_FALSE(page.contains(QStringLiteral("<#")));
    EXPECT_FALSE(page.contains(QStringLiteral("<img"))) << "images are left out until they can be drawn";

    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--html"), QStringLiteral("--noout"), run.out});
    ASSERT_TRUE(xmllint.waitForFinished(30000));
    // xmllint writes its complaints about the markup to standard error, so an empty text means it
    // found none.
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
    // The heading shortens the first name to its initial, Zoé to Z; the partner has none and
    // appears as Doe alone.
    EXPECT_TRUE(Page(synastry).contains(QStringLiteral("<th>A&amp;B &lt;i&gt; Z</th><th>Aspect</th><th>Doe</th>")));

    // This page needs one chart, unlike comp2, which is refused below when the second line is
    // absent.
    const tRun solar = Run({"--root", root, "--template", "sunret", "--now", "2024-05-01T10:00"}, kNatal);
    ASSERT_EQ(solar.exitCode, 0) << solar.err.toStdString();
    EXPECT_TRUE(Page(solar).contains(QStringLiteral("<p class=\"header\">A&amp;B &lt;i&gt; Zo\u00e9<br>"))) << Page(solar).toStdString();

    const tRun alone = Run({"--root", root, "--template", "comp2"}, kNatal);
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_TRUE(alone.err.contains(QStringLiteral("second chart")));
}

// Exit code 1 stands for a request that cannot be carried out, such as an absent template or
// unusable chart lines. Exit code 2 stands for arguments that are themselves wrong, such as no
// root or a date that cannot be read.
TEST_F(Astropage, RefusesWhatItCannotUse)
{
    const tRun missing = Run({"--root", root, "--template", "nothing"}, kNatal);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("nothing.html")));
    const tRun bad = Run({"--root", root, "--template", "natal"}, "\n{\"year\":\n");
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_TRUE(bad.err.startsWith(QStringLiteral("line 2:"))) << bad.err.toStdString();
    // No chart at all is refused, and so are three.
    EXPECT_EQ(Run({"--root", root, "--template", "natal"}, "").exitCode, 1);
    EXPECT_EQ(Run({"--root", root, "--template", "natal"}, kNatal + kNatal + kNatal).exitCode, 1);
    EXPECT_EQ(Run({"--template", "natal"}, kNatal).exitCode, 2);
    // A template name that leads out of the template folder is refused as an argument.
    EXPECT_EQ(Run({"--root", root, "--template", "../natal"}, kNatal).exitCode, 2);
    EXPECT_EQ(Run({"--root", root, "--template", "natal", "--now", "yesterday"}, kNatal).exitCode, 2);
    // Checked last, so it covers all the refused runs above: none of them got as far as making the
    // tmp folder.
    EXPECT_FALSE(QDir(root + QStringLiteral("/tmp")).exists()) << "nothing written";
}

}  // namespace

namespace {

TEST_F(Astropage, RunsAnInProcessActionWithItsImages)
{
    // An action can carry a query after its name, as in a web request.
    const tRun run = Run({"--root", root, "--action", "natal01?planet=3", "--now", "2024-05-01T10:00"}, kNatal);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QFileInfo(run.out).absolutePath(), QFileInfo(root + QStringLiteral("/tmp")).absoluteFilePath());
    const QString page = Page(run);
    EXPECT_TRUE(page.contains(QStringLiteral("A&amp;B &lt;i&gt;")));
    // The wheel is a GIF file beside the page; the form tags are left out.
    const QStringList gifs = QDir(root + QStringLiteral("/tmp")).entryList({QStringLiteral("daisy*.gif")});
    // Must hold before first() below, which needs a list that is not empty.
    ASSERT_FALSE(gifs.isEmpty());
    EXPECT_TRUE(page.contains(gifs.first())) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("<#")));
    EXPECT_FALSE(page.contains(QStringLiteral("/cgi-bin/graphic/")));

    const tRun partner =
        Run({"--root", root, "--action", "comp2", "--now", "2024-05-01T10:00"}, kNatal + kPartner);
    ASSERT_EQ(partner.exitCode, 0) << partner.err.toStdString();
    EXPECT_TRUE(Page(partner).contains(QStringLiteral("Doe")));

    // An action the tool cannot run on its own ends with 1, while naming both an action and a
    // template is an argument error and ends with 2.
    EXPECT_EQ(Run({"--root", root, "--action", "planetinfo"}, kNatal).exitCode, 1);
    EXPECT_EQ(Run({"--root", root, "--action", "other/y"}, kNatal).exitCode, 1);
    EXPECT_EQ(Run({"--root", root, "--action", "natal", "--template", "natal"}, kNatal).exitCode, 2);
}

}  // namespace

namespace {

// Every page an in-process action makes: its images are GIF files that
// exist, and each of its links and its form, given back to the tool as the
// request it names, gives a page.
TEST_F(Astropage, InProcessPagesHaveTheirImagesAndTheirLinksGivePages)
{
    // Counted over all the actions. Without the total at the end, the test would also pass if the
    // pages lost their links, since the inner loop would then have nothing to check.
    int links = 0;
    for (const char* action : {"natal01", "progress01", "sunret01", "moonret01", "compd01", "comp201", "trans01",
                               "prev01"}) {
        SCOPED_TRACE(action);
        // Two charts go in for all the actions, though some of the pages need just one.
        const tRun run = Run({"--root", root, "--action", QLatin1String(action), "--now", "2024-05-01T10:00"},
                             kNatal + kPartner);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString page = Page(run);
        EXPECT_FALSE(page.contains(QStringLiteral("/cgi-bin/graphic/")));
        for (const QString& img : htmltags::Tags(page, QStringLiteral("img"))) {
            const QUrl source(htmltags::Attribute(img, QStringLiteral("src")));
            // The source must be a file URL that names an existing file; a path on a web server
            // would fail here.
            EXPECT_TRUE(source.isLocalFile() && QFileInfo(source.toLocalFile()).isFile()) << img.toStdString();
            EXPECT_TRUE(source.toLocalFile().endsWith(QLatin1String(".gif"))) << img.toStdString();
        }
        QStringList targets;
        for (const QString& a : htmltags::Tags(page, QStringLiteral("a")))
            targets << htmltags::Attribute(a, QStringLiteral("href"));
        // A form sends its fields with the request, so a date, 1 June 2030, is added by hand as a
        // browser would add what the user typed.
        for (const QString& form : htmltags::Tags(page, QStringLiteral("form")))
            targets << htmltags::Attribute(form, QStringLiteral("action")) + QStringLiteral("?d2day=1&d2month=6&d2year=2030");
        for (const QString& target : targets) {
            ++links;
            const QString prefix = QStringLiteral("/cgi-bin/astro/");
            ASSERT_TRUE(target.startsWith(prefix)) << target.toStdString();
            // What follows the prefix, query included, is handed over as the action. Just the
            // first chart is given, so a link has to work without the partner.
            const tRun linked =
                Run({"--root", root, "--action", target.mid(prefix.size()), "--now", "2024-05-01T10:00"}, kNatal);
            EXPECT_EQ(linked.exitCode, 0) << target.toStdString() << ": " << linked.err.toStdString();
            // The exit code alone would not show that the linked page is about the same person, so
            // the name is looked for too.
            EXPECT_TRUE(Page(linked).contains(QStringLiteral("A&amp;B &lt;i&gt;"))) << target.toStdString();
        }
    }
    // The progression page's menu (three links) and its date form.
    EXPECT_EQ(links, 4);
}

/// The file's bytes, hashed.
QByteArray HashOf(const QString& file)
{
    QFile in(file);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // An empty array means the file could not be opened or read to its end. A real SHA-256 result
    // has 32 bytes, so the two cannot be confused.
    return in.open(QIODevice::ReadOnly) && hash.addData(&in) ? hash.result() : QByteArray();
}

// The data set beside the root is read, never written: here the installed
// one itself.
TEST_F(Astropage, ReadsTheDataSetAndLeavesItAsItWas)
{
    const QString installed = QString::fromStdString(testpaths::buildDir()) + QStringLiteral("/share/quintara/dbfiles/");
    QDir().mkpath(dir.filePath(QStringLiteral("dbfiles")));
    std::map<QString, std::pair<QByteArray, QDateTime>> before;
    for (const char* name : {"astro.adb", "analysis.adb", "charts.adb"}) {
        const QString file = installed + QLatin1String(name);
        // Taken before the tool runs, as the state to compare with afterwards.
        before[file] = {HashOf(file), QFileInfo(file).lastModified()};
        // Stops here when the installed data set is absent or unreadable; two empty hashes would
        // otherwise compare as equal.
        ASSERT_FALSE(before[file].first.isEmpty()) << file.toStdString();
        // Links rather than copies, so that anything the tool wrote would reach the installed
        // files and show up in the comparison.
        ASSERT_TRUE(QFile::link(file, dir.filePath(QStringLiteral("dbfiles/")) + QLatin1String(name)));
    }
    const tRun run = Run({"--root", root, "--action", "natal01", "--now", "2024-05-01T10:00"}, kNatal);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A run that set the data aside would leave the files unchanged too and prove nothing, so its
    // message must not appear.
    EXPECT_FALSE(run.err.contains(QStringLiteral("not used"))) << run.err.toStdString();
    for (const auto& [file, was] : before) {
        EXPECT_EQ(HashOf(file), was.first) << file.toStdString();
        // Writing the same bytes back would keep the hash but move the modification time, so both
        // are compared.
        EXPECT_EQ(QFileInfo(file).lastModified(), was.second) << file.toStdString();
    }
}

}  // namespace

namespace {

// Stores the user's choice of date order where the tool will look for it; nullopt stands for no
// choice made.
void StoreDateFormat(std::optional<int> order)
{
    tooltest::StoreParameter("DateFormat", order);
}

TEST_F(Astropage, WritesDatesAsTheProgramDoesForTheSameUser)
{
    // 5 March 1990: the order the user chose in the program wins over the
    // regional one, which holds where nothing was chosen.
    const tooltest::tDateOrderCase rows[] = {
        {"German regional settings", std::nullopt, "de_DE.UTF-8", "05/03/1990"},
        {"American regional settings", std::nullopt, "en_US.UTF-8", "03/05/1990"},
        {"month first chosen", 0, "de_DE.UTF-8", "03/05/1990"},
        {"day first chosen", 1, "en_US.UTF-8", "05/03/1990"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Case);
        // Stored before the tool starts, because it runs as a separate process. Each row sets its
        // own state, so none depends on the row before.
        StoreDateFormat(row.Stored);
        const tRun run = Run({"--root", root, "--template", "natal", "--now", "2024-05-01T10:00"}, kNatal,
                             tooltest::EnvironmentIn(row.Lang));
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString page = Page(run);
        // Day 5 and month 3 are both valid as either part, so a swapped order gives another
        // plausible date and not an error. The time after it ties the match to the birth moment.
        EXPECT_TRUE(page.contains(QString::fromLatin1(row.Date) + QStringLiteral(" 14:30"))) << page.toStdString();
    }
    // Clears the choice again, so that tests run later in this program do not inherit the last
    // row's order.
    StoreDateFormat(std::nullopt);
}

}  // namespace
