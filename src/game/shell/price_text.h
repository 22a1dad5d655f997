// Money as the player reads it and as the scenes write it: decimal digits with "," thousands
// separators.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velorand::game {

// The whole number left once every "," is removed: "12,500" is 12500. Nullopt for anything else
// (empty, a sign, a decimal point, letters, beyond 32 bits), so a bad text in a scene pays nothing.
std::optional<int32_t> ParsePriceText(std::string_view text);

// An amount with "," between each group of three digits: 12500 is "12,500", -5000 is "-5,000". Every
// price, balance, prize and fine on screen goes through here so they all read alike.
std::string MoneyText(int64_t amount);

}  // namespace velorand::game
