// The city's world services: traffic settings and brake zones, traffic cars and pedestrians under
// fire or run over, breakables, day and night, and the checkpoint chain.
#include <gtest/gtest.h>

#include "game/character/third_person_controller.h"
#include "game/city/breakables.h"
#include "game/city/checkpoints.h"
#include "game/city/day_night.h"
#include "game/city/npc_car_function.h"
#include "game/city/npc_functions.h"
#include "game/city/traffic_control.h"
#include "game/city/walking_character.h"
#include "game/shell/data.h"
#include "platform/audio/audio_source.h"
#include "platform/packages/car/car_builder.h"
#include "platform/packages/traffic/pedestrian.h"
#include "platform/packages/traffic/traffic_car.h"
#include "platform/packages/traffic/traffic_registry.h"
#include "platform/packages/traffic/traffic_spawner.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/preference_store.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

// The least a walking character can be. The blast has to find it through the WalkingCharacter
// interface, so nothing here depends on the game's own controller.
class Walker : public Component, public WalkingCharacter {
 public:
  float health = 100;
  Vector3 CharacterPosition() const override { return transform().position(); }
  // Returned by reference, so damage done through the interface lands directly in `health`, where
  // the tests read it.
  float& CharacterHealth() override { return health; }
  void PlaceUpright(Vector3 position, float heading) override {
    transform().SetPositionAndRotation(position, Quaternion::Euler(0, heading, 0));
  }
};

class CityWorldTest : public testing::WorldTest {
 protected:
  CityWorldTest() {
    GameObject& ground = world.CreateObject("Ground");
    // Puts the top of the 1-unit-high box at y = 0.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {2000, 1, 2000};
  }

  // The player's car body, tagged as the player, moving at `speed` m/s.
  Rigidbody& PlayerBody(float speed) {
    GameObject& car = world.CreateObject("PlayerCar");
    car.tag = "Player";
    // High above the ground and without gravity, so the body touches nothing by itself; most
    // callers pass the collision to the handler by hand.
    car.transform().SetPosition({0, 20, 0});
    auto& body = car.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    car.AddComponent<BoxCollider>();
    Step();
    // Set after the frame, as the last step, so a caller that uses the body at once sees exactly
    // `speed`. The tests at the 5.0 limit depend on that.
    body.SetVelocity({speed, 0, 0});
    return body;
  }
  // A hand-made collision with just the other body and its collider filled in. The handlers read
  // the speed from the body, so tests set it there.
  static Collision Hit(Rigidbody& body) {
    Collision c;
    c.rigidbody = &body;
    c.collider = body.gameObject().GetComponent<Collider>();
    return c;
  }

  prefs::PreferenceStore store;
};

// ------------------------------------------------------------------------------------- traffic cars

struct ShotCar {
  // Plain pointers to objects the world owns. The parts are children of the car, so destroying the
  // car ends the use of the whole struct.
  Npc_Car_Function* hits;
  GameObject *smoke, *fire, *intact, *wreck;
  Transform* rest;
};

// Builds a traffic car with the parts the damage script switches. The caller must run a frame
// before shooting, so the script starts with its fields filled in.
ShotCar MakeShotCar(World& world) {
  static TemplateRef boom = MakeTemplate("Boom", [](GameObject&) {});
  GameObject& car = world.CreateObject("TrafficCar");
  car.AddComponent<Rigidbody>();
  car.AddComponent<audio::AudioSource>().playOnAwake = false;
  ShotCar s{};
  s.smoke = &world.CreateObject("Smoke", &car.transform());
  s.fire = &world.CreateObject("Fire", &car.transform());
  s.intact = &world.CreateObject("Body", &car.transform());
  s.wreck = &world.CreateObject("Wreck", &car.transform());
  s.rest = &world.CreateObject("WreckRest", &car.transform()).transform();
  // Away from the car's own origin, so a wreck put back here can be told from one that was simply
  // set to zero.
  s.rest->SetLocalPosition({0, -0.2f, 0.5f});
  // The state of an undamaged car: just the intact body shows.
  for (GameObject* hidden : {s.smoke, s.fire, s.wreck})
    hidden->SetActive(false);
  s.hits = &car.AddComponent<Npc_Car_Function>();
  s.hits->ExlosSmoke = s.smoke;
  s.hits->ExplosFlamor = s.fire;
  s.hits->DefaultObj = {s.intact};
  s.hits->DestroyedObj = {s.wreck};
  // Where the single wreck part returns to when the car is used again.
  s.hits->DefaultPosition = {s.rest};
  s.hits->ExplosionPrefab = boom;
  return s;
}

