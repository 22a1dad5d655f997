// The airstrip: a paved runway with its markings (threshold bars, centre-line dashes, edge lines,
// aiming blocks), edge lights, a small hangar and a windsock that leans with the wind. The city keeps
// a strip of open ground for it between the ring road and the boundary wall; CityAirstrip says where.
#pragma once

#include "platform/core/math.h"
#include "platform/engine/ref.h"

namespace velorand {
class GameObject;
class World;
}  // namespace velorand

namespace velorand::content {

struct CityPlaces;

struct AirstripPlan {
  Vector3 centre;         // the runway's middle, on the ground
  float headingDeg = 90;  // the take-off direction, clockwise from +z
  float length = 700;     // paved runway, m
  float width = 20;
  float windHeadingDeg = 40;  // where the windsock's wind blows to
  float windFactor = 12;      // how hard it blows on the sock: about 45° out from the mast

  // Whether `point` (only x and z count) lies on the runway widened by `margin` on every side. The
  // hangar stands within 45 m past the take-off end.
  bool Covers(Vector3 point, float margin = 0) const;
  // The take-off end's centre and the far end's, on the ground.
  Vector3 Start() const;
  Vector3 End() const;
};

struct AirstripPlaces {
  Ref<GameObject> root;
  Vector3 planeSpot;          // where the plane waits: on the centre line, 25 m in from the start
  float planeHeadingDeg = 0;  // facing down the runway
  Vector3 runwayEnd;
};

// The city's strip: along the open ground past the ring road on the north side, inside the wall.
AirstripPlan CityAirstrip(const CityPlaces& places);
// Lays the runway and its dressing under an object "Airstrip" and says where the plane goes.
AirstripPlaces BuildAirstrip(World& world, const AirstripPlan& plan);

}  // namespace velorand::content
