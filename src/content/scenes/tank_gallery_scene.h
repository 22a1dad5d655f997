// "tank-test": a walled tank yard on an open field with a row of wooden crates 50 m in front of the
// tank, and the tank ready to drive and fire from the keyboard, the mouse, the pad or its on-screen
// panel, seen through its own camera, so the tank package can be tried on its own.
#pragma once

namespace velorand {
class SceneManager;
class World;
}  // namespace velorand

namespace velorand::content {

inline constexpr float kTankYardCrateDistance = 50;  // m from the tank to the crates

// The yard and the tank with its cockpit, the tank taken over (controllers on, camera and panel shown).
void BuildTankYard(World& world);
void RegisterTankGalleryScene(SceneManager& scenes);

}  // namespace velorand::content
