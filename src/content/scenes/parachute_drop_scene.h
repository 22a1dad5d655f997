// "parachute-drop": the city with the walking character 150 m above its starting street, falling,
// its parachute's button up, so the canopy can be tried and looked at on its own. At the end of the
// run the log says how the drop ended.
#pragma once

namespace velorand {
class SceneManager;
}

namespace velorand::content {

void RegisterParachuteDropScene(SceneManager& scenes);

}  // namespace velorand::content
