#include "platform/widgets/ProgressDlg.h"

#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

// The work runs once the dialog is up and closes it with its outcome; the
// bar follows Advance.
TEST(ProgressDlg, FinishedWorkAcceptsAndFailedWorkRejects)
{
    for (const bool finishes : {true, false}) {
        QList<int> values;
        TProgressDlg dialog(nullptr, QStringLiteral("Work"), [&values, finishes](TProgressDlg& progress) {
            for (const double part : {0.0, 0.25, 1.0}) {
                EXPECT_TRUE(progress.Advance(part));
                values << progress.Bar->value();
            }
            return finishes;
        });
        EXPECT_EQ(dialog.exec(), finishes ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(values, (QList<int>{0, 250, 1000}));
        EXPECT_FALSE(dialog.isVisible());
    }
}

// Cancel (and the window's close, which rejects) asks the work to stop;
// the dialog waits for it and closes rejected. Rejected before the work
// began, the work never runs.
TEST(ProgressDlg, CancelStopsTheWorkAndRejects)
{
    int slices = 0;
    TProgressDlg dialog(nullptr, QStringLiteral("Work"), [&slices](TProgressDlg& progress) {
        while (progress.Advance(slices / 100.0)) {
            if (++slices == 3)
                progress.CancelBtn->click();
            if (slices > 10)
                return true;
        }
        return false;
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(slices, 3);
    EXPECT_TRUE(dialog.Cancelled());

    bool ran = false;
    TProgressDlg early(nullptr, QStringLiteral("Work"), [&ran](TProgressDlg&) { return ran = true; });
    early.reject();
    EXPECT_EQ(early.result(), QDialog::Rejected);
    EXPECT_FALSE(ran);
}
