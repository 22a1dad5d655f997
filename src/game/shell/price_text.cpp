#include "game/shell/price_text.h"

#include <charconv>
#include <string>

namespace velorand::game {

std::optional<int32_t> ParsePriceText(std::string_view text) {
  std::string digits(text);
  std::erase(digits, ',');
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
  int32_t value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace velorand::game
