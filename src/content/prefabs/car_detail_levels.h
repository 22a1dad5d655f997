// Draws a traffic car at the detail its distance from the main camera calls for: the full body with
// its look close up, the body's simple level past 25 m and its box-like silhouette far away. A band
// round each edge keeps a car at the edge from flickering between two levels. A wrecked car shows
// its wreck alone, whatever the distance.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace velorand::game {
class Npc_Car_Function;
}

namespace velorand::content {

class CarDetailLevels : public Component {
 public:
  static constexpr float kBand = 2.5f;  // metres each way round an edge

  Ref<GameObject> full;                 // the body's visuals
  std::vector<Ref<GameObject>> wheels;  // each wheel's look
  Ref<GameObject> simple, far;          // the simpler levels' meshes
  Ref<game::Npc_Car_Function> hits;     // the wreck's owner, when the car can be wrecked

  // 0 full, 1 simple, 2 far: the level shown at `distance` when `current` was shown so far.
  static int Choose(int current, float distance);
  int shown() const { return shown_; }

  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Show(int level);

  int shown_ = 0;
  bool wrecked_ = false;
};

}  // namespace velorand::content
