// A car's lamps: what a driver's pedals and the time of day show on the rear lamps' glow, and the
// head lights of a car that starts at night.
#include "platform/packages/car/brake_lamps.h"

#include "car_fixture.h"
#include "platform/engine/game_object.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"

namespace velorand::testing {
namespace {

using Shown = car::BrakeLamps::Shown;

class BrakeLampsTest : public CarTest {};

// A car driven at 50 km/h, then given each pedal, by day and at night.
TEST_F(BrakeLampsTest, TheLampsGlowAtNightAndBrighterWhileBraking) {
  car::CarController& car = DrivingCar();
  GameObject& lamps = world.CreateObject("RearLamps", &car.transform());
  auto& glow = lamps.AddComponent<render::MeshRenderer>(render::meshes::Box({1.2f, 0.1f, 0.05f}),
                                                        render::Material::Colored(Color::White(), "Unlit"));
  auto& brakeLamps = car.gameObject().AddComponent<car::BrakeLamps>();
  brakeLamps.car = &car;
  brakeLamps.glow = &glow;

  struct Case {
    const char* name;
    bool night;
    float brake, handbrake;
    float kmh;  // the speed the pedal is given at
    Shown shown;
  };
  const Case cases[] = {
      {"by day, rolling", false, 0, 0, 50, Shown::kDark},
      {"by day, braking", false, 1, 0, 50, Shown::kBrake},
      {"at night, rolling", true, 0, 0, 50, Shown::kTail},
      {"at night, braking", true, 0.6f, 0, 50, Shown::kBrake},
      {"at night, the hand brake pulled at speed", true, 0, 1, 50, Shown::kTail},
      {"by day, held still on the hand brake", false, 0, 1, 0, Shown::kBrake},
  };
  for (const Case& c : cases) {
    world.System<render::Graphics>().ApplyEnvironment(c.night ? render::Environment::Night()
                                                              : render::Environment::Day());
    Release(car);
    car.handbrakeInput = 1;  // the foot brake held at a standstill would put it in reverse
    Seconds(4);
    Release(car);
    if (c.kmh > 0) {
      car.throttleInput = 1;
      for (int i = 0; i < 1000 && car.speed < c.kmh; ++i)
        Steps(1);
      Release(car);
    }
    car.brakeInput = c.brake;
    car.handbrakeInput = c.handbrake;
    Steps(3);
    EXPECT_EQ(brakeLamps.shown(), c.shown) << c.name;
    EXPECT_EQ(glow.visible, c.shown != Shown::kDark) << c.name << ": dark lamps cost no draw";
    if (c.shown != Shown::kDark)
      EXPECT_EQ(glow.material()->color().r,
                (c.shown == Shown::kBrake ? brakeLamps.brakeColor : brakeLamps.tailColor).r)
          << c.name;
  }
  car.SetEnabled(false);
  Steps(1);
  EXPECT_NE(brakeLamps.shown(), Shown::kBrake) << "a parked car's controller holds no pedal";
}

TEST_F(BrakeLampsTest, ACarMadeToLightUpAtNightStartsWithItsHeadLightsOnInTheDark) {
  struct Case {
    bool night, headLightsAtNight, on;
  };
  const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const Case& c : cases) {
    world.System<render::Graphics>().ApplyEnvironment(c.night ? render::Environment::Night()
                                                              : render::Environment::Day());
    auto prefab = car::MakeCarTemplate("car", {});
    GameObject& o = world.Instantiate(*prefab, {0, 0.5f, 0}, Quaternion::Identity());
    auto* car = o.GetComponent<car::CarController>();
    car->headLightsAtNight = c.headLightsAtNight;
    Steps(2);
    EXPECT_EQ(car->headLightsOn, c.on) << "night " << c.night << ", made to light up " << c.headLightsAtNight;
    world.Destroy(o);
    Steps(1);
  }
}

}  // namespace
}  // namespace velorand::testing
