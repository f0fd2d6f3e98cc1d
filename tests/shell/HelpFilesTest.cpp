// The shipped help files: one per language, each with a topic for every
// help context the program's forms use, and no link to a missing topic.

#include "platform/widgets/HelpViewer.h"
#include "tests/support/TestPaths.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

/// The help contexts of the main form (0), the windows and the dialogs.
constexpr int kContexts[] = {0,    101,  102,  106,  107,  108,  110,  201,  301,  302,  303,  304,  306,
                             307,  308,  309,  310,  311,  312,  402,  403,  404,  501,  502,  503,  504,
                             506,  507,  508,  509,  511,  512,  521,  601,  620,  903,  904,  905,  1081,
                             1082, 1083, 1084, 1085, 1087, 1088, 2201, 3011, 6010, 6012, 6014, 6015, 6111};

QString Read(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

}  // namespace

TEST(HelpFilesTest, EveryLanguageHasATopicForEveryContext)
{
    for (const char* code : {"en", "fr", "de"}) {
        const QString html = Read(QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/help/") +
                                  QLatin1String(code) + QStringLiteral(".html"));
        ASSERT_FALSE(html.isEmpty()) << code;
        EXPECT_FALSE(html.contains(QChar::ReplacementCharacter)) << code << ": not UTF-8";
        QSet<QString> anchors;
        const QRegularExpression name(QStringLiteral("<a name=\"([^\"]+)\""));
        for (auto it = name.globalMatch(html); it.hasNext();)
            anchors.insert(it.next().captured(1));
        for (const int context : kContexts)
            EXPECT_TRUE(anchors.contains(HelpViewer::AnchorOf(context))) << code << " lacks context " << context;
        const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            EXPECT_TRUE(anchors.contains(target)) << code << " links to a missing #" << target.toStdString();
        }
    }
}