// The effects add up: smoke from 15 bullets, fire from 40 with the smoke kept, and the explosion
// at 50 with both still showing. The cases stand on either side of each limit, such as 14 and 15.
TEST_F(CityWorldTest, BulletsSmokeAtFifteenBurnAtFortyAndExplodeAtFifty) {
  struct Case {
    int bullets;
    bool smoke, fire, destroyed;
    int explosions;
  };
  const Case cases[] = {{14, false, false, false, 0}, {15, true, false, false, 0},
                        {39, true, false, false, 0},  {40, true, true, false, 0},
                        {49, true, true, false, 0},   {50, true, true, true, 1},
                        {51, true, true, true, 1}};
  for (const Case& c : cases) {
    ShotCar car = MakeShotCar(world);
    Step();
    for (int i = 0; i < c.bullets; ++i)
      car.hits->ReceveBullet();
    EXPECT_EQ(car.smoke->activeSelf(), c.smoke) << c.bullets;
    EXPECT_EQ(car.fire->activeSelf(), c.fire) << c.bullets;
    EXPECT_EQ(car.hits->isDestroyed, c.destroyed) << c.bullets;
    // Counting stops with the explosion, so the 51st bullet leaves the number at 50.
    EXPECT_EQ(car.hits->RecevedBullet, std::min(c.bullets, 50)) << c.bullets;
    // The explosion is created as a child of the car, so it is looked for there and goes when the
    // car goes.
    EXPECT_EQ(car.hits->transform().Find("Boom(Clone)") != nullptr, c.explosions == 1) << c.bullets;
    // The wreck's body is taken out of the simulation by being made kinematic.
    EXPECT_EQ(car.hits->gameObject().GetComponent<Rigidbody>()->isKinematic(), c.destroyed);
    EXPECT_EQ(car.intact->activeSelf(), !c.destroyed);
    EXPECT_EQ(car.wreck->activeSelf(), c.destroyed);
    world.Destroy(car.hits->gameObject());
    Step();
  }
}

// The limit is exclusive: 7.9 units hurts and 8.0 does not. The damage is a flat 70, so health
// falls from 100 to 30 at 7.9 just as it does at 0.
TEST_F(CityWorldTest, AnExplosionHurtsTheWalkingCharacterOnlyCloserThanEightUnits) {
  for (auto [distance, health] : {std::pair{7.9f, 30.0f}, {8.0f, 100.0f}, {0.0f, 30.0f}}) {
    ShotCar car = MakeShotCar(world);
    Walker& walker = world.CreateObject("Character").AddComponent<Walker>();
    walker.transform().SetPosition({distance, 0, 0});
    Step();
    for (int i = 0; i < 50; ++i)
      car.hits->ReceveBullet();
    EXPECT_FLOAT_EQ(walker.health, health) << distance;
    world.Destroy(car.hits->gameObject());
    // The walker must go as well, or the next blast could find this one instead of the new
    // character.
    world.Destroy(walker.gameObject());
    Step();
  }
  // The game's own walking character is found the same way.
  {
    ShotCar car = MakeShotCar(world);
    // The same distance rule applied to the real controller, which also ends at 30 when it stands
    // 3 units away.
    auto& character = world.CreateObject("Character").AddComponent<ThirdPersonController>();
    character.transform().SetPosition({3, 0, 0});
    Step();
    for (int i = 0; i < 50; ++i)
      car.hits->ReceveBullet();
    EXPECT_FLOAT_EQ(character.Health, 30);
    world.Destroy(car.hits->gameObject());
    world.Destroy(character.gameObject());
    Step();
  }
  // With no walking character the blast hurts nobody and the car still explodes.
  ShotCar car = MakeShotCar(world);
  Step();
  for (int i = 0; i < 50; ++i)
    car.hits->ReceveBullet();
  EXPECT_TRUE(car.hits->isDestroyed);
}

