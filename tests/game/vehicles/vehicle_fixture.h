// A small world for the ridden vehicles: ground, the real walking character, the car's interface
// switcher with stand-in interface objects, and the five vehicles wired to the enter/exit family (the
// helicopter and jetpack from their prefabs, the motorbike, tank and airplane as bodies with stand-in
// controllers).
#pragma once

#include <gtest/gtest.h>

#include "content/prefabs/character_prefab.h"
#include "content/prefabs/flight_prefabs.h"
#include "game/character/rig_helpers.h"
#include "game/character/third_person_controller.h"
#include "game/vehicles/chopper_camera.h"
#include "game/vehicles/enter_exit_buttons.h"
#include "game/vehicles/enter_exit_members.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_enter_exit.h"
#include "platform/packages/flight/chopper_input.h"
#include "platform/packages/flight/helicopter_controller.h"
#include "platform/packages/flight/jetpack_controller.h"
#include "platform/packages/tps/tps_input.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/camera.h"
#include "support/world_fixture.h"

namespace velorand::testing {

// A vehicle controller of a package this world does not have: it only records being switched.
class StandInController : public Component {};

// Base for tests with vehicles: the constructor sets up the ground, the character, both sets of
// interface objects, the chase camera and the flight panel, and a test then calls Helicopter(),
// Jetpack(), Motorbike(), Tank() or Airplane() for what it needs. Those builders hand the same
// shared objects to each vehicle, so vehicles in one world switch the same cameras and interface.
class VehicleWorld : public WorldTest {
 public:
  VehicleWorld() {
    // Input state is global to the process, so it is reset here and again in the destructor;
    // otherwise a key held in one test would still be down in the next.
    Input::State().Reset();
    GameObject& ground = world.CreateObject("Ground");
    // The box is 1 m thick and centred at -0.5, which puts its top face at height 0. The character
    // starts 0.02 above that, so it does not begin inside the ground.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {600, 1, 600};
    world.CreateObject("Input").AddComponent<tps::TpsInput>();
    pc = content::BuildPlayerCharacter(world, {0, 0.02f, 0}, Quaternion::Identity());

    GameObject& switcher = world.CreateObject("CarEnterExit");
    canvas = &switcher.AddComponent<car::CharacterUiCanvas>();
    carUi = &world.CreateObject("CarUi");
    carCamera = &world.CreateObject("CarCamera");
    tpsUi = &world.CreateObject("TPS_UI");
    tpsCamera = &world.CreateObject("TPS Camera");
    canvas->onFootUi = {tpsUi};
    canvas->carUi = {carUi};
    canvas->onFootCamera = tpsCamera;
    canvas->carCamera = carCamera;
    // Matches the starting situation, with the character on foot.
    canvas->inCar = false;

    GameObject& rig = world.CreateObject("Choper_Camera");
    GameObject& pivot = world.CreateObject("Pivot", &rig.transform());
    GameObject& cam = world.CreateObject("ChoperCam", &pivot.transform());
    cam.AddComponent<render::Camera>();
    chase = &rig.AddComponent<game::ChopperCamera>();
    // The rig starts switched off. Vehicles receive the rig's own object as Choper_Camera, so
    // switching that object takes the pivot and camera below it along.
    rig.SetActive(false);
    panel = &flight::CreateChopperPanel(world.CreateObject("VehicleUI"));
    // One enter button serves both the helicopter and the tank: Helicopter() fills its Controller
    // and Tank() its EnterTank, so the two can stand in the same world without overwriting each
    // other.
    sharedEnter = &Button<game::EnterChoperButton>("ChoperEnterButton", true);
  }
  ~VehicleWorld() override { Input::State().Reset(); }

  // Makes a button on an object of its own that starts inactive, so a test that finds it active
  // knows that something switched it on. Enter tells an enter button from an exit button of the
  // same type.
  template <class B>
  B& Button(const char* name, bool enter) {
    GameObject& o = world.CreateObject(name);
    auto& b = o.AddComponent<B>();
    b.Enter = enter;
    o.SetActive(false);
    return b;
  }

  // The offset is in the vehicle's own frame, and the point is parented to it, so it follows when
  // the vehicle moves or turns.
  Transform& Child(GameObject& root, const char* name, Vector3 local) {
    GameObject& o = world.CreateObject(name, &root.transform());
    o.transform().SetLocalPosition(local);
    return o.transform();
  }

  // Adds the area in which the vehicle notices the character. It is a trigger, so the character
  // can walk into it without being blocked. The centre lies 1 m above the vehicle's origin: a
  // height of 4 covers -1 to 3, which takes in a character standing on the ground.
  void Zone(GameObject& root, game::EnterExitVehicle& m, Vector3 size) {
    GameObject& zone = world.CreateObject("EnterZone", &root.transform());
    zone.layer = 2;
    auto& box = zone.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.size = size;
    box.center = {0, 1, 0};
    zone.AddComponent<game::VehicleApproachZone>().vehicle = &m;
  }

