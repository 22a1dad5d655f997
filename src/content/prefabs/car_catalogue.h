// The cars of the game: the garage's catalogue (bought with in-game money) and the models the city's
// car menu places. Each entry says how the car looks and drives; the car prefab builds it from this.
#pragma once

#include <span>
#include <string_view>

#include "platform/core/math.h"

namespace velorand::content {

enum class BodyKind { kHatchback, kSedan, kCoupe, kSuv, kPickup, kSupercar };

struct CarModel {
  std::string_view name;   // Persian, logical order (shown by a right-to-left label)
  std::string_view maker;  // Latin short name, drawn as the maker's logo
  std::string_view price;  // with "," thousands separators, as the garage shows it
  float topSpeed;          // km/h
  BodyKind body;
  float length, width, height;  // metres, body without wheels
  float wheelRadius;
  Color paint;
  Color logoColor;
  float enginePower;  // relative to an average family car (1)
};

// The garage catalogue; the index is the car number.
std::span<const CarModel> GarageCatalogue();
// The city car menu's models, in the menu's order.
std::span<const CarModel> CityModels();

}  // namespace velorand::content
