// "motorbike-test": a paved yard with a wall at its end, the motorbike with the walking character
// riding it (the rider's pose on the bike, the bike's panel on screen), ridden from the keyboard, the
// pad or the panel and followed by a plain chase view, so the motorbike package can be tried on its
// own. A hard hit on the wall throws the rider beside the bike; the enter key puts them back on.
// "motorbike-test/rider" watches the seated rider from the side; "motorbike-test/parked" shows the
// bike alone on its side stand.
#pragma once

namespace velorand {
class SceneManager;
}

namespace velorand::content {

void RegisterMotorbikeGalleryScenes(SceneManager& scenes);

}  // namespace velorand::content
