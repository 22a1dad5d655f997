// The device's number format, as far as the game's stored numbers depend on it: the decimal separator.
// Persian-language devices write one half as "0/5"; everywhere else it is "0.5". Digits stay ASCII.
#pragma once

namespace velorand::device {

enum class NumberFormat { kDefault, kPersian };

// Read once from the locale of the environment (LC_ALL, then LC_NUMERIC, then LANG: a language of
// "fa" is Persian) unless set explicitly.
NumberFormat CurrentNumberFormat();
void SetNumberFormat(NumberFormat format);
// "." by default, "/" under a Persian number format.
char DecimalSeparator();

}  // namespace velorand::device