  // Fills the fields that the vehicle kinds have in common. Call it with the object at its final
  // place or before moving it: the exit point is a child, so for an unturned vehicle at x = 10 it
  // lies at x = 7.5 and half a metre forward.
  template <class M>
  void Common(M& m, GameObject& root) {
    m.CharacterDisplay = canvas;
    m.Player = pc.root;
    m.CarUi = carUi;
    m.CarCamera = carCamera;
    m.Tps_UI = tpsUi;
    m.Tps_Camera = tpsCamera;
    m.GetOutPos = Child(root, "GetOutPos", {-2.5f, 0, 0.5f});
  }

  // A plain vehicle body standing at `at`.
  GameObject& Body(const char* name, Vector3 at, float heading) {
    GameObject& o = world.CreateObject(name);
    o.transform().SetPositionAndRotation(at, Quaternion::Euler(0, heading, 0));
    auto& box = o.AddComponent<BoxCollider>();
    box.size = {2, 1.5f, 4};
    // Half the height of 1.5, so the underside of the box is level with the object's origin and a
    // body placed at ground height rests on the ground.
    box.center = {0, 0.75f, 0};
    o.AddComponent<Rigidbody>().SetMass(800);
    return o;
  }

  // Builds on the real prefab, so flight behaviour is present, and adds the enter/exit member with
  // its objects. The chase camera and the panel are the shared ones, while the exit button and the
  // interface object are made anew for each helicopter.
  game::EnterExitChoper& Helicopter(Vector3 at, float heading = 0) {
    GameObject& o = world.Instantiate(*content::HelicopterPrefab(), at, Quaternion::Euler(0, heading, 0));
    auto& m = o.AddComponent<game::EnterExitChoper>();
    Common(m, o);
    m.ChopperInput = panel;
    // The seated figure is a child of the helicopter so that it flies along. It starts hidden, as
    // nobody is on board yet.
    m.PlayerSitObject = &world.CreateObject("PilotSeated", &o.transform());
    m.PlayerSitObject->SetActive(false);
    m.Choper_Ui = &world.CreateObject("Choper_Ui");
    m.Choper_Ui->SetActive(false);
    m.Choper_Camera = &chase->gameObject();
    m.ChoperEnterButton = &sharedEnter->gameObject();
    auto& exit = Button<game::EnterChoperButton>("ChoperExitButton", false);
    m.ChoperExitButton = &exit.gameObject();
    m.RH = Child(o, "RH", {0.5f, 1.2f, 1.5f});
    m.LH = Child(o, "LH", {0.1f, 1.2f, 1.5f});
    m.SPINE = Child(o, "SPINE", {0.4f, 0.9f, 1});
    m.RF = Child(o, "RF", {0.5f, 0.4f, 1.9f});
    m.LF = Child(o, "LF", {0.3f, 0.4f, 1.9f});
    m.DistanceCamera = 14;
    m.HeightCamera = 5;
    m.BlobShadowPlayer = blob();
    Zone(o, m, {8, 4, 13});
    // The shared button holds a single Controller, so when a test builds two helicopters it
    // belongs to the one built last.
    sharedEnter->Controller = &m;
    return m;
  }

  // Unlike the helicopter, the jetpack has an enter button of its own, and both of its buttons
  // point at the same member.
  game::EnterExitJectpack& Jetpack(Vector3 at) {
    GameObject& o = world.Instantiate(*content::JetpackPrefab(), at, Quaternion::Identity());
    auto& m = o.AddComponent<game::EnterExitJectpack>();
    Common(m, o);
    m.ChopperInput = panel;
    m.Jetpack_Ui = &world.CreateObject("Jetpack_Ui");
    m.Jetpack_Ui->SetActive(false);
    m.Choper_Camera = &chase->gameObject();
    auto& enter = Button<game::EnterJetpackButton>("JetpackEnterButton", true);
    auto& exit = Button<game::EnterJetpackButton>("JetpackExitButton", false);
    enter.Controller = exit.Controller = &m;
    m.JetpackEnterButton = &enter.gameObject();
    m.JetpackExitButton = &exit.gameObject();
    m.SPINE = Child(o, "SPINE", {0, 0.96f, 0});
    m.Holder = &world.CreateObject("Holder", &o.transform());
    m.DistanceCamera = 5;
    m.HeightCamera = 2;
    Zone(o, m, {6, 2.4f, 6});
    // The controller is looked up rather than added, because it comes with the prefab.
    o.AddComponent<game::StandUprightWhenParked>().controller =
        Ref<Component>(o.GetComponent<flight::JetpackController>());
    return m;
  }