// Switching the car off and on again is the whole reset; no other call is made between the
// explosion and the checks.
TEST_F(CityWorldTest, AReusedTrafficCarComesBackIntact) {
  ShotCar car = MakeShotCar(world);
  Step();
  // Destroys the car at once, without fifty bullets.
  car.hits->DestroyWithBulletTank();
  car.wreck->transform().SetPosition({30, 5, 30});  // blown about
  car.hits->gameObject().SetActive(false);
  car.hits->gameObject().SetActive(true);
  EXPECT_EQ(car.hits->RecevedBullet, 0);
  EXPECT_FALSE(car.hits->isDestroyed);
  EXPECT_FALSE(car.smoke->activeSelf());
  EXPECT_FALSE(car.fire->activeSelf());
  EXPECT_FALSE(car.wreck->activeSelf());
  EXPECT_TRUE(car.intact->activeSelf());
  EXPECT_FALSE(car.hits->gameObject().GetComponent<Rigidbody>()->isKinematic());
  // Compared in world space with the rest point, which is a child of the car; a wreck left at (30,
  // 5, 30) would fail by a wide margin.
  EXPECT_NEAR(Vector3::Distance(car.wreck->transform().position(), car.rest->position()), 0, 1e-4f);
  // And counts bullets from nothing again.
  for (int i = 0; i < 15; ++i)
    car.hits->ReceveBullet();
  // Fifteen new bullets are enough for smoke, which also shows that the car takes hits again after
  // having been destroyed.
  EXPECT_TRUE(car.smoke->activeSelf());
}

// Both conditions must hold: a night in the garage shows no lights, and neither does a day in the
// city.
TEST_F(CityWorldTest, NightLightsOfTrafficShowOnlyByNightInTheCity) {
  for (auto [night, scene, shown] :
       {std::tuple{true, "City_v2", true}, {false, "City_v2", false}, {true, "Garage", false}}) {
    world.scenes().RegisterScene(scene, [](World&) {});
    world.scenes().LoadScene(scene);
    // Gives the scene load a few frames to finish, so the car is made in the named scene and not
    // the one before it.
    Step(5);
    // Stored before the car is built, so the value is already there when the script starts.
    DATA::SetBool("IsNight", night);
    ShotCar car = MakeShotCar(world);
    GameObject& lights = world.CreateObject("NightLights", &car.hits->transform());
    car.hits->NightLights = &lights;
    Step();
    EXPECT_EQ(lights.activeSelf(), shown) << night << " " << scene;
  }
}

// -------------------------------------------------------------------------------- traffic settings

TEST_F(CityWorldTest, TrafficSettingsSwitchTheSpawnerAndTrafficStateZeroSpawnsNothing) {
  traffic::GridRoadLayout layout;
  layout.blocksX = layout.blocksZ = 2;
  // The registry is shared by everything in the process, so the road graph is put in once and
  // serves all the cases below.
  traffic::TrafficRegistry::Instance().graph = std::make_shared<traffic::RoadGraph>(layout);
  static TemplateRef sedan = car::MakeCarTemplate("Sedan", car::CarDefinition{});
  // Stored values out of what the settings offer (5 to 25 cars, 100 to 300 m) are held to that range;
  // the stored value itself is left as it is. cars -1: not counted (a 2x2 town has no room for 25).
  struct Case {
    int state, much, distance;
    bool on;
    int cars;
    int heldMuch, heldDistance;
  };
  for (const Case& c : {Case{0, 25, 300, false, 0, 25, 300}, Case{1, 5, 100, true, 5, 5, 100},
                        Case{1, 15, 300, true, 15, 15, 300}, Case{1, 100000, 5000, true, -1, 25, 300},
                        Case{1, -4, -1, true, 5, 5, 100}}) {
    DATA::SetInt("TrafficState", c.state);
    DATA::SetInt("TrafficMuch", c.much);
    DATA::SetInt("TrafficDis", c.distance);
    GameObject& o = world.CreateObject("Traffic");
    auto& spawner = o.AddComponent<traffic::TrafficSpawner>();
    spawner.carTemplates = {sedan};
    // The town is small, so cars must be allowed to appear at any distance down to zero for the
    // wanted number to fit.
    spawner.minSpawnDistance = 0;
    o.AddComponent<TrafficController>().TrafficSpawner = &spawner;
    // Enough frames for the spawner to reach 15 cars, the largest number that is counted.
    Step(40);
    EXPECT_EQ(spawner.isOn(), c.on) << c.state;
    if (c.cars >= 0) {
      EXPECT_EQ(spawner.activeCount(), c.cars) << c.state << " " << c.much;
    }
    EXPECT_EQ(DATA::GetInt("TrafficMuch"), c.much) << "the stored value stays";
    // With the spawner off its limits are not looked at, so the held values of the first case are
    // not compared.
    if (c.on) {
      EXPECT_EQ(spawner.numberOfCars, c.heldMuch) << c.much;
      EXPECT_EQ(spawner.maxDistance, c.heldDistance) << c.distance;
    }
    // The pool is still read after this call, which relies on the object staying alive until the
    // next step; the loop over the cars has to stay ahead of Step().
    world.Destroy(o);
    for (auto& car : spawner.pool())
      if (car) world.Destroy(*car);
    Step();
  }
}

