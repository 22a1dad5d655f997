// A car's exchangeable look: wheels with their 33 rims, every part list, plates, sticker slot,
// emoji, pendants, light bars, cargo bars, underglow, smoke kit, head-light beams and the driver,
// with the appearance applier that shows the stored options on them.
#pragma once

#include "content/art/car_meshes.h"
#include "platform/packages/car/car_controller.h"
#include "platform/render/mesh_renderer.h"

namespace velorand::content {

struct LookTargets {
  GameObject* root = nullptr;
  GameObject* visuals = nullptr;  // parent of the body's meshes
  render::MeshRenderer* body = nullptr;
  render::MeshRenderer* windows = nullptr;
  bool withDriver = false;
};

void DressLook(const CarModel& model, const CarMeshes& meshes, car::CarController& car,
               const LookTargets& targets);

}  // namespace velorand::content
