// The tools' JSON reader on the escapes of characters beyond the ASCII set:
// a name typed with an emoji or another character beyond U+FFFF arrives as
// a pair of \u escapes and must come out as that one character.

#include "tools/common/Json.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ToolsJson, EscapesReadAsTheCharactersTheyName)
{
    // The raw strings keep the backslashes, so the reader meets the escapes and not the compiler.
    // The expected text of the second case is split before its b, which would otherwise be read as
    // one more digit of \x9E.
    const struct {
        const char* name;
        const char* text;
        std::string expected;
    } cases[] = {
        {"a surrogate pair", R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
        {"a pair in upper case between letters", R"("a\uD834\uDD1Eb")", "a\xF0\x9D\x84\x9E" "b"},
        {"the last character of all", R"("\udbff\udfff")", "\xF4\x8F\xBF\xBF"},
        {"two and three bytes", R"("Zo\u00e9 \u20ac")", "Zo\xC3\xA9 \xE2\x82\xAC"},
        {"the last one of three bytes", R"("\uffff")", "\xEF\xBF\xBF"},
    };
    for (const auto& c : cases) {
        tJsonValue value;
        std::string error;
        // ASSERT, because value says nothing about a text that was refused.
        ASSERT_TRUE(ParseJson(c.text, value, error)) << c.name << ": " << error;
        EXPECT_EQ(value.kind, tJsonValue::Kind::String) << c.name;
        EXPECT_EQ(value.text, c.expected) << c.name;
    }
}

TEST(ToolsJson, ALoneSurrogateOrABadEscapeIsRefusedWhereItStands)
{
    // Offsets count from 0 over the whole text, so an escape right after the opening quote is at
    // 1. In the object, {"name":"x takes offsets 0 to 9 and the escape stands at 10. Of two high
    // surrogates the first is the one named.
    const struct {
        const char* name;
        const char* text;
        const char* message;
    } cases[] = {
        {"a high surrogate at the end", R"("\ud83d")", "lone surrogate in a \\u escape at offset 1"},
        {"a high surrogate before a letter", R"({"name":"x\ud83dA"})", "lone surrogate in a \\u escape at offset 10"},
        {"two high surrogates", R"("\ud83d\ud83d")", "lone surrogate in a \\u escape at offset 1"},
        {"a high surrogate before another escape", R"("\ud83d\u0041")", "lone surrogate in a \\u escape at offset 1"},
        {"a low surrogate first", R"("\ude00\ud83d")", "lone surrogate in a \\u escape at offset 1"},
        {"no hex digits", R"("\u12zz")", "bad \\u escape at offset 1"},
        {"cut short", R"("\u12)", "bad \\u escape at offset 1"},
    };
    for (const auto& c : cases) {
        tJsonValue value;
        std::string error;
        EXPECT_FALSE(ParseJson(c.text, value, error)) << c.name;
        EXPECT_EQ(error, c.message) << c.name;
    }
}

}  // namespace