// The focus takes x and z from the player and sets the height to 0, so a player 7 units up gives
// the same focus as one on the ground.
TEST_F(CityWorldTest, TheFocusFollowsThePlayerOnTheGround) {
  GameObject& player = world.CreateObject("Player");
  player.transform().SetPosition({12, 7, -40});
  auto& focus = world.CreateObject("Focus").AddComponent<TrafficFocusFollower>();
  focus.Player = &player.transform();
  Step();
  Vector3 p = focus.transform().position();
  EXPECT_EQ(p, (Vector3{12, 0, -40}));
}

// ------------------------------------------------------------------------------------- pedestrians

class PedestrianTest : public CityWorldTest {
 protected:
  Npc_Functions& Pedestrian(Vector3 at) {
    static TemplateRef figure = MakeTemplate("Walker", [](GameObject& root) {
      traffic::BuildPedestrian(root, traffic::PedestrianLook{});
      auto& npc = root.AddComponent<Npc_Functions>();
      // Set inside the template, so a pedestrian made from it knows its hips before its first
      // frame. A later test covers the other order.
      npc.Hips = root.transform().Find("Hips");
    });
    GameObject& o = world.Instantiate(*figure, at, {});
    return *o.GetComponent<Npc_Functions>();
  }
  // The walking speed factor: 1.5 is the calm value in these tests and 5 the panicked one.
  static float Multiplier(Npc_Functions& n) {
    return n.gameObject().GetComponent<traffic::PedestrianAI>()->speedMultiplier;
  }
};

// The speed limit is exclusive, so 5.0 spares and 5.1 kills. The panic radius includes its edge:
// the one at 50 runs, the one at 50.2 does not.
TEST_F(PedestrianTest, ThePlayerKillsAboveFiveUnitsPerSecondAndEveryoneWithinFiftyPanics) {
  for (auto [speed, dies] : {std::pair{5.0f, false}, {5.1f, true}}) {
    Npc_Functions& victim = Pedestrian({0, 0, 0});
    Npc_Functions& near = Pedestrian({50, 0, 0});
    Npc_Functions& far = Pedestrian({0, 0, 50.2f});
    Step();
    Rigidbody& car = PlayerBody(speed);
    // Called directly, so the speed reaching the handler is exact and no real impact is needed.
    victim.OnCollisionEnter(Hit(car));
    EXPECT_EQ(victim.isDead, dies) << speed;
    // The dead pedestrian's own collider turns into a trigger and no longer blocks, and its figure
    // component is switched off.
    EXPECT_EQ(victim.gameObject().GetComponent<Collider>()->isTrigger, dies);
    EXPECT_EQ(victim.gameObject().GetComponent<traffic::PedestrianFigure>()->enabled(), !dies);
    // Someone near a victim who survives stays calm, so the death sets off the panic and not the
    // contact.
    EXPECT_EQ(Multiplier(near), dies ? 5.0f : 1.5f) << speed;
    EXPECT_EQ(Multiplier(far), 1.5f) << speed;
    // The casts give the list one common pointer type, as the victims and the car are of different
    // classes.
    for (Component* c : {static_cast<Component*>(&victim), static_cast<Component*>(&near),
                         static_cast<Component*>(&far), static_cast<Component*>(&car)})
      world.Destroy(c->gameObject());
    Step();
  }
}

