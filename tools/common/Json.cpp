/*
 * Turns JSON text into a tree of tJsonValue and writes numbers and strings back as JSON. ParseJson
 * empties the result and runs a recursive descent parser over the text, where Value picks a reader
 * by the first character, and Array and Object call Value again for their contents. The readers
 * share one position and one message: a reader that fails sets the message and returns false, and
 * its callers pass that up until Parse adds the offset. NumberOr reads a member of the finished
 * tree; JsonNumber and JsonString work without the parser.
 */
#include "tools/common/Json.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Holds the state of a single pass over one text. Position and message are not reset, so each text
// needs a parser of its own.
class tJsonParser {
public:
    explicit tJsonParser(const std::string& text) : s_(text) {}

    bool Parse(tJsonValue& out, std::string& error)
    {
        if (!Value(out, 0)) {
            error = error_ + " at offset " + std::to_string(pos_);
            return false;
        }
        SkipBlanks();
        // One value must fill the whole text: for "1 2" Value succeeds and this check fails at
        // offset 2.
        if (pos_ != s_.size()) {
            error = "trailing characters at offset " + std::to_string(pos_);
            return false;
        }
        return true;
    }

private:
    // Bounds the recursion, and with it the stack a deeply nested text can use. The outermost
    // value has depth 0, so 65 arrays inside each other still pass when the innermost is empty.
    static constexpr int MaxDepth = 64;

