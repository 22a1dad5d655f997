// The camera rig's slow motion: it ends on its timer, or with the rig, whichever comes first.
#include "platform/packages/tps/camera_rig.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/game_object.h"
#include "support/world_fixture.h"

namespace velorand::tps {
namespace {

class CameraRigTest : public testing::WorldTest {};

TEST_F(CameraRigTest, SlowMotionEndsOnItsTimerOrWithTheRig) {
  struct Case {
    const char* what;
    std::function<void(CameraRig&)> interrupt;  // done one second in; null: nothing happens
    float normalAfter;                          // real seconds from the start until normal speed
  };
  const Case cases[] = {
      {"runs its five seconds", nullptr, 5},
      {"the rig's object hidden (the player gets into a car)",
       [](CameraRig& r) { r.gameObject().SetActive(false); }, 1},
      {"the rig disabled", [](CameraRig& r) { r.SetEnabled(false); }, 1},
      {"the rig destroyed", [](CameraRig& r) { r.world().Destroy(r.gameObject()); }, 1},
      {"a second slow motion restarts the timer", [](CameraRig& r) { r.SlowMotion(0.1f, 5); }, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World fresh;
    CameraRig& rig = fresh.CreateObject("TPS Camera").AddComponent<CameraRig>();
    fresh.Tick(1.0f / 60);
    rig.SlowMotion(0.1f, 5);
    EXPECT_FLOAT_EQ(fresh.clock().timeScale, 0.1f);
    EXPECT_FLOAT_EQ(fresh.clock().fixedDeltaTime, 0.002f) << "the physics step shrinks with it";
    float seconds = 0;
    bool interrupted = false;
    while (fresh.clock().timeScale != 1 && seconds < 10) {
      fresh.Tick(1.0f / 60);
      seconds += 1.0f / 60;
      if (!interrupted && seconds >= 1 && c.interrupt) {
        interrupted = true;
        c.interrupt(rig);
      }
    }
    EXPECT_NEAR(seconds, c.normalAfter, 0.05f);
    EXPECT_FLOAT_EQ(fresh.clock().fixedDeltaTime, 0.02f);
  }
}

}  // namespace
}  // namespace velorand::tps
