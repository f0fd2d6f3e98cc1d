// Going from one language to another and back on the full data set with the
// shipped language files: the points table and the display records the
// reports read their aspect names from follow every change, also after a
// restart.

#include "DataFixture.h"

#include "engine/settings/Options.h"
#include "engine/texts/PCLanguage.h"
#include "tests/support/TestPaths.h"

#include <QTemporaryDir>

namespace {

class LanguageSwitch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CopyFullAstro(copy_.path()));
        ASSERT_NO_FATAL_FAILURE(Open());
    }

    void Open()
    {
        data_ = std::make_unique<TData>();
        ASSERT_NO_FATAL_FAILURE(OpenAstro(*data_, copy_.path()));
        language_ = std::make_unique<tPCLanguage>(
            nullptr, QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/lang"), user_.path());
        options_ = std::make_unique<TOptions>(language_.get(), data_.get());
    }

    // What the language dialog does: the list's click makes the language
    // current and marks it changed, OK writes the names.
    void Choose(int number)
    {
        language_->SetLanguage(number);
        language_->SetChanged(true);
        // Something reads the display records before OK (a window redrawn
        // behind the dialog): they come from the table as it still is.
        (void)options_->AspectItem(1);
        QString error;
        ASSERT_TRUE(language_->WritePointNames(*data_, error)) << error.toStdString();
    }

    // The names of the first four aspect kinds as the reports read them.
    std::string AspectNames()
    {
        QStringList names;
        for (int kind : {1, 2, 3, 4})
            names << options_->AspectItem(kind).NAME;
        return names.join(QStringLiteral(", ")).toStdString();
    }

    QTemporaryDir copy_;
    QTemporaryDir user_;
    std::unique_ptr<TData> data_;
    std::unique_ptr<tPCLanguage> language_;
    std::unique_ptr<TOptions> options_;
};

TEST_F(LanguageSwitch, EnglishComesBackAfterGermanAndFrench)
{
    const std::string english = "Conjunction, Sextile, Square, Trine";
    ASSERT_NO_FATAL_FAILURE(Choose(49));
    EXPECT_EQ(AspectNames(), "Konjunktion, Sextil, Quadrat, Trigon");
    ASSERT_NO_FATAL_FAILURE(Choose(1));
    EXPECT_EQ(AspectNames(), english);
    EXPECT_EQ(options_->BodyItem(25).SHORTNAME, QStringLiteral("Chi"));
    ASSERT_NO_FATAL_FAILURE(Choose(33));
    ASSERT_NO_FATAL_FAILURE(Choose(1));
    EXPECT_EQ(AspectNames(), english);

    // A restart: the program starts in English and finds the table English.
    options_.reset();
    language_.reset();
    data_.reset();
    ASSERT_NO_FATAL_FAILURE(Open());
    language_->SetLanguage(1);
    QString error;
    ASSERT_TRUE(language_->WritePointNames(*data_, error)) << error.toStdString();
    EXPECT_EQ(AspectNames(), english);
}

}  // namespace
