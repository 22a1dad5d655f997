// Starts each frame's input: last frame's presses and releases end, smoothed axes and tilt move on.
// Installed first, so the backends that feed events (the window, a script) and the interface's event
// system all see this frame's state.
#pragma once

#include "platform/engine/world.h"
#include "platform/input/input.h"

namespace velorand::input {

class InputSystem : public WorldSystem {
 public:
  explicit InputSystem(World&) {}
  void BeginFrame(World& world) override { Input::State().BeginFrame(world.clock().unscaledDeltaTime); }
};

}  // namespace velorand::input
