#pragma once

#include "tests/shell/dialogs/DialogFixture.h"

#include <QByteArray>
#include <QString>

#include <memory>

class TPCOptions;
class tPCLanguage;

/// The settings dialogs' tests: DialogFixture's databases with a small
/// points table (Sun, Mars, the node, the Ascendant, the styles 0 to -10
/// and the aspect kinds 1 to 12), a settings object that is the program's
/// `Options` on a settings key of its own (emptied first) and opens those
/// databases, and English as the current language.
class SettingsFixture : public DialogFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A settings object read afresh from the store, as after a restart
    /// (the current one is saved and dropped first).
    void RestartOptions();
    /// The whole settings file as it lies on disk.
    QByteArray SettingsFile() const;
    /// One column of the PLANETS row NUM, as another program would read it.
    QVariant Point(int num, const char* column);

    static QString Key() { return QStringLiteral("Software\\Quintara8Settings"); }

    std::unique_ptr<TPCOptions> options;

private:
    void seedPoints();
    void makeOptions();
};
