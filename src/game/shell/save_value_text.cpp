#include "game/shell/save_value_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace velorand::game {
namespace {

// The white space the number and boolean readers skip: tab, line feed, vertical tab, form feed,
// carriage return and space.
bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back()))
    s.remove_suffix(1);
  return s;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool EqualsIgnoringCase(std::string_view s, std::string_view lower) {
  if (s.size() != lower.size()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

}  // namespace

std::string FormatSaveInt(int32_t value) {
  char text[16];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}

std::optional<int32_t> ParseSaveInt(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (char c : text)
    if (!IsDigit(c)) return std::nullopt;
  // Parsed as a 64-bit magnitude so that -2147483648 needs no special case.
  int64_t magnitude = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(value);
}

std::string FormatSaveFloat(float value, char separator) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // to_chars is the C locale's "%.7g" whatever the process locale is: the same thresholds for the
  // exponent form (below 1E-04, from 1E+07 on, judged after rounding to 7 digits) and two exponent
  // digits at least.
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
  std::string out(text, end);
  for (char& c : out) {
    if (c == 'e') c = 'E';
    if (c == '.') c = separator;
  }
  return out;
}

std::optional<float> ParseSaveFloat(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (EqualsIgnoringCase(text, "nan")) return std::numeric_limits<float>::quiet_NaN();
  if (EqualsIgnoringCase(text, "infinity"))
    return negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();

  // digits [separator digits] [E [sign] digits], rewritten for from_chars with "." as the separator.
  std::string normal;
  normal.reserve(text.size() + 1);
  if (negative) normal.push_back('-');
  size_t i = 0, mantissaDigits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits)
    normal.push_back(text[i]);
  if (i < text.size() && (text[i] == '.' || text[i] == '/')) {
    normal.push_back('.');
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits)
      normal.push_back(text[i]);
  }
  if (mantissaDigits == 0) return std::nullopt;
  bool negativeExponent = false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    normal.push_back('e');
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
      negativeExponent = text[i] == '-';
      normal.push_back(text[i++]);
    }
    size_t exponentDigits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i, ++exponentDigits)
      normal.push_back(text[i]);
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;

  float value = 0;
  auto [end, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  if (end != normal.data() + normal.size()) return std::nullopt;
  if (ec == std::errc::result_out_of_range) {
    // Too small for a float reads as zero; too large is no float at all.
    double wide = 0;
    auto [wideEnd, wideEc] = std::from_chars(normal.data(), normal.data() + normal.size(), wide);
    const bool tiny = (wideEc == std::errc() && std::fabs(wide) < 1) ||
                      (wideEc == std::errc::result_out_of_range && negativeExponent);
    if (!tiny) return std::nullopt;
    return negative ? -0.0f : 0.0f;
  }
  if (ec != std::errc()) return std::nullopt;
  return value;
}

std::string FormatSaveBool(bool value) {
  return value ? "True" : "False";
}

std::optional<bool> ParseSaveBool(std::string_view text) {
  text = Trim(text);
  if (EqualsIgnoringCase(text, "true")) return true;
  if (EqualsIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

}  // namespace velorand::game