TEST_F(PedestrianTest, OnlyThePlayerKnocksPeopleDownAndABulletDoesWhateverTheSpeed) {
  Npc_Functions& p = Pedestrian({0, 0, 0});
  Step();
  Rigidbody& car = PlayerBody(20);
  // At 20 m/s the speed alone would kill, so the missing tag is the only thing that spares the
  // pedestrian.
  car.gameObject().tag = "Untagged";
  p.OnCollisionEnter(Hit(car));
  EXPECT_FALSE(p.isDead);
  // A bullet kills without a collision, so neither tag nor speed is asked for.
  p.DeadWithBulletTank();
  EXPECT_TRUE(p.isDead);
}

TEST_F(PedestrianTest, TheFallenGoLimpStopWalkingAfterFourSecondsAndComeBackOnTheirFeet) {
  Npc_Functions& p = Pedestrian({0, 0, 0});
  Step();
  auto* ai = p.gameObject().GetComponent<traffic::PedestrianAI>();
  // The loops below would pass on empty lists, so the limb colliders and bodies must be known to
  // exist first.
  ASSERT_FALSE(p.colliders.empty());
  ASSERT_FALSE(p.rigidbodies.empty());
  // While the pedestrian walks, the limb colliders are off; they come on in the same call that
  // kills it.
  for (auto& c : p.colliders)
    EXPECT_FALSE(c->enabled());
  p.DeadWithBulletTank();
  for (auto& c : p.colliders)
    EXPECT_TRUE(c->enabled());
  // The limb bodies are given over to the simulation: no longer kinematic, and pulled by gravity.
  for (auto& b : p.rigidbodies) {
    EXPECT_FALSE(b->isKinematic());
    EXPECT_TRUE(b->useGravity());
  }
  // The walking AI outlives the death by 4 s: it is still on at 3.9 s and off at 4.1 s.
  RunFor(3.9f);
  EXPECT_TRUE(ai->enabled());
  RunFor(0.2f);
  EXPECT_FALSE(ai->enabled());
  // Reused by the traffic package.
  p.gameObject().SetActive(false);
  p.gameObject().SetActive(true);
  EXPECT_FALSE(p.isDead);
  EXPECT_FALSE(p.gameObject().GetComponent<Collider>()->isTrigger);
  EXPECT_TRUE(p.gameObject().GetComponent<traffic::PedestrianFigure>()->enabled());
  // The speed factor must be back at its calm value too, or a reused pedestrian would run from the
  // start.
  EXPECT_EQ(Multiplier(p), 1.5f);
  for (auto& c : p.colliders)
    EXPECT_FALSE(c->enabled());
}

// The one pedestrian test with a real impact: the physics finds the contact and calls the handler,
// instead of the test doing it.
TEST_F(PedestrianTest, ThePlayersCarRunningIntoAPedestrianKnocksItDownAndItFalls) {
  Npc_Functions& p = Pedestrian({0, 0, 12});
  Rigidbody& car = PlayerBody(0);
  // Brought down from 20 units. With a height of 1.2 the box hangs between 0.4 and 1.6, clear of
  // the ground, and stays there because gravity is off.
  car.transform().SetPosition({0, 1, 0});
  car.gameObject().GetComponent<BoxCollider>()->size = {1.8f, 1.2f, 4};
  // Applies the new size to a collider that was already set up during the frame in PlayerBody.
  car.gameObject().GetComponent<BoxCollider>()->Refresh();
  car.SetMass(1300);
  Step();
  // The front of the car is at z = 2 and the pedestrian starts at 12, so at 12 m/s the hit comes
  // within about a second and leaves the rest of the 3 s for the fall.
  car.SetVelocity({0, 0, 12});
  RunFor(3);
  EXPECT_TRUE(p.isDead);
  // The ragdoll is down: the hips came down from their standing height.
  EXPECT_LT(p.Hips->position().y, 0.7f);
}

TEST_F(PedestrianTest, APedestrianDressedAfterItIsCreatedStillFalls) {
  // As the traffic package's spawner does it: the figure is live, then the component is added and
  // told its hips.
  GameObject& root = world.CreateObject("Walker");
  traffic::BuildPedestrian(root, traffic::PedestrianLook{});
  // The hips are not known yet at this moment, so the component cannot collect the limbs while it
  // is being added; that has to wait for the first frame.
  auto& p = root.AddComponent<Npc_Functions>();
  p.Hips = root.transform().Find("Hips");
  Step();
  // Shows that the limbs were collected despite the late hips, before the fall depends on them.
  ASSERT_FALSE(p.rigidbodies.empty());
  ASSERT_FALSE(p.colliders.empty());
  p.DeadWithBulletTank();
  RunFor(3);
  EXPECT_LT(p.Hips->position().y, 0.7f) << "it lies on the ground";
}

