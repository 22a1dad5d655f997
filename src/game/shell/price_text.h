// Prices and prizes as the scenes write them: decimal digits with optional "," thousands separators.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velorand::game {

// The whole number left once every "," is removed: "12,500" is 12500. Nullopt for anything else
// (empty, a sign, a decimal point, letters, beyond 32 bits), so a bad text in a scene pays nothing.
std::optional<int32_t> ParsePriceText(std::string_view text);

}  // namespace velorand::game
