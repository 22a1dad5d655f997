// "people-gallery": twelve city people from their seeds in two rows beside the player's character,
// for comparing them at a glance. "people-gallery/face" shows the character's head close up beside a
// woman in a headscarf; "people-gallery/weapons" the character holding each weapon, seen from the
// side ("people-gallery/weapons-front" from their front left); "people-gallery/levels" one person in the
// full, simple and far levels side by side.
#pragma once

namespace velorand {
class SceneManager;
}

namespace velorand::content {

void RegisterPeopleGalleryScenes(SceneManager& scenes);

}  // namespace velorand::content
