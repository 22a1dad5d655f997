// The exchangeable parts of a car, built to fit its body: 33 rims, 11 spoilers, 26 hoods, 13 roof
// items, 11 exhausts, 9 bumper parts, 7 steering-wheel covers, 16 mirror pendants, police light bars
// and cargo bars. Variant 0 of a list is the stock item (an empty one where the stock car has none).
// Meshes are made once per body shape and shared by every car of that shape.
#pragma once

#include <vector>

#include "content/art/car_meshes.h"

namespace velorand::content {

// Which of the car's materials a piece is drawn with.
enum class PartFinish {
  kDetail,      // coloured by its vertices only
  kPaint,       // the body's paint (colour, decal, reflection)
  kColourable,  // the category's own colour (rims, spoilers)
  kCarbon,      // carbon weave
  kRedLamp,     // a police lamp (lit)
  kBlueLamp,
};

struct PartPiece {
  render::MeshPtr mesh;
  PartFinish finish = PartFinish::kDetail;
};
using PartVariant = std::vector<PartPiece>;  // empty: nothing to show

struct CarPartMeshes {
  std::vector<PartVariant> spoilers;  // 11; the first piece is the colourable one
  std::vector<PartVariant> hoods;     // 26
  std::vector<PartVariant> roofs;     // 13
  std::vector<PartVariant> exhausts;  // 11; 0 is empty (the stock exhaust is apart)
  PartVariant stockExhaust;
  std::vector<PartVariant> bumpers;    // 9
  std::vector<PartVariant> covers;     // 7, around the steering wheel's centre
  std::vector<PartVariant> pendants;   // 16, hanging from the interior mirror
  std::vector<PartVariant> lightBars;  // 5: none, roof bar, short bar, dash lamps, beacon
  std::vector<PartVariant> cargoBars;  // 3: none, roof rack with cargo, ladder rack
};

const CarPartMeshes& PartMeshesFor(const CarModel& model, const CarMeshes& body);

// The 33 rims for a wheel of radius 1 and real width (scale the rim object by (1, r, r)); axle
// along x, the outer face towards +x.
const std::vector<render::MeshPtr>& RimMeshes();

}  // namespace velorand::content