// -------------------------------------------------------------------------------------- breakables

TEST_F(CityWorldTest, FurnitureAndSignsBreakAboveFiveUnitsPerSecond) {
  // The limit is exclusive as for pedestrians, and both kinds of object share it: 5.0 leaves them
  // standing, 5.1 breaks them.
  for (auto [speed, breaks] : {std::pair{5.0f, false}, {5.1f, true}}) {
    GameObject& bin = world.CreateObject("Bin");
    bin.AddComponent<BoxCollider>();
    auto& breakable = bin.AddComponent<DestroyCityObjects>();
    // A hidden child that has to appear when the bin breaks.
    GameObject& piece = world.CreateObject("Piece", &bin.transform());
    piece.SetActive(false);
    GameObject& sign = world.CreateObject("Sign");
    auto& knock = sign.AddComponent<DestroyCitySigns>();
    Rigidbody& car = PlayerBody(speed);
    breakable.OnCollisionEnter(Hit(car));
    knock.OnCollisionEnter(Hit(car));
    EXPECT_EQ(breakable.broken(), breaks) << speed;
    EXPECT_EQ(piece.activeSelf(), breaks);
    EXPECT_EQ(knock.knocked(), breaks);
    // Taken before any time passes, because `bin` and `sign` can be destroyed below and only a Ref
    // can then be asked whether its object still exists.
    Ref<GameObject> binRef(bin), signRef(sign);
    RunFor(3.1f);
    EXPECT_EQ(!binRef, breaks) << "broken furniture is cleared after 3 s";
    // Signs stay longer than furniture, so at 3.1 s the knocked sign is still there.
    EXPECT_TRUE(signRef);
    // Brings the total to 8.1 s, just past the time for signs.
    RunFor(5);
    EXPECT_EQ(!signRef, breaks) << "a knocked sign is cleared after 8 s";
    // Objects that were not broken are still in the world, and broken ones are already gone, so
    // each is checked before it is destroyed.
    for (Ref<GameObject> o : {binRef, signRef, Ref<GameObject>(car.gameObject())})
      if (o) world.Destroy(*o);
    Step();
  }
}

// ----------------------------------------------------------------------------------- day and night

TEST_F(CityWorldTest, TheRealTimeSunShinesOnlyAtHighQualityByDayOrWhereNightIsNotShown) {
  // The sun needs quality 5 and must not meet a night the map can show. So 5 with night on a map
  // without night keeps it, while 2 by day does not.
  struct Case {
    int graphic;
    bool night, mapHasNight, sun;
  };
  const Case cases[] = {{5, false, true, true},  {5, true, true, false},   {5, true, false, true},
                        {2, false, true, false}, {0, false, false, false}, {5, false, false, true}};
  for (const Case& c : cases) {
    DATA::SetInt("Graphic", c.graphic);
    DATA::SetBool("IsNight", c.night);
    GameObject& sun = world.CreateObject("Sun");
    auto& activator = world.CreateObject("Activator").AddComponent<RealTimeObjectActivator>();
    activator.ThisMapSupportIsNight = c.mapHasNight;
    activator.Sun = &sun;
    // The settings and fields are all in place before this frame, in which the activator makes its
    // choice.
    Step();
    EXPECT_EQ(sun.activeSelf(), c.sun) << c.graphic << " " << c.night << " " << c.mapHasNight;
  }
}

