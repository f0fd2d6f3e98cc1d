// The main of every test executable. Before Qt starts, HOME and the XDG
// folders are pointed at a fresh temporary folder, so that settings
// (QSettings), the documents folder and any data a test writes never touch
// the real user's files. The folder is removed when the tests end.

#include <QApplication>
#include <QDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    char pattern[] = "/tmp/quintara-test-XXXXXX";
    const char* home = mkdtemp(pattern);
    if (home == nullptr)
        return 2;
    const std::string root(home);
    for (const char* sub : {"/.config", "/.local/share", "/.cache", "/Documents"})
        QDir().mkpath(QString::fromStdString(root + sub));
    setenv("HOME", root.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root + "/.cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", root.c_str(), 1);
    if (std::getenv("QT_QPA_PLATFORM") == nullptr)
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const int result = RUN_ALL_TESTS();
    QDir(QString::fromStdString(root)).removeRecursively();
    return result;
}
