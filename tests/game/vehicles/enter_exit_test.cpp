// The enter/exit family: what each vehicle switches on the way in and back on the way out, the
// approach buttons, the tank's speed rule, and the inputs that must leave a consistent game.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "game/city/out_map_reset.h"
#include "game/vehicles/vehicle_fixture.h"
#include "platform/engine/world.h"
#include "platform/packages/car/car_builder.h"
#include "platform/packages/car/car_controller.h"

namespace velorand::game {
namespace {

using testing::StandInController;

// Gathers the reads and moves that the tests repeat on top of the vehicle world. Both walks end by
// running 0.2 s, so the triggers have physics steps to react in before a test looks at a button.
class EnterExitTest : public testing::VehicleWorld {
 public:
  // Dereferences pc.root on each call, so a test that may have lost the character has to check
  // pc.root first, as the destruction tests do.
  GameObject& player() { return *pc.root; }
  // False both for a missing component and for one that is switched off. An EXPECT_FALSE on it
  // therefore does not prove that the component exists; the EXPECT_TRUE checks made on foot do.
  template <class T>
  bool On(const GameObject& o) {
    auto* c = o.GetComponent<T>();
    return c && c->enabled();
  }
  // Takes x to stand for all three axes.
  float Scale() { return player().transform().localScale().x; }
  // Walks the character up to a vehicle (inside its zone) and lets the trigger see it.
  void WalkUpTo(const EnterExitVehicle& v, Vector3 offset = {-2.5f, 0.02f, 0.5f}) {
    // The offset is in the vehicle's own space, so the character ends up on the same side of it
    // whichever way it is parked. For an unturned, unscaled vehicle at (40, 0.02, 0) the default
    // offset gives (37.5, 0.04, 0.5).
    Stand(v.transform().TransformPoint(offset));
    RunFor(0.2f);
  }
  void WalkAway() {
    // A fixed world position, over 180 m from each vehicle that the callers park, so it lies
    // outside their zones. Keep new vehicles away from it.
    Stand({150, 0.02f, -150});
    RunFor(0.2f);
  }
};

// One vehicle's row in the shared enter and exit test: how to build it, its own pair of
// operations, and the values that differ while the character is inside. What holds for all the
// rows is asserted in the test body, so another vehicle of this kind needs a row and no new test.
struct Member {
  const char* name;
  std::function<EnterExitVehicle&(EnterExitTest&)> build;
  std::function<void(EnterExitVehicle&)> enter, exit;
  // A pointer to a data member, so that the table can name the flag before any canvas exists; the
  // test binds it to the live canvas with canvas.get()->*k.flag.
  bool car::CharacterUiCanvas::*flag;
  float scaleInside;
  bool characterActiveInside;
  bool poseByRider;      // the rider component, not the drive IK
  float cameraDistance;  // 0: the chase camera is not touched
  bool occlusionInside;
  // Only printed when the check fails. The screen that is checked comes from parts.vehicleUi, so a
  // wrong name here would not fail the test.
  const char* uiName;  // the vehicle screen shown inside
  bool usesChaseCamera;
};

// An unchecked downcast: the type named in a row's enter and exit must be the one its build
// function returns, or the behaviour is undefined.
template <class M>
M& As(EnterExitVehicle& v) {
  return static_cast<M&>(v);
}

// The vehicles stay in the world from one row to the next, so their places are kept more than 56 m
// apart and walking up to one does not bring the character near another.
const Member kMembers[] = {
    {"helicopter",
     [](EnterExitTest& t) -> EnterExitVehicle& {
       return t.Helicopter({40, 0.02f, 0});
     },
     [](EnterExitVehicle& v) { As<EnterExitChoper>(v).EntredChoper(); },
     [](EnterExitVehicle& v) { As<EnterExitChoper>(v).ExitedChoper(); },
     &car::CharacterUiCanvas::EnteredChopper, 1.1f, true, false, 14, true, "Choper_Ui", true},
    {"jetpack",
     [](EnterExitTest& t) -> EnterExitVehicle& {
       return t.Jetpack({-40, 0.02f, 0});
     },
     [](EnterExitVehicle& v) { As<EnterExitJectpack>(v).EntredJetpack(); },
     [](EnterExitVehicle& v) { As<EnterExitJectpack>(v).ExitedJetpack(); },
     &car::CharacterUiCanvas::EnteredJetpack, 1.2f, true, false, 5, true, "Jetpack_Ui", true},
    {"motorbike",
     [](EnterExitTest& t) -> EnterExitVehicle& {
       return t.Motorbike({0, 0.02f, 40});
     },
     [](EnterExitVehicle& v) { As<EnterExitMotorbike>(v).EntredMotobike(); },
     [](EnterExitVehicle& v) { As<EnterExitMotorbike>(v).ExitedMotobike(); },
     &car::CharacterUiCanvas::EnteredMotobike, 1.2f, true, true, 5, false, "Motorbike_Ui", true},
    {"tank",
     [](EnterExitTest& t) -> EnterExitVehicle& {
       return t.Tank({0, 0.02f, -40}, 90);
     },
     [](EnterExitVehicle& v) { As<EnterExitTank>(v).EntredTank(); },
     [](EnterExitVehicle& v) { As<EnterExitTank>(v).ExitedTank(); }, &car::CharacterUiCanvas::EnteredTank,
     1.1f, false, false, 0, true, "Tank_Ui", false},
    {"airplane",
     [](EnterExitTest& t) -> EnterExitVehicle& {
       return t.Airplane({60, 0.02f, 60});
     },
     [](EnterExitVehicle& v) { As<EnterExitPilot>(v).EntredPilot(); },
     [](EnterExitVehicle& v) { As<EnterExitPilot>(v).ExitedPilot(); }, &car::CharacterUiCanvas::EnteredPilot,
     1.2f, false, false, 16, true, "Pilot_Ui", true},
};

// All the rows run in one world with one character, so each pass starts from whatever the exit
// before it left behind. A switch that is not put back can show up in the next vehicle's pass as
// well as in its own.
TEST_F(EnterExitTest, EachVehicleSwitchesItsOwnPartsInAndBackOut) {
  RunFor(0.5f);
  for (const Member& k : kMembers) {
    SCOPED_TRACE(k.name);
    EnterExitVehicle& v = k.build(*this);
    RunFor(0.3f);
    // A known starting distance that no row uses inside, so a changed camera can be told from an
    // untouched one: the helicopter must turn the 6 into 14, while the tank, with 0 in its row,
    // must leave it at 6.
    chase->TPSDistance = 6;
    WalkUpTo(v);
    // Fetched once before entering and used for the checks on both sides, so the same button,
    // screen, camera and controls are seen going on and off again.
    EnterExitParts parts = v.Parts();
    ASSERT_TRUE(parts.enterButton && parts.enterButton->activeSelf()) << "walking up shows the enter button";

    k.enter(v);
    ASSERT_TRUE(v.occupied());
    EXPECT_TRUE(canvas.get()->*k.flag);
    EXPECT_FALSE(parts.enterButton->activeSelf());
    EXPECT_NEAR(Scale(), k.scaleInside, 1e-4f);
    EXPECT_EQ(player().activeSelf(), k.characterActiveInside);
    EXPECT_EQ(player().transform().parent(), &v.transform());
    EXPECT_FALSE(On<ThirdPersonController>(player()));
    EXPECT_FALSE(On<CapsuleCollider>(player()));
    EXPECT_FALSE(On<car::CarEnterExitPlayer>(player()));
    // Either the drive IK or the rider component poses the character, not both. The tank and
    // airplane rows expect the IK on although the character's object is inactive, because
    // enabled() is the component's own switch.
    EXPECT_EQ(On<PlayerInDriveIK>(player()), !k.poseByRider);
    if (k.poseByRider) {
      EXPECT_TRUE(parts.riderPose->enabled());
    }
    // The character now hangs from the vehicle as its child; a kinematic body is carried along and
    // is not pulled off the seat by gravity or contacts.
    EXPECT_TRUE(player().GetComponent<Rigidbody>()->isKinematic());
    for (auto& c : parts.controls)
      EXPECT_TRUE(c && c->enabled());
    EXPECT_FALSE(tpsUi->activeSelf());
    EXPECT_FALSE(tpsCamera->activeSelf());
    EXPECT_FALSE(carUi->activeSelf());
    EXPECT_TRUE(parts.vehicleUi->activeSelf()) << k.uiName;
    EXPECT_TRUE(parts.vehicleCamera->activeSelf());
    EXPECT_EQ(chase->TPSDistance, k.cameraDistance > 0 ? k.cameraDistance : 6.0f);
    if (k.usesChaseCamera) {
      EXPECT_EQ(chase->playerCar.get(), &v.gameObject());
    }
    EXPECT_EQ(chase->useOcclusion, k.occlusionInside);

    RunFor(1);
    // The canvas does not take the interface back while a vehicle holds it.
    EXPECT_FALSE(tpsUi->activeSelf());

    k.exit(v);
    ASSERT_FALSE(v.occupied());
    EXPECT_FALSE(canvas->anyVehicleFlag());
    EXPECT_TRUE(player().activeSelf());
    EXPECT_EQ(player().transform().parent(), nullptr);
    // On foot the scale is 1.2 after each vehicle. Only the helicopter and the tank, at 1.1
    // inside, show it really being put back; for the other rows it must simply not drift.
    EXPECT_NEAR(Scale(), 1.2f, 1e-4f);
    EXPECT_TRUE(On<ThirdPersonController>(player()));
    EXPECT_TRUE(On<CapsuleCollider>(player()));
    EXPECT_TRUE(On<car::CarEnterExitPlayer>(player()));
    EXPECT_FALSE(On<PlayerInDriveIK>(player()));
    if (k.poseByRider) {
      EXPECT_FALSE(parts.riderPose->enabled());
    }
    EXPECT_FALSE(player().GetComponent<Rigidbody>()->isKinematic());
    for (auto& c : parts.controls)
      EXPECT_FALSE(c->enabled());
    // Upright at the get-out point, turned the way the vehicle faces, with the on-foot screen.
    Vector3 at = player().transform().position();
    // Only x and z are compared with the get-out point; the height is left open.
    EXPECT_NEAR(at.x, parts.getOutPos->position().x, 1e-3f);
    EXPECT_NEAR(at.z, parts.getOutPos->position().z, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(player().transform().up(), Vector3::Up()), 0, 0.01f);
    // The vehicle may be tilted while the character must stand upright, so its forward direction
    // is flattened onto the ground before the two headings are compared.
    Vector3 heading = Vector3::ProjectOnPlane(v.transform().forward(), Vector3::Up());
    EXPECT_NEAR(Vector3::Angle(player().transform().forward(), heading), 0, 0.5f);
    EXPECT_TRUE(tpsUi->activeSelf());
    EXPECT_TRUE(tpsCamera->activeSelf());
    EXPECT_FALSE(carCamera->activeSelf());
    EXPECT_FALSE(carUi->activeSelf()) << "the car's switcher hides the driving screen again at once";
    EXPECT_FALSE(parts.vehicleUi->activeSelf());
    EXPECT_FALSE(parts.vehicleCamera->activeSelf());
    EXPECT_TRUE(chase->useOcclusion);
    // The character leaves this vehicle's zone before the next row walks up to another one.
    RunFor(0.5f);
    WalkAway();
  }
  // Counted over the whole loop, so it fails if the airplane's exit does not stop the throttle, if
  // it does so twice, or if one of the other four exits does it too.
  EXPECT_EQ(throttleStops, 1) << "leaving the airplane puts its throttle back";
}

TEST_F(EnterExitTest, FlightControlsTakeTheCraftAndLeavingStopsTheHelicoptersLift) {
  auto& heli = Helicopter({20, 0.02f, 0});
  auto& jet = Jetpack({-20, 0.02f, 0});
  RunFor(0.5f);
  auto* rotor = heli.gameObject().GetComponent<flight::HelicopterController>();
  auto* pack = jet.gameObject().GetComponent<flight::JetpackController>();

  WalkUpTo(heli);
  heli.EntredChoper();
  // Both craft are flown through this one panel, so each entry has to point it at its own
  // controller; further down, the jetpack must replace the rotor left here.
  EXPECT_EQ(panel->vehicle.get(), rotor) << "the panel flies the craft entered";
  EXPECT_TRUE(heli.PlayerSitObject->activeSelf());
  EXPECT_GT(rotor->engineForce, 0);
  heli.ExitedChoper();
  // No frame runs between the exit and these checks, so the exit itself has to clear the force and
  // switch the controller and the panel off, not a later update.
  EXPECT_EQ(rotor->engineForce, 0);
  EXPECT_FALSE(rotor->enabled());
  EXPECT_FALSE(panel->enabled());
  EXPECT_FALSE(heli.PlayerSitObject->activeSelf());

  RunFor(0.3f);
  WalkUpTo(jet, {0, 0.02f, 1.5f});
  jet.EntredJetpack();
  EXPECT_EQ(panel->vehicle.get(), pack);
  EXPECT_FALSE(jet.Holder->activeSelf()) << "the stand is put away while the pack is worn";
  jet.ExitedJetpack();
  EXPECT_TRUE(jet.Holder->activeSelf());
  EXPECT_FALSE(pack->enabled());
}

// The limit is strict: exactly 1 km/h keeps the character in and 0.99 lets it out. Both the button
// and the direct call are tried, so the rule cannot sit in the button alone.
TEST_F(EnterExitTest, TheTankLetsGoOnlyBelowOneKilometrePerHour) {
  auto& tank = Tank({0, 0.02f, 20});
  float speed = 0;
  // Captures the local by reference, so setting speed later changes what the tank reads at once.
  // The variable has to outlive every use of the tank in this test.
  tank.TankSpeedKmh = [&speed] { return speed; };
  RunFor(0.3f);
  auto& exit = *tank.TankExitButton->GetComponent<EnterChoperButton>();
  struct Case {
    float kmh;
    bool leaves;
  };
  for (Case c : {Case{5, false}, Case{1, false}, Case{0.99f, true}, Case{0, true}}) {
    SCOPED_TRACE(c.kmh);
    WalkUpTo(tank);
    sharedEnter->Press();
    ASSERT_TRUE(tank.occupied());
    speed = c.kmh;
    exit.Press();
    EXPECT_EQ(!tank.occupied(), c.leaves) << "through the exit button";
    // In the cases that leave, the button has already emptied the tank, so this second exit also
    // checks that leaving an empty tank changes nothing.
    tank.ExitedTank();
    EXPECT_EQ(!tank.occupied(), c.leaves) << "through the exit operation";
    // Brings the refused cases out too, so that each case starts on foot.
    speed = 0;
    tank.ExitedTank();
    ASSERT_FALSE(tank.occupied());
    RunFor(0.2f);
  }
}

TEST_F(EnterExitTest, TheSharedButtonEntersTheVehicleLastWalkedUpTo) {
  auto& heli = Helicopter({30, 0.02f, 0});
  auto& tank = Tank({-30, 0.02f, 0});
  RunFor(0.3f);
  struct Case {
    const char* order;
    bool tankLast;
  };
  for (Case c : {Case{"helicopter, then tank", true}, Case{"tank, then helicopter", false}}) {
    SCOPED_TRACE(c.order);
    // The cast gives the conditional operator a common type; two different derived classes would
    // not compile here. In the first case the helicopter is visited first and the tank second, so
    // the press must enter the tank.
    WalkUpTo(c.tankLast ? static_cast<EnterExitVehicle&>(heli) : tank);
    WalkAway();
    WalkUpTo(c.tankLast ? static_cast<EnterExitVehicle&>(tank) : heli);
    ASSERT_TRUE(sharedEnter->gameObject().activeSelf());
    sharedEnter->Press();
    EXPECT_EQ(tank.occupied(), c.tankLast);
    EXPECT_EQ(heli.occupied(), !c.tankLast);
    if (c.tankLast)
      tank.ExitedTank();
    else
      heli.ExitedChoper();
    RunFor(0.2f);
    WalkAway();
  }
}

// Parked, the jetpack is held where it came to rest; brought by the phone (or put back by the reset)
// it falls from where it was put, and a passer-by does not push it away.
TEST_F(EnterExitTest, TheParkedJetpackStaysPutUntilMovedThenFallsFromThere) {
  auto& jet = Jetpack({10, 0.02f, 10});
  // Gives the jetpack time to come to rest, since it is held where it settled and the push must
  // meet it in that state.
  RunFor(1.5f);
  Rigidbody& body = *jet.gameObject().GetComponent<Rigidbody>();
  body.AddForce(Vector3{4000, 0, 0});
  RunFor(0.5f);
  EXPECT_NEAR(jet.transform().position().x, 10, 0.05f) << "held against a push";
  jet.transform().SetPosition({20, 3, 10});
  // A free fall from 3 m takes about 0.8 s, so 1.5 s leaves time to land and settle before the
  // height and the tilt are read.
  RunFor(1.5f);
  EXPECT_LT(jet.transform().position().y, 0.3f) << "fell back to the ground";
  EXPECT_NEAR(Vector3::Angle(jet.transform().up(), Vector3::Up()), 0, 1) << "and stands upright";
}

TEST_F(EnterExitTest, WalkingAwayHidesTheEnterButtonAndComingBackShowsIt) {
  auto& jet = Jetpack({10, 0.02f, 10});
  RunFor(0.3f);
  GameObject& button = *jet.JetpackEnterButton;
  EXPECT_FALSE(button.activeSelf());
  // The second round shows that hiding the button does not use it up: the trigger has to work
  // again on a return.
  for (int round = 0; round < 2; ++round) {
    WalkUpTo(jet, {0, 0.02f, 2});
    EXPECT_TRUE(button.activeSelf()) << round;
    WalkAway();
    EXPECT_FALSE(button.activeSelf()) << round;
  }
}

// Each line presses or does what a confused or hostile player might, then checks that the game is
// still one consistent state: one vehicle at most holds the character, the flags match, and the
// character is on foot with its interface exactly when no vehicle holds it.
TEST_F(EnterExitTest, BadInputLeavesAConsistentGame) {
  auto& heli = Helicopter({25, 0.02f, 0});
  auto& jet = Jetpack({-25, 0.02f, 0});
  RunFor(0.3f);
  // Holds both vehicles by reference and reads them on each call, so it must not be called once
  // either is destroyed; the last part of the test makes its checks one by one for that reason.
  auto consistent = [&](const char* what) {
    SCOPED_TRACE(what);
    // The two bools add up as integers: 0 is on foot, 1 is seated, and 2 would mean that both
    // vehicles claim the character.
    int inside = heli.occupied() + jet.occupied();
    EXPECT_LE(inside, 1);
    EXPECT_EQ(canvas->EnteredChopper, heli.occupied());
    EXPECT_EQ(canvas->EnteredJetpack, jet.occupied());
    EXPECT_EQ(On<ThirdPersonController>(player()), inside == 0);
    EXPECT_EQ(tpsUi->activeSelf(), inside == 0);
    EXPECT_EQ(player().transform().parent() == nullptr, inside == 0);
    EXPECT_TRUE(player().activeSelf());
  };

  // An enter button pressed from 100 m away.
  Stand({0, 0.02f, 100});
  RunFor(0.2f);
  // The operations are called directly, past their buttons, so the entry itself has to refuse a
  // character that is out of reach, here about 103 m away.
  heli.EntredChoper();
  jet.EntredJetpack();
  EXPECT_FALSE(heli.occupied() || jet.occupied());
  consistent("from 100 m");

  // Entering the jetpack while the helicopter holds the character (its button was still up).
  WalkUpTo(heli);
  heli.EntredChoper();
  ASSERT_TRUE(heli.occupied());
  jet.EntredJetpack();
  consistent("the jetpack while in the helicopter");
  EXPECT_TRUE(heli.occupied());

  // The exit pressed twice.
  auto& exit = *heli.ChoperExitButton->GetComponent<EnterChoperButton>();
  exit.Press();
  // The second press meets a helicopter that is already empty and must not undo or repeat the
  // put-down.
  exit.Press();
  consistent("exit twice");
  EXPECT_FALSE(heli.occupied());

  // Entering while reloading does nothing; the button stays.
  WalkUpTo(jet, {0, 0.02f, 2});
  pc.controller->IsReloading = true;
  jet.EntredJetpack();
  EXPECT_FALSE(jet.occupied());
  EXPECT_TRUE(jet.JetpackEnterButton->activeSelf());
  pc.controller->IsReloading = false;
  consistent("reloading");

  // The helicopter destroyed with the character inside: put down beside it, alive, on foot.
  WalkUpTo(heli);
  heli.EntredChoper();
  ASSERT_TRUE(heli.occupied());
  // Copied before the destruction, because heli is a dangling reference afterwards.
  Vector3 where = heli.transform().position();
  world.Destroy(heli.gameObject());
  Step(2);
  ASSERT_TRUE(pc.root) << "the character survives its vehicle";
  EXPECT_FALSE(pc.controller->IsDead);
  EXPECT_FALSE(canvas->anyVehicleFlag());
  EXPECT_TRUE(On<ThirdPersonController>(player()));
  EXPECT_TRUE(tpsUi->activeSelf());
  EXPECT_EQ(player().transform().parent(), nullptr);
  EXPECT_LT(Vector3::Distance(player().transform().position(), where), 6);
  // Runs on for a second, so that a character lost a little later than its vehicle is noticed too.
  RunFor(1);
  EXPECT_TRUE(pc.root);
}

// The tank and the airplane switch the character's object off inside; destroyed with it inside,
// the character comes back on.
TEST_F(EnterExitTest, AVehicleThatHidesTheCharacterGivesItBackWhenDestroyed) {
  auto& tank = Tank({0, 0.02f, 15});
  RunFor(0.3f);
  WalkUpTo(tank);
  tank.EntredTank();
  // Makes sure the character really was hidden; otherwise finding it active after the destruction
  // would prove nothing.
  ASSERT_FALSE(player().activeSelf());
  world.Destroy(tank.gameObject());
  Step(2);
  ASSERT_TRUE(pc.root);
  EXPECT_TRUE(player().activeSelf());
  EXPECT_FALSE(canvas->EnteredTank);
  EXPECT_TRUE(tpsUi->activeSelf());
}

TEST_F(EnterExitTest, TheCarCannotBeTakenFromInsideAnotherVehicle) {
  auto& heli = Helicopter({10, 0.02f, 0});
  // The player's car parked right beside the cabin, within the character's reach from the seat.
  static TemplateRef sedan = car::MakeCarTemplate("Sedan", car::CarDefinition{});
  // Parked 2.8 m from the helicopter's origin along x, close to the spot at x 7.5 from which the
  // character boards.
  car::CarController* car = car::SpawnCar(*sedan, {7.2f, 0.6f, 0}, Quaternion::Identity(), true, true, true);
  ASSERT_NE(car, nullptr);
  GameObject& m = world.CreateObject("Manager");
  auto& manager = m.AddComponent<car::CarEnterExitManager>();
  manager.player = pc.root;
  manager.probe = pc.probe;
  RunFor(0.5f);
  WalkUpTo(heli);
  heli.EntredChoper();
  ASSERT_TRUE(heli.occupied());
  // Rules out distance as the reason for the refusal below: the probe does find the car, and GetIn
  // still has to say no.
  ASSERT_EQ(pc.probe->CarInReach(), car) << "the car is within reach of the seat";
  EXPECT_FALSE(manager.GetIn()) << "the seated character's probe is off";
  EXPECT_FALSE(manager.inCar);
  EXPECT_EQ(player().transform().parent(), &heli.transform());
}

// Out of the map: the flying vehicles come back 50 m above the start, the motorbike and the tank on
// it; the tank through its marker (its enter/exit component alone does not move it).
TEST_F(EnterExitTest, TheOutOfMapResetPutsEachVehicleBack) {
  GameObject& start = world.CreateObject("Start");
  start.transform().SetPositionAndRotation({5, 0.5f, 5}, Quaternion::Euler(0, 90, 0));
  GameObject& volume = world.CreateObject("OutMapReset");
  // With its size of 40 the box reaches from 180 to 220 in x and from -20 to 20 in y and z, so the
  // drop point (200, 0.5, 0) is well inside, while the parking spots near z -60 are outside.
  volume.transform().SetPosition({200, 0, 0});
  auto& trigger = volume.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {40, 40, 40};
  auto& reset = volume.AddComponent<OutMapReset>();
  reset.StartPos = &start.transform();

  struct Case {
    const char* name;
    std::function<GameObject&(EnterExitTest&)> build;
    float height;  // above the start, or NaN: not moved
  };
  // NaN is unequal even to itself, so the loop has to test for it with std::isnan and not with ==.
  const float kStays = NAN;
  const Case cases[] = {
      {"helicopter",
       [](EnterExitTest& t) -> GameObject& {
         return t.Helicopter({0, 0.02f, 0}).gameObject();
       },
       50},
      {"jetpack",
       [](EnterExitTest& t) -> GameObject& {
         return t.Jetpack({0, 0.02f, 0}).gameObject();
       },
       50},
      {"airplane",
       [](EnterExitTest& t) -> GameObject& {
         return t.Airplane({0, 0.02f, 0}).gameObject();
       },
       50},
      {"motorbike",
       [](EnterExitTest& t) -> GameObject& {
         return t.Motorbike({0, 0.02f, 0}).gameObject();
       },
       0},
      {"tank with its marker",
       [](EnterExitTest& t) -> GameObject& {
         GameObject& o = t.Tank({0, 0.02f, 0}).gameObject();
         o.AddComponent<TankResetMarker>();
         return o;
       },
       0},
      {"tank without",
       [](EnterExitTest& t) -> GameObject& {
         return t.Tank({0, 0.02f, 0}).gameObject();
       },
       kStays},
  };
  float x = -100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& o = c.build(*this);
    // Gives each row its own parking spot, from x -85 for the first to -10 for the sixth, and lets
    // it run there briefly before it is moved into the volume.
    o.transform().SetPosition({x += 15, 0.02f, -60});
    RunFor(0.1f);
    Vector3 into{200, 0.5f, 0};
    o.transform().SetPositionAndRotation(into, Quaternion::Euler(0, 30, 0));
    Step(3);
    Vector3 at = o.transform().position();
    if (std::isnan(c.height)) {
      // A reset would have put it at x 5, so anything beyond 150 means that it was not moved.
      EXPECT_GT(at.x, 150) << "left where it was";
    } else {
      EXPECT_NEAR(at.x, 5, 0.5f);
      EXPECT_NEAR(at.z, 5, 0.5f);
      // The start is at 0.5, so the flying vehicles are expected near 50.5 and the others near
      // 0.5. The metre of tolerance leaves room for the little they move in three steps.
      EXPECT_NEAR(at.y, 0.5f + c.height, 1.0f);
      // The vehicle went in turned by 30° and the start faces 90°, so a reset that moved it
      // without turning it would be 60° out.
      EXPECT_NEAR(Vector3::Angle(o.transform().forward(), start.transform().forward()), 0, 1);
    }
    // Removed before the next row, which would otherwise be put back onto the same start point and
    // collide with it.
    world.Destroy(o);
    Step(1);
  }
}

}  // namespace
}  // namespace velorand::game
