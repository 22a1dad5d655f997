// Draws a person at the detail their distance from the main camera calls for: the full figure close
// up, plain blocks past 25 m and a silhouette of a few boxes far away. A band round each edge keeps a
// person at the edge from flickering between two levels.
#pragma once

#include <array>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace velorand::content {

class HumanoidDetailLevels : public Component {
 public:
  static constexpr float kBand = 2.0f;  // metres each way round an edge

  std::array<std::vector<Ref<GameObject>>, 3> levels;  // the objects each level shows
  int forced = -1;  // 0..2: shows that level whatever the distance (a gallery's still)

  // 0 full, 1 simple, 2 far: the level shown at `distance` when `current` was shown so far.
  static int Choose(int current, float distance);
  int shown() const { return shown_; }

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Show(int level);

  int shown_ = 0;
};

}  // namespace velorand::content
