// The tank: its hull on its physics body with the tracked controller, the turret with the gun
// controller, the cannon's shells and blasts, the rotary gun beside the cannon, the engine, track,
// turret and gun sounds, and the named points the enter/exit sequence is wired by ("EnterZone",
// "GetOutPos", "PlayerSitPos", "RH", "LH", "SPINE", "RF", "LF"). Both controllers start disabled:
// the tank stands parked until someone takes it over.
//
// The tank's camera and panel belong to the scene (one camera, one canvas): MakeTankCockpit builds
// them for a tank and wires them to it.
#pragma once

#include "platform/core/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/template.h"

namespace velorand {
class World;
class GameObject;
}  // namespace velorand
namespace velorand::tank {
class TankInput;
class TankCameraRig;
}  // namespace velorand::tank

namespace velorand::content {

inline constexpr float kTankMass = 16000;      // kg
inline constexpr float kTankBlastRadius = 6;   // m a shell's blast reaches
inline constexpr float kTankBlastSeconds = 4;  // the blast's effects are removed after this

// The tank standing with its tracks on the ground at `position`, its front turned `headingDeg`
// clockwise from +z.
GameObject& MakeTank(World& world, const Vector3& position, float headingDeg);

// What the cannon fires and what a shell leaves behind.
TemplateRef TankShellPrefab();
TemplateRef TankBlastPrefab();

struct TankCockpit {
  Ref<GameObject> camera;  // "Tank_Camera": the camera with its rig, hidden
  Ref<tank::TankCameraRig> rig;
  Ref<tank::TankInput> panel;  // on "Tank_Ui", hidden
};

// The tank's camera and its on-screen panel under `canvas`, wired to `tank` (its gun follows the
// camera's aim, the rotary gun shoots along it). Showing "Tank_Camera" and "Tank_Ui" and enabling
// the two controllers hands the tank to the player.
TankCockpit MakeTankCockpit(World& world, GameObject& tank, GameObject& canvas);

}  // namespace velorand::content
