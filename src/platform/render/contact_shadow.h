// A soft dark patch on the ground under a moving object (a traffic car, a person), standing in for the
// shadow it would cast into the sun's map: the renderer draws every patch in view as one mesh in one
// draw, while those objects stay out of the shadow map. It lies flat at the object's feet (its
// object's position), turned with the object's heading.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace velorand::render {

class ContactShadow : public Component {
 public:
  float width = 1, length = 1;  // metres across and along the object's forward
  float opacity = 0.6f;         // darkness at the middle
  float lift = 0.05f;           // metres above the object's position, clear of the ground's depth

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Graphics;
  int slot_ = -1;
};

// Gives `root` a contact shadow of the given size and keeps every renderer under it out of the sun's
// shadow map.
ContactShadow& CastContactShadow(GameObject& root, float width, float length);

}  // namespace velorand::render
