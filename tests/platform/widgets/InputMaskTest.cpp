#include "platform/widgets/InputMask.h"

#include <gtest/gtest.h>

TEST(InputMask, FormMasksBecomeQtMasks)
{
    const struct {
        const char* form;
        const char* qt;
    } cases[] = {
        {"!90/00/0099;1;_", "09/99/9900;_"},  // optional and required digits swap letters
        {"!90/90/0000;1;_", "09/09/9999;_"},
        {"!90:00 ll;1;_", "09:99 aa;_"},      // optional letters
        {"!99.99!;1;_", "00.00;_"},
        {"99:99;1;_", "00:00;_"},
        {"LLL-AAA;0;*", "AAA-NNN;*"},         // required letters and alphanumerics
        {"Hh\\9", "\\H\\h\\9;_"},             // literals that Qt would read as mask characters
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InputMask::ToQt(QString::fromLatin1(c.form)), QString::fromLatin1(c.qt)) << c.form;
}
