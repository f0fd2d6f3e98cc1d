#pragma once

#include <QString>

/// The edit masks of the program's forms, in their own language
/// ("!90/00/0099;1;_"), turned into QLineEdit input masks.
///
/// Form language: '0' a required digit, '9' an optional digit, '#' an
/// optional digit or sign, 'L'/'l' a required/optional letter, 'A'/'a' a
/// required/optional letter or digit, 'C'/'c' a required/optional character,
/// '>' and '<' upper and lower case from there on, '\' takes the next
/// character literally, '!' (blanks trimmed at the start) has no Qt
/// counterpart and is dropped; everything else is a literal. After the mask,
/// ";1" or ";0" (whether literals are kept in the text; Qt always keeps
/// them) and ";c", the character shown for an empty position.
namespace InputMask {

/// The Qt input mask of a form mask; literals that are mask characters in
/// Qt's language are escaped. An empty mask gives an empty mask.
QString ToQt(const QString& formMask);

}  // namespace InputMask
