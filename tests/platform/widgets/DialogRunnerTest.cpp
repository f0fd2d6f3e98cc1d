/*
 * Checks that the handler installed last answers Exec and that leaving its scope brings the
 * previous one back: the inner handler accepts the dialog, then the outer one rejects it, called
 * just once.
 */
#include "platform/widgets/DialogRunner.h"

#include <QDialog>

#include <gtest/gtest.h>

TEST(DialogRunner, HandlerAnswersAndScopeRestoresThePreviousOne)
{
    QDialog dialog;
    int outerCalls = 0;
    DialogRunner::tScopedHandler outer([&](QDialog& d) {
        ++outerCalls;
        d.done(QDialog::Rejected);
        return d.result();
    });
    {
        DialogRunner::tScopedHandler inner([](QDialog& d) {
            d.show();
            d.accept();
            return d.result();
        });
        EXPECT_EQ(DialogRunner::Exec(dialog), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
    }
    EXPECT_EQ(DialogRunner::Exec(dialog), QDialog::Rejected);
    EXPECT_EQ(outerCalls, 1);
}
