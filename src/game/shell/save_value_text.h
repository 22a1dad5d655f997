// The texts the save store writes for its typed values, and the rules for reading them back.
// Digits are always ASCII; only the decimal separator of floats follows the device's number format.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velorand::game {

// Decimal digits, "-" before negatives, no grouping: "0", "15", "-250".
std::string FormatSaveInt(int32_t value);
// The same, with white space around it ignored; nullopt for anything else or outside 32 bits.
std::optional<int32_t> ParseSaveInt(std::string_view text);

// At most 7 significant digits, no grouping, trailing zeros dropped; the exponent form (capital E,
// sign, two digits or more) below 0.0001 and from 10 000 000 up: "0.3", "500", "0.7345679", "1E-05",
// "1E+07". `separator` is the decimal separator, "." or "/". NaN and infinities as "NaN", "Infinity",
// "-Infinity".
std::string FormatSaveFloat(float value, char separator);
// The nearest float to a decimal text (white space around it ignored, optional sign and exponent).
// Either separator is accepted, so a save stays readable when the device's number format changes.
std::optional<float> ParseSaveFloat(std::string_view text);

// "True" or "False".
std::string FormatSaveBool(bool value);
// "true" or "false" in any letter case, white space around it ignored.
std::optional<bool> ParseSaveBool(std::string_view text);

}  // namespace velorand::game
