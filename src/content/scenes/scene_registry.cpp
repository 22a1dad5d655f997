#include "content/scenes/scene_registry.h"

#include "platform/engine/world.h"

namespace velorand::content {

void RegisterScenes(SceneManager& scenes) {
  scenes.RegisterScene("Intro", [](World& world) { world.CreateObject("Intro"); });
}

}  // namespace velorand::content
