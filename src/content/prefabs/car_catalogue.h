// The cars of the game: the garage's catalogue (bought with in-game money) and the models the city's
// car menu places. Each entry says how the car looks and drives; the car prefab builds it from this.
#pragma once

#include <span>
#include <string_view>

#include "platform/core/math.h"

namespace velorand::content {

enum class BodyKind { kHatchback, kSedan, kCoupe, kSuv, kPickup, kSupercar };

// The shape the body generator draws: where the glasshouse stands and how the tail ends.
enum class BodyStyle { kHatchback, kSedan, kCoupe, kEstate, kPickup, kSuv, kVan, kSports };

// A model's body lines over its style's defaults (a zero takes the style's figure).
struct BodyLines {
  BodyStyle style = BodyStyle::kSedan;
  float belt = 0;  // the bonnet and window line as a share of the body height
  float rake = 0;  // how far the roof's front edge sits back from the windscreen's foot, share of length
  float roof = 0;  // the roof's length as a share of the car's length
};

// How a model drives, as a road test measures it.
struct CarHandling {
  float mass;       // kg
  float zeroTo100;  // s from a standstill to 100 km/h
  float brakeG;     // deceleration of full brakes on dry asphalt, in g
  float grip;       // the tyres' peak friction: the most side or braking force as a multiple of the load
};

struct CarModel {
  std::string_view name;   // Persian, logical order (shown by a right-to-left label)
  std::string_view maker;  // Latin short name, drawn as the maker's logo
  std::string_view price;  // with "," thousands separators, as the garage shows it
  float topSpeed;          // km/h, the top speed the car reaches
  BodyKind body;
  float length, width, height;  // metres, body without wheels
  float wheelRadius;
  Color paint;
  Color logoColor;
  CarHandling handling;
  BodyLines lines;
  bool roofBar = false;  // carries the roof bar its owner can mount ("NissanBar")
};

// The garage catalogue; the index is the car number.
std::span<const CarModel> GarageCatalogue();
// The city car menu's models, in the menu's order.
std::span<const CarModel> CityModels();
// What the city can place: the menu's models in the menu's order, then every garage car the menu has
// no model of, in garage order. A menu choice indexes it as it is; so does CityCarOfGarageCar.
std::span<const CarModel> CityCars();
// The index in CityCars() of garage car `carNumber` (car 0's when the number is out of range).
int CityCarOfGarageCar(int carNumber);

}  // namespace velorand::content
