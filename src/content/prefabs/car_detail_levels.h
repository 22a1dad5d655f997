// A car's levels of detail: the full body with its look close up, the body's simple level past about
// 25 m carrying the look's paint and big parts (spoiler, roof item, cargo bar, light bar), and its
// box-like silhouette far away, chosen by the renderer's LodGroup from how tall the car looks. A
// wrecked car shows its wreck alone, whatever the distance.
#pragma once

#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/render/material.h"

namespace velorand::game {
class Npc_Car_Function;
class Customizeation_V3;
}  // namespace velorand::game

namespace velorand::car {
class CarController;
}

namespace velorand::render {
class LodGroup;
}

namespace velorand::content {

struct CarMeshes;

// Holds the levels aside while the car is a wreck and gives them back when it is put right.
class CarDetailLevels : public Component {
 public:
  Ref<render::LodGroup> lods;
  std::vector<Ref<GameObject>> wheels;  // each wheel's look, shown with the wreck
  Ref<GameObject> simple, far;          // the simpler levels' objects
  Ref<game::Npc_Car_Function> hits;     // the wreck's owner, when the car can be wrecked

  void OnEnable() override;
  void Update() override;

 private:
  bool wrecked_ = false;
};

// Shows on a simpler level the variants the look applier chose for the full body, with the same
// materials: each pair is a part list of the full body and its copy on this level. It looks again
// whenever the level comes into view.
class LookPartMirror : public Component {
 public:
  std::vector<std::pair<Ref<GameObject>, Ref<GameObject>>> lists;

  void OnEnable() override;
  void Sync();
};

// Switch distances at the default field of view: the simple level from here, the silhouette from
// there (metres).
constexpr float kCarSimpleFrom = 25, kCarFarFrom = 80;

// Adds the simple and far levels beside the full body `visuals` (painted with `paint`, registered with
// `look`'s body renderers when there is a look) and the LodGroup that picks among them. `fullOnly` are
// more objects shown only at full detail, `simpleToo` objects shown at full and simple detail.
CarDetailLevels& AddCarDetailLevels(const CarMeshes& meshes, GameObject& root, GameObject& visuals,
                                    car::CarController& car, const render::MaterialPtr& paint,
                                    game::Customizeation_V3* look,
                                    const std::vector<GameObject*>& simpleToo = {});

}  // namespace velorand::content
