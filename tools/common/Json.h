#pragma once

#include <map>
#include <string>
#include <vector>

/// A small JSON value for the developer tools: null, boolean, number,
/// string, array or object. Object keys keep no order.
struct tJsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0.0;
    std::string text;
    std::vector<tJsonValue> items;
    std::map<std::string, tJsonValue> members;

    /// The member's number, or fallback when it is missing or not a number.
    double NumberOr(const std::string& key, double fallback) const;
    bool Has(const std::string& key) const { return members.count(key) != 0; }
};

/// Parses one JSON text; false with a message on a syntax error. Strings
/// come out in UTF-8; an escaped surrogate pair ("\ud83d\ude00") is one
/// character, and a surrogate escaped without its partner is an error.
bool ParseJson(const std::string& text, tJsonValue& out, std::string& error);

/// Writes a number with enough digits for round trips of degrees and days.
std::string JsonNumber(double value);
/// Writes a string literal with the escapes JSON requires.
std::string JsonString(const std::string& text);
