// The police car: a white sedan with a blue stripe, a roof light bar with red and blue flares, two
// synthesized sirens, and an AI driver that hunts the player's car along the city's streets.
#pragma once

#include "platform/core/math.h"
#include "platform/engine/template.h"

namespace velorand {
class GameObject;
}

namespace velorand::content {

// The city's street grid, as the police drive it: straight roads along x and z, every `pitch`
// metres, `blocksX` by `blocksZ` blocks between them, centred on the origin.
struct StreetGrid {
  int blocksX = 6, blocksZ = 6;
  float pitch = 90;
  float roadWidth = 14;

  // Where to drive next on the way from `from` to `goal`: the goal itself when no block stands in
  // between, otherwise the next junction of a route along the streets.
  Vector3 NextAim(Vector3 from, Vector3 goal) const;
  // The nearest point on a street, for a point inside a block; points on a street or outside the
  // city are returned as they are.
  Vector3 OntoStreet(Vector3 point) const;
  // The same, but onto a street other than the one `other` drives on when the block touches both:
  // a police car put beside the player must not land in the player's lane just ahead of them.
  Vector3 OntoStreetAwayFrom(Vector3 point, Vector3 other) const;
  // Whether the straight line between two points keeps out of every block.
  bool Clear(Vector3 a, Vector3 b) const;

  float RoadX(int i) const { return (i - blocksX / 2.0f) * pitch; }
  float RoadZ(int j) const { return (j - blocksZ / 2.0f) * pitch; }
};

TemplateRef MakePoliceCarPrefab(const StreetGrid& grid);

// Removes the appearance applier a catalogue car is built with, for cars that are not the player's
// (the applier dresses a car in the player's saved options).
void DropLookApplier(GameObject& root);

}  // namespace velorand::content
