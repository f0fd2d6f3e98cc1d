#pragma once

#include <QString>

#include <cstdint>

class tLanguage;

/// The few things the settings ask of the text object, in one place: its
/// change flag, numbered texts, the current language and its file code.
/// Every function accepts a null language and then answers as the built-in
/// English table would.
namespace OptionsLanguage {

bool Changed(const tLanguage& language);
void ClearChanged(tLanguage& language);
/// Text n of the current language (built-in English without a language).
QString Text(tLanguage* language, int32_t n);
/// Makes number the current language (below 1: the system's language).
void Select(tLanguage* language, int32_t number);
/// The current language number; -1 without a language.
int32_t Number(const tLanguage* language);
/// Two-letter file code of the current language ("en" without a language).
QString Code(const tLanguage* language);

}  // namespace OptionsLanguage
