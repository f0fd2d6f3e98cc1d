#pragma once

// The program speaking one language of the shipped language files (lang/ of
// the repository) while an object of this class lives: the program's text
// object and, when given, the settings' one are a text object of that
// language, and are put back afterwards. Translations it writes go to a
// temporary folder. Header only: the tests that use it link the text layer
// through the program's libraries.

#include "engine/settings/Options.h"
#include "engine/texts/PCLanguage.h"
#include "tests/support/TestPaths.h"

#include <QTemporaryDir>

namespace languagetest {

class tShippedLanguage {
public:
    explicit tShippedLanguage(int number, TOptions* options = nullptr)
        : language_(nullptr, QString::fromStdString(testpaths::sourceDir()) + QStringLiteral("/lang"),
                    userDir_.path()),
          saved_(Language), options_(options), savedOfOptions_(options ? options->Language() : nullptr)
    {
        language_.SetLanguage(number);
        Language = &language_;
        if (options_)
            options_->SetLanguageObject(&language_);
    }
    ~tShippedLanguage()
    {
        Language = saved_;
        if (options_)
            options_->SetLanguageObject(savedOfOptions_);
    }
    tShippedLanguage(const tShippedLanguage&) = delete;
    tShippedLanguage& operator=(const tShippedLanguage&) = delete;

    tPCLanguage& Get() { return language_; }

private:
    QTemporaryDir userDir_;
    tPCLanguage language_;
    tPCLanguage* saved_;
    TOptions* options_;
    tLanguage* savedOfOptions_;
};

}  // namespace languagetest
