// The city's airplane: its physics body (fuselage, wing and tail boxes, three low-friction wheels),
// the procedural model with its propeller and the two exhaust flames, the engine sound and the
// PilotController, left disabled until someone takes the seat. The named children the enter and exit
// sequence wires by name: "EnterZone" (a trigger round the plane), "GetOutPos" (on the ground beside
// the cockpit), "PlayerSitPos" (the seat) and the pose targets "RH", "LH", "SPINE", "RF", "LF".
//
// The flying figures: 650 kg and air drag 0.35/s, so full throttle settles near 88 m/s and speed
// carries the weight from about 47 m/s (throttle about 55 holds it level); lift only below 150 m. At
// full throttle the wheels leave the runway after about 100 m and the plane is 3 m up after 190 m;
// sinking at 45 % throttle it touches down at about 4.5 m/s and rolls out in about 130 m.
#pragma once

#include "platform/core/math.h"

namespace velorand {
class GameObject;
class World;
}  // namespace velorand
namespace velorand::game {
class PilotInput;
}

namespace velorand::content {

inline constexpr float kAirplaneMass = 650;
inline constexpr float kAirplaneCeiling = 150;

// The plane with its wheels on the ground at `position`, its nose `headingDeg` clockwise from +z.
GameObject& MakeAirplane(World& world, const Vector3& position, float headingDeg);

// The airplane's panel under `canvas`, an object named "Pilot_Ui" holding the throttle slider
// "Accselaration" at the lower right and the stick at the lower left. Hidden until shown.
game::PilotInput& MakePilotUi(GameObject& canvas);

}  // namespace velorand::content
