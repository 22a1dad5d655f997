// Levels of detail of one object: each level is a set of objects shown together, the most detailed
// first. The level shown follows how tall the object looks in the main camera's view (its size over
// the height the view spans at its distance), so a narrow lens or a wider window keeps the detail
// where a player can see it. A band round each edge keeps an object standing near it from flickering
// between two levels.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace velorand::render {

class Camera;

class LodGroup : public Component {
 public:
  struct Level {
    // Shown while the object fills at least this share of the view's height (0..1); the next level
    // takes over below it. A last level above 0 hides the object when it looks smaller still.
    float minScreenHeight = 0;
    std::vector<Ref<GameObject>> objects;
  };

  std::vector<Level> levels;  // most detailed first, their heights falling
  float size = 1;             // the object's height or length in metres, whichever a player reads
  float band = 0.12f;         // share of an edge's height each way that holds the current level
  // While set, the group leaves its objects as others put them (a wrecked car shows its wreck).
  bool suspended = false;

  // The level for an object filling `screenHeight` of the view when `current` was shown so far;
  // levels.size() means none. `minHeights` falls from the most detailed level.
  static int Choose(const std::vector<float>& minHeights, int current, float screenHeight, float band);
  // The share of the view's height an object of `size` metres at `position` fills.
  static float ScreenHeight(const Camera& camera, Vector3 position, float size);
  // The height share at which an object of `size` looks as it does `distance` metres from a camera
  // with a vertical field of view of `fieldOfView` degrees: for levels given as distances.
  static float HeightAt(float size, float distance, float fieldOfView = 60);

  int shown() const { return shown_; }
  // Shows `level` alone (levels.size(): none).
  void Show(int level);

  void OnEnable() override;
  void LateUpdate() override;

 private:
  int shown_ = -1;
  std::vector<float> heights_;
};

}  // namespace velorand::render
