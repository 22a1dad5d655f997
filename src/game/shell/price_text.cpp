/*
 * Converts between whole amounts and comma-grouped text, in both directions without the process
 * locale.
 */
#include "game/shell/price_text.h"

#include <charconv>
#include <string>

namespace velorand::game {

std::optional<int32_t> ParsePriceText(std::string_view text) {
  std::string digits(text);
  std::erase(digits, ',');
  // from_chars itself accepts a leading "-", so the first character is checked here to keep
  // negatives out.
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
  int32_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::string MoneyText(int64_t amount) {
  // Through an unsigned magnitude: the most negative amount has no positive counterpart.
  const bool negative = amount < 0;
  uint64_t magnitude = negative ? uint64_t(0) - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
  std::string digits = std::to_string(magnitude);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (negative) out += '-';
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where a multiple of three digits remains: in 12500 that is before i = 2, giving
    // "12,500".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

}  // namespace velorand::game
