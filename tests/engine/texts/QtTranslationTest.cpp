// Qt's own texts (standard buttons, print and file dialogs) follow the
// language the text object makes current, as the program block wires them.

#include "engine/texts/PCLanguage.h"

#include "tests/engine/texts/QStringPrinter.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What Qt writes on a standard Cancel button and in its print dialog.
QString qtCancel() { return QCoreApplication::translate("QPlatformTheme", "Cancel"); }
QString qtPrintTitle() { return QCoreApplication::translate("QPrintDialog", "Print"); }

class QtTranslationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        tPCLanguage::SetLanguageListener([this](int number) { qt_.Select(number); });
    }
    void TearDown() override { tPCLanguage::SetLanguageListener({}); }

    QTemporaryDir root_;
    tQtTranslation qt_;
};

TEST_F(QtTranslationTest, QtTextsFollowTheLanguageAndEnglishRemovesTheCatalogue)
{
    tPCLanguage language(nullptr, root_.filePath(QStringLiteral("bin")), root_.filePath(QStringLiteral("user")));
    struct Row {
        int number;
        const char* cancel;
        const char* print;
        const char* catalogue;  // the end of the installed file's name; empty: none
    };
    const Row rows[] = {
        {49, "Abbrechen", "Drucken", "qtbase_de.qm"},
        {33, "Annuler", "Imprimer", "qtbase_fr.qm"},
        {1, "Cancel", "Print", ""},
        {49, "Abbrechen", "Drucken", "qtbase_de.qm"},
        // A language the program has no texts of its own for shows English
        // texts, and Qt does the same.
        {86, "Cancel", "Print", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("language " + std::to_string(row.number));
        language.SetLanguage(row.number);
        EXPECT_EQ(qtCancel(), QString::fromUtf8(row.cancel));
        EXPECT_EQ(qtPrintTitle(), QString::fromUtf8(row.print));
        const QString file = qt_.CatalogueFile();
        if (*row.catalogue) {
            EXPECT_TRUE(file.endsWith(QString::fromLatin1(row.catalogue))) << file.toStdString();
        } else {
            EXPECT_TRUE(file.isEmpty()) << file.toStdString();
        }
    }
}

// The catalogue goes with the translation object: nothing is left
// installed behind it.
TEST(QtTranslation, EndsWithItsOwner)
{
    {
        tQtTranslation qt;
        ASSERT_TRUE(qt.Select(49)) << "no German catalogue of Qt (Debian's qt6-translations-l10n)";
        EXPECT_EQ(qtCancel(), QStringLiteral("Abbrechen"));
    }
    EXPECT_EQ(qtCancel(), QStringLiteral("Cancel"));
}

}  // namespace
