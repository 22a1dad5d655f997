/*
 * Derives the lamps' state from braking and night on each late update, touching the glow renderer
 * only when that state changes.
 */
#include "platform/packages/car/brake_lamps.h"

#include "platform/engine/world.h"
#include "platform/packages/car/car_controller.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh_renderer.h"

namespace velorand::car {

void BrakeLamps::LateUpdate() {
  render::MeshRenderer* r = glow.get();
  if (!r) return;
  // With no car set, the lamps still follow day and night.
  const bool braking = car && car->IsBraking();
  const bool night = world().System<render::Graphics>().environment().night;
  const Shown want = braking ? Shown::kBrake : night ? Shown::kTail : Shown::kDark;
  // shown_ starts as kDark, so applied_ is what lets a first dark result through to hide the glow.
  if (applied_ && want == shown_) return;
  shown_ = want;
  applied_ = true;
  r->visible = want != Shown::kDark;
  if (want != Shown::kDark && r->material())
    r->material()->SetColor(want == Shown::kBrake ? brakeColor : tailColor);
}

}  // namespace velorand::car