  game::EnterExitMotorbike& Motorbike(Vector3 at) {
    GameObject& o = Body("Motorbike", at, 0);
    auto& m = o.AddComponent<game::EnterExitMotorbike>();
    Common(m, o);
    auto& controller = o.AddComponent<StandInController>();
    controller.SetEnabled(false);
    m.MotorbikeController = &controller;
    // This one sits on the character's root, not on the bike, so it stays with the character, and
    // every further motorbike adds another.
    auto& rider = pc.root->AddComponent<StandInController>();
    rider.SetEnabled(false);
    m.RiderAnimation = &rider;
    m.Motorbike_Ui = &world.CreateObject("Motorbike_Ui");
    m.Motorbike_Ui->SetActive(false);
    m.Choper_Camera = &chase->gameObject();
    auto& enter = Button<game::EnterMotobikeButton>("MotorbikeEnterButton", true);
    auto& exit = Button<game::EnterMotobikeButton>("MotorbikeExitButton", false);
    enter.Controller = exit.Controller = &m;
    m.MotorbikeEnterButton = &enter.gameObject();
    m.MotorbikeExitButton = &exit.gameObject();
    m.PlayerSitPos = Child(o, "PlayerSitPos", {0, 0.9f, -0.2f});
    m.DistanceCamera = 5;
    m.HeightCamera = 1.8f;
    m.BlobShadowPlayer = blob();
    Zone(o, m, {5, 2.4f, 6});
    return m;
  }

  game::EnterExitTank& Tank(Vector3 at, float heading = 0) {
    GameObject& o = Body("Tank", at, heading);
    auto& m = o.AddComponent<game::EnterExitTank>();
    Common(m, o);
    auto& gun = o.AddComponent<StandInController>();
    auto& tracks = o.AddComponent<StandInController>();
    gun.SetEnabled(false);
    tracks.SetEnabled(false);
    m.TankGunController = &gun;
    m.TankController = &tracks;
    m.Tank_Ui = &world.CreateObject("Tank_Ui");
    m.Tank_Ui->SetActive(false);
    m.Tank_Camera = &world.CreateObject("Tank_Camera");
    m.Tank_Camera->SetActive(false);
    m.TankEnterButton = &sharedEnter->gameObject();
    sharedEnter->EnterTank = &m;
    auto& exit = Button<game::EnterChoperButton>("TankExitButton", false);
    // The exit button has the same type as the helicopter's, so this string and EnterTank are what
    // tie it to the tank.
    exit.WhatVhicle = "tank";
    exit.EnterTank = &m;
    m.TankExitButton = &exit.gameObject();
    m.SPINE = Child(o, "SPINE", {0, 1.2f, 0});
    Zone(o, m, {9, 4, 12});
    return m;
  }

  game::EnterExitPilot& Airplane(Vector3 at) {
    GameObject& o = Body("Airplane", at, 0);
    auto& m = o.AddComponent<game::EnterExitPilot>();
    Common(m, o);
    auto& pilot = o.AddComponent<StandInController>();
    pilot.SetEnabled(false);
    m.PilotController = &pilot;
    // Stands in for cutting the engine: it only counts calls, so a test can check that the
    // throttle was stopped and how often.
    m.StopThrottle = [this] { throttleStops++; };
    m.Pilot_Ui = &world.CreateObject("Pilot_Ui");
    m.Pilot_Ui->SetActive(false);
    m.Choper_Camera = &chase->gameObject();
    auto& enter = Button<game::EnterPilotButton>("PilotEnterButton", true);
    auto& exit = Button<game::EnterPilotButton>("PilotExitButton", false);
    enter.Controller = exit.Controller = &m;
    m.PilotEnterButton = &enter.gameObject();
    m.PilotExitButton = &exit.gameObject();
    m.DistanceCamera = 16;
    m.HeightCamera = 5;
    m.BlobShadowPlayer = blob();
    Zone(o, m, {14, 4, 14});
    return m;
  }

  // Gives an empty reference when the character has no blob component, so the builders can assign
  // the result without checking.
  Ref<GameObject> blob() const { return pc.blob ? pc.blob->BlobShadow : Ref<GameObject>(); }
  // The character stands at `at` (a teleport, as walking there would end).
  void Stand(Vector3 at) {
    pc.root->transform().SetPosition(at);
    // Clears the speed left from before the move, or the character would keep sliding or falling
    // away from the new place.
    if (auto* body = pc.root->GetComponent<Rigidbody>()) body->SetVelocity({});
  }
  static GameObject* ButtonObject(const Ref<GameObject>& o) { return o.get(); }

  prefs::PreferenceStore store;
  content::PlayerCharacter pc;
  Ref<car::CharacterUiCanvas> canvas;
  Ref<GameObject> carUi, carCamera, tpsUi, tpsCamera;
  Ref<game::ChopperCamera> chase;
  Ref<flight::ChopperInput> panel;
  Ref<game::EnterChoperButton> sharedEnter;
  // Counts over all airplanes of one test, since every Airplane() call installs a callback on this
  // same number.
  int throttleStops = 0;
};

}  // namespace velorand::testing
