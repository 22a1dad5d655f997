// The walking character's cost per frame: its controller, animator (two layers, cross-fades), foot
// placement IK, camera rig and physics body, walking forward on a ground box; and a crowd of 20
// animated figures (animator only, walk cycle). Each against an empty frame of the same world.
#include <cstdio>

#include "bench_registry.h"
#include "content/art/humanoid_meshes.h"
#include "content/prefabs/character_animators.h"
#include "content/prefabs/character_prefab.h"
#include "game/character/third_person_controller.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/packages/tps/camera_rig.h"
#include "platform/packages/tps/tps_input.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/camera.h"

namespace velorand::bench {
namespace {

// The box is 1 high and centred at y = -0.5, which puts its top face at y = 0, the height the
// figures stand on. It reaches 1000 from the origin each way.
void Ground(World& world) {
  GameObject& ground = world.CreateObject("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<BoxCollider>().size = {2000, 1, 2000};
}

// Measures the same world twice, before and after the character is added, and reports the
// difference of the medians. The empty figure therefore has to come first.
void Character() {
  prefs::PreferenceStore store;
  Input::State().Reset();
  World world;
  Ground(world);
  // A frame of zero length takes the ground's first-frame work out of the baseline without
  // advancing the game time.
  world.Tick(0);
  double empty = MedianMicros([&] { world.Tick(1.0f / 60.0f); }, 21, 100);

  world.CreateObject("Input").AddComponent<tps::TpsInput>();
  content::PlayerCharacter pc = content::BuildPlayerCharacter(world, {0, 0.02f, 0}, Quaternion::Identity());
  GameObject& cam = world.CreateObject("Camera");
  pc.controller->MyCamera = &cam.AddComponent<render::Camera>();
  auto& rig = cam.AddComponent<tps::CameraRig>();
  rig.target = &pc.root->transform();
  // Holds the forward axis at full for the warm-up and the timed frames, so no key events are
  // needed.
  Input::State().SetAxisOverride("Vertical", 1);
  // One second of game time lets the walk get going; the 21 x 100 timed frames then cover another
  // 35 seconds.
  for (int i = 0; i < 60; ++i)
    world.Tick(1.0f / 60.0f);
  double frame = MedianMicros([&] { world.Tick(1.0f / 60.0f); }, 21, 100);
  // The input state is shared by the whole process, so the override would otherwise carry over
  // into the next benchmark.
  Input::State().Reset();
  std::printf("BENCH character frame_median=%.1fus empty_frame_median=%.1fus character_share=%.1fus\n", frame,
              empty, frame - empty);
}

void CrowdAnimation() {
  constexpr int kPedestrians = 20;
  World world;
  Ground(world);
  world.Tick(0);
  double empty = MedianMicros([&] { world.Tick(1.0f / 60.0f); }, 21, 100);
  for (int i = 0; i < kPedestrians; ++i) {
    GameObject& root = world.CreateObject("Pedestrian");
    // Lays the figures out in rows of five, 2 apart: i = 7 stands at x = 4, z = 2.
    root.transform().SetPosition({static_cast<float>(i % 5) * 2, 0, static_cast<float>(i / 5) * 2});
    anim::Skeleton& skeleton = anim::BuildHumanoidSkeleton(root);
    content::DressHumanoid(skeleton);
    auto& animator = root.AddComponent<anim::Animator>();
    animator.skeleton = &skeleton;
    animator.SetController(content::ThirdPersonAnimatorController());
    // Four speeds from 0.40 to 0.55 repeat along the crowd, so the figures do not all blend alike.
    animator.SetFloat("velocity", 0.4f + 0.05f * static_cast<float>(i % 4));  // between idle and walk
  }
  for (int i = 0; i < 30; ++i)
    world.Tick(1.0f / 60.0f);
  double frame = MedianMicros([&] { world.Tick(1.0f / 60.0f); }, 21, 100);
  // Only the cost above the empty frame is shared out: 500 us against 100 us gives 20 us for each
  // of the 20.
  std::printf(
      "BENCH crowd_anim pedestrians=%d frame_median=%.1fus empty_frame_median=%.1fus per_figure=%.1fus\n",
      kPedestrians, frame, empty, (frame - empty) / kPedestrians);
}

Registrar character("character", Character);
Registrar crowd("crowd_anim", CrowdAnimation);

}  // namespace
}  // namespace velorand::bench