    void SkipBlanks()
    {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_])))
            ++pos_;
    }

    /// Consumes c when it is the next character.
    bool Eat(char c)
    {
        if (pos_ >= s_.size() || s_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }

    bool Fail(const char* message)
    {
        error_ = message;
        return false;
    }

    bool Literal(const char* word)
    {
        const std::string w(word);
        // compare stops at the end of the text, so a cut-off "tru" simply differs. Letters after
        // the word are left to the caller, which expects a comma, a closing bracket or the end
        // there.
        if (s_.compare(pos_, w.size(), w) != 0)
            return Fail("unknown literal");
        pos_ += w.size();
        return true;
    }

    bool Value(tJsonValue& out, int depth)
    {
        if (depth > MaxDepth)
            return Fail("nesting too deep");
        SkipBlanks();
        if (pos_ >= s_.size())
            return Fail("unexpected end");
        const char c = s_[pos_];
        if (c == '{')
            return Object(out, depth);
        if (c == '[')
            return Array(out, depth);
        if (c == '"') {
            out.kind = tJsonValue::Kind::String;
            return String(out.text);
        }
        if (c == 't' || c == 'f') {
            out.kind = tJsonValue::Kind::Boolean;
            out.boolean = c == 't';
            return Literal(c == 't' ? "true" : "false");
        }
        if (c == 'n') {
            out.kind = tJsonValue::Kind::Null;
            return Literal("null");
        }
        // Whatever starts no other kind is tried as a number, so a stray character is reported as
        // a bad number, as is the ] in "[1,]".
        return Number(out);
    }

    bool Number(tJsonValue& out)
    {
        const char* begin = s_.c_str() + pos_;
        char* end = nullptr;
        // strtod finds the end of the number itself and stops at the latest at the terminating
        // null of c_str. No progress means no number, and 1e999 overflows to infinity, which is
        // refused.
        const double v = std::strtod(begin, &end);
        if (end == begin || !std::isfinite(v))
            return Fail("bad number");
        pos_ += static_cast<std::size_t>(end - begin);
        out.kind = tJsonValue::Kind::Number;
        out.number = v;
        return true;
    }

    // Writes a code point as one to four UTF-8 bytes, the first carrying the length and the top
    // bits, each later one six bits. U+00E9 becomes C3 A9 and U+1F600 becomes F0 9F 98 80.
    static void AppendUtf8(std::string& out, unsigned cp)
    {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    /// Reads the four hex digits of a \u escape.
    bool Hex4(unsigned& unit)
    {
        if (pos_ + 4 > s_.size())
            return false;
        unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = s_[pos_ + static_cast<std::size_t>(i)];
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                return false;
            // Setting bit 0x20 turns A to F into a to f, and the digits sort below the letters, so
            // c <= '9' tells them apart: "e9" gives 14 * 16 + 9 = 233.
            unit = unit * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
        }
        pos_ += 4;
        return true;
    }

    /// The character of a \u escape whose backslash lies at start, pos_
    /// after its "u". A character beyond U+FFFF comes as two escapes, a
    /// high and a low surrogate, which name it together; a surrogate
    /// without its partner names no character and is refused, with the
    /// offset of its escape.
    bool Escaped(std::size_t start, unsigned& cp)
    {
        const auto fail = [&](const char* message) {
            pos_ = start;
            return Fail(message);
        };
        if (!Hex4(cp))
            return fail("bad \\u escape");
        const auto high = [](unsigned u) { return u >= 0xD800 && u <= 0xDBFF; };
        const auto low = [](unsigned u) { return u >= 0xDC00 && u <= 0xDFFF; };
        if (low(cp))
            return fail("lone surrogate in a \\u escape");
        if (!high(cp))
            return true;
        unsigned second = 0;
        if (s_.compare(pos_, 2, "\\u") != 0)
            return fail("lone surrogate in a \\u escape");
        pos_ += 2;
        if (!Hex4(second) || !low(second))
            return fail("lone surrogate in a \\u escape");
        // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        cp = 0x10000 + ((cp - 0xD800) << 10) + (second - 0xDC00);
        return true;
    }

    bool String(std::string& out)
    {
        ++pos_;  // opening quote
        out.clear();
        while (pos_ < s_.size()) {
            const char c = s_[pos_++];
            if (c == '"')
                return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= s_.size())
                break;
            const char esc = s_[pos_++];
            switch (esc) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'u': {
                unsigned cp = 0;
                // The position is past the "u" here, so two back is the backslash, the offset an
                // error names.
                if (!Escaped(pos_ - 2, cp))
                    return false;
                AppendUtf8(out, cp);
                break;
            }
            default: out += esc; break;
            }
        }
        return Fail("unterminated string");
    }

    bool Array(tJsonValue& out, int depth)
    {
        ++pos_;
        out.kind = tJsonValue::Kind::Array;
        SkipBlanks();
        if (Eat(']'))
            return true;
        for (;;) {
            tJsonValue item;
            if (!Value(item, depth + 1))
                return false;
            out.items.push_back(std::move(item));
            SkipBlanks();
            if (Eat(','))
                continue;
            if (Eat(']'))
                return true;
            return Fail("expected , or ]");
        }
    }

    bool Object(tJsonValue& out, int depth)
    {
        ++pos_;
        out.kind = tJsonValue::Kind::Object;
        SkipBlanks();
        if (Eat('}'))
            return true;
        for (;;) {
            SkipBlanks();
            if (pos_ >= s_.size() || s_[pos_] != '"')
                return Fail("expected a key");
            std::string key;
            if (!String(key))
                return false;
            SkipBlanks();
            if (!Eat(':'))
                return Fail("expected :");
            tJsonValue value;
            if (!Value(value, depth + 1))
                return false;
            // A key given twice keeps its last value.
            out.members[key] = std::move(value);
            SkipBlanks();
            if (Eat(','))
                continue;
            if (Eat('}'))
                return true;
            return Fail("expected , or }");
        }
    }

    // Only referred to, so the text must outlive the parser.
    const std::string& s_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

double tJsonValue::NumberOr(const std::string& key, double fallback) const
{
    const auto it = members.find(key);
    if (it == members.end())
        return fallback;
    if (it->second.kind == Kind::Number)
        return it->second.number;
    if (it->second.kind == Kind::Boolean)
        return it->second.boolean ? 1.0 : 0.0;
    return fallback;
}

bool ParseJson(const std::string& text, tJsonValue& out, std::string& error)
{
    // A value used before must not keep old items or members, since Array and Object add to what
    // they find.
    out = tJsonValue();
    return tJsonParser(text).Parse(out, error);
}

std::string JsonNumber(double value)
{
    if (!std::isfinite(value))
        return "null";
    char buf[40];
    // Fifteen significant digits write 0.1 as 0.1, where seventeen would show 0.10000000000000001.
    std::snprintf(buf, sizeof buf, "%.15g", value);
    return buf;
}

std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
                out += buf;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}
