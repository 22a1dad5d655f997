// "car-look/<view>": one garage car (the selected one, dressed from the save) on a plain floor, seen
// from a fixed viewpoint, for checking and photographing its look: "front", "rear", "side",
// "interior" (the driver's seat), "plate" (the rear plate up close), "night" (a dark floor where the
// underglow shows) and "traffic" (a row of city models with random looks).
#pragma once

namespace velorand {
class SceneManager;
}

namespace velorand::content {

void RegisterCarLookGalleryScenes(SceneManager& scenes);

}  // namespace velorand::content