// Both the stored night and the map's support are needed; with either missing, the lamps, the
// materials and the lightmaps stay as by day.
TEST_F(CityWorldTest, NightDressesTheMapOnlyWhereItIsSupported) {
  for (auto [night, supported] : {std::pair{true, true}, {true, false}, {false, true}}) {
    DATA::SetBool("IsNight", night);
    auto facade = render::Material::Colored(Color::White());
    auto trees = render::Material::Colored(Color::White());
    // Kept in a variable so that the facade's texture can be compared by identity; a different
    // texture of the same size would not pass.
    auto nightPicture = std::make_shared<render::Texture>(4, 4);
    GameObject& lamps = world.CreateObject("Lamps");
    auto& handler = world.CreateObject("Lightmaps").AddComponent<LightmapHandler>();
    handler.ThisMapSupportLightmapHandler = supported;
    handler.TreesMaterial = trees;
    handler.darkLightmapDir = {std::make_shared<render::Texture>(4, 4)};
    handler.darkLightmapColor = {nightPicture};
    handler.LightmappedMaterials = {facade};
    handler.NightObjects = {&lamps};
    Step();
    bool dressed = night && supported;
    EXPECT_EQ(handler.nightShown(), dressed);
    // One direction picture and one colour picture together make a single lightmap entry.
    EXPECT_EQ(handler.darkLightmap.size(), dressed ? 1u : 0u);
    EXPECT_EQ(lamps.activeSelf(), dressed);
    EXPECT_EQ(facade->GetTexture(render::Material::kMainTex) == nightPicture, dressed);
    // The trees change their shader and not their texture, and by day the shader is set as well,
    // so a material that still had the night look would be put right.
    EXPECT_EQ(trees->shaderName(), dressed ? "Sprites/Diffuse" : "Transparent/Cutout/Diffuse Double sided");
  }
}

TEST_F(CityWorldTest, TheGaragesDayAndNightButtonsStoreTheChoice) {
  auto& weather = world.CreateObject("Weather").AddComponent<WeatherChanger>();
  // The choice is stored within the call itself, so no frame is needed before reading it.
  weather.Select_Night();
  EXPECT_TRUE(DATA::GetBool("IsNight"));
  weather.Select_Day();
  EXPECT_FALSE(DATA::GetBool("IsNight"));
}

// ------------------------------------------------------------------------------------- checkpoints

TEST_F(CityWorldTest, CheckpointsLeadOneAfterAnotherAndTheLastHidesTheArrow) {
  GameObject& arrowObject = world.CreateObject("Arrow");
  auto& arrow = arrowObject.AddComponent<GuideArrow>();
  auto& chain = world.CreateObject("Chain").AddComponent<CheckpointController>();
  std::vector<Checkpoint*> points;
  for (int i = 0; i < 3; ++i) {
    GameObject& cp = world.CreateObject("Checkpoint" + std::to_string(i));
    // 100 units apart, so the arrow's target tells which checkpoint it points at.
    cp.transform().SetPosition({i * 100.0f, 0, 50});
    points.push_back(&cp.AddComponent<Checkpoint>());
    // The order in this list is the order in which the checkpoints have to be passed.
    chain.CheckpointsList.emplace_back(points.back());
  }
  chain.Arrow = &arrowObject;
  // Starts the chain: the first checkpoint becomes current and the arrow is aimed at it.
  Step();
  GameObject& player = world.CreateObject("Player");
  player.tag = "Player";
  Collider& playerCollider = player.AddComponent<BoxCollider>();
  Collider& stranger = world.CreateObject("TrafficCar").AddComponent<BoxCollider>();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(chain.CheckpointId, i);
    EXPECT_EQ(chain.CurrentCheckpoint.get(), points[i]);
    // Just the current checkpoint is active; those already passed and those still to come are both
    // hidden.
    for (int k = 0; k < 3; ++k)
      EXPECT_EQ(points[k]->gameObject().activeSelf(), k == i) << i << " " << k;
    EXPECT_EQ(arrow.target, points[i]->transform().position());
    EXPECT_TRUE(arrowObject.activeSelf());
    // The collider's object has no player tag, so the count stays where it is.
    points[i]->OnTriggerEnter(stranger);  // traffic passing through does not count
    EXPECT_EQ(chain.CheckpointId, i);
    // Passing moves the chain on within the call: the next round checks the new checkpoint and the
    // arrow without running a frame.
    points[i]->OnTriggerEnter(playerCollider);
  }
  // One past the last index, which is how a finished chain reads.
  EXPECT_EQ(chain.CheckpointId, 3);
  EXPECT_FALSE(arrowObject.activeSelf());
  for (Checkpoint* p : points)
    EXPECT_FALSE(p->gameObject().activeSelf());
  // A checkpoint passed earlier raises nothing any more.
  points[0]->CheckpointActivated.Invoke();
  EXPECT_EQ(chain.CheckpointId, 3);
}

}  // namespace
}  // namespace velorand::game
