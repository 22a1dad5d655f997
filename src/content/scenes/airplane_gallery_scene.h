// "airplane-test": the airstrip on an open field with the airplane at its start, ready to fly from
// the keyboard, the pad or its on-screen panel, followed by a plain chase view, so the plane can be
// tried on its own.
#pragma once

namespace velorand {
class SceneManager;
}

namespace velorand::content {

void RegisterAirplaneGalleryScene(SceneManager& scenes);

}  // namespace velorand::content
