// With the stick centred the helicopter and the jetpack stay over one place: a drift left over from
// the take-off dies out, and a craft let go in full flight slows down and then stays put.
#include <gtest/gtest.h>

#include <algorithm>

#include "flight_fixture.h"

namespace velorand::testing {
namespace {

class PlaceHoldTest : public FlightTest {
 protected:
  flight::FlightVehicle& Craft(bool helicopter) {
    if (helicopter) return Helicopter();
    return Jetpack();
  }
  static float Flat(Vector3 a, Vector3 b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }
};

TEST_F(PlaceHoldTest, WithTheStickCentredEachCraftStaysWithinAMetreOfWhereItCameToRest) {
  for (bool helicopter : {true, false}) {
    SCOPED_TRACE(helicopter ? "helicopter" : "jetpack");
    flight::FlightVehicle& craft = Craft(helicopter);
    ClimbTo(craft, 15);

    // A slow sideways drift, as lifting off a stand or a pad can leave: it comes back within a metre
    // and stays there through half a minute of hovering.
    const Vector3 hover = craft.transform().position();
    craft.body->SetVelocity({0.5f, 0, 0.3f});
    float farthest = 0;
    for (int i = 0; i < 30 * 50; ++i) {
      Steps(1);
      farthest = std::max(farthest, Flat(craft.transform().position(), hover));
    }
    EXPECT_LT(farthest, 1.0f);
    EXPECT_LT(Flat(craft.transform().position(), hover), 0.3f) << "and settles back over its place";

    // Flown forwards at speed and let go: it slows down and stays where it stopped.
    craft.controls.pitch = 1;
    Seconds(4);
    craft.controls.pitch = 0;
    const Vector3 letGo = craft.transform().position();
    Seconds(15);
    const Vector3 stopped = craft.transform().position();
    EXPECT_GT(Flat(stopped, letGo), 1) << "coasted on a little first";
    Seconds(20);
    EXPECT_LT(Flat(craft.transform().position(), stopped), 1.0f);
    EXPECT_LT(Vector3::ProjectOnPlane(craft.body->velocity(), Vector3::Up()).Magnitude(), 0.1f);
    EXPECT_LT(Vector3::Angle(craft.transform().up(), Vector3::Up()), 2) << "levelled out";
    world.Destroy(craft.gameObject());
    Steps(1);
  }
}

}  // namespace
}  // namespace velorand::testing
