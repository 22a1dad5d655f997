// "helicopter-test" and "jetpack-test": a helipad on an open field with the helicopter (or the
// jetpack) ready to fly from the keyboard, the pad or the on-screen flight panel, followed by a plain
// chase view, so the flight package can be tried on its own.
#pragma once

namespace velorand {
class SceneManager;
}

namespace velorand::content {

void RegisterFlightGalleryScenes(SceneManager& scenes);

}  // namespace velorand::content
