#include "platform/widgets/QuitSignals.h"

#include "platform/widgets/DialogRunner.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/OpenFileDialog.h"

#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

// A quit signal ends the modal windows: a dialog that is running returns as
// cancelled, with a box it opened on top, and every later box, dialog and
// open-file dialog answers at once without a window.
TEST(QuitSignalsEndModalWindows, OpenOnesCloseAndLaterOnesAnswerAtOnce)
{
    const auto previousBox = MessageBox::SetHandler({});
    const auto previousDialog = DialogRunner::SetHandler({});
    const auto previousOpen = OpenFileDialog::SetHandler({});

    QDialog dialog;
    int boxResult = -1;
    QTimer::singleShot(0, &dialog, [&] {
        // The box on top of the running dialog; the signal comes while both are up.
        QTimer::singleShot(50, [] { QuitSignals::EndModalWindows(); });
        boxResult = MessageBox::Show({QStringLiteral("Save the chart?"), QString(), MessageBox::tIcon::Question,
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel});
    });
    EXPECT_EQ(DialogRunner::Exec(dialog), QDialog::Rejected);
    EXPECT_NE(boxResult, int(QMessageBox::Yes));

    EXPECT_EQ(MessageBox::Show({QStringLiteral("Close?"), QString(), MessageBox::tIcon::Question,
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel}),
              int(QMessageBox::No));
    EXPECT_EQ(MessageBox::Show({QStringLiteral("Go on?"), QString(), MessageBox::tIcon::Question,
                                QMessageBox::Ok | QMessageBox::Cancel}),
              int(QMessageBox::Cancel));
    EXPECT_EQ(MessageBox::Warning(QStringLiteral("File not found: x")), int(QMessageBox::Ok));
    QDialog later;
    EXPECT_EQ(DialogRunner::Exec(later), QDialog::Rejected);
    EXPECT_EQ(OpenFileDialog::Execute({QStringLiteral("Find file astro.adb"), QString(), QStringLiteral("astro.adb"),
                                       QString()}),
              QStringLiteral("astro.adb"));

    MessageBox::SetHandler(previousBox);
    DialogRunner::SetHandler(previousDialog);
    OpenFileDialog::SetHandler(previousOpen);
}
