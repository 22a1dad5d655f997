/*
 * Gives an already built character a parachute and a cheat menu. AddParachuteAndCheats creates the
 * canopy, the hand and foot targets and the interface, keeps the canopy and the glide's interface
 * switched off, and hands them to the character's components. The open button calls the parachute
 * component, and the steering panel feeds two virtual axes for as long as it is active. The cheat
 * buttons call the cheat component, which holds their lamps. The character and its HUD must exist
 * first.
 */
#include "content/scenes/city_parachute.h"

#include <memory>
#include <string>

#include "content/art/parachute_meshes.h"
#include "content/prefabs/character_animators.h"
#include "content/scenes/scene_kit.h"
#include "game/character/cheat_codes.h"
#include "game/character/parachute.h"
#include "game/character/third_person_controller.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/packages/tps/camera_rig.h"
#include "platform/packages/tps/joystick.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_factory.h"

namespace velorand::content {

namespace {

// Feeds the glide's two pilot axes while the steering panel is up: from its stick while held,
// from the movement keys otherwise.
class GlideSteering : public Component {
 public:
  Ref<tps::Joystick> stick;
  void OnEnable() override {
    // The axes are made when the panel comes up and destroyed when it goes, so a glide starts with
    // new ones and no old deflection is carried over.
    roll_ = std::make_unique<VirtualAxis>("PilotRoll");
    pitch_ = std::make_unique<VirtualAxis>("PilotPitch");
  }
  void OnDisable() override {
    roll_.reset();
    pitch_.reset();
  }
  void Update() override {
    if (!roll_ || !pitch_) return;
    // A held stick replaces the keys, and the two are not added. A stick held at its centre
    // therefore gives 0 even with a movement key down.
    bool held = stick && stick->held();
    roll_->Update(held ? stick->horizontal() : Input::GetAxis("Horizontal"));
    pitch_->Update(held ? stick->vertical() : Input::GetAxis("Vertical"));
  }

 private:
  std::unique_ptr<VirtualAxis> roll_, pitch_;
};

// The targets hang under the given parent, so they follow the character through the air without
// being updated.
Ref<Transform> Target(World& world, Transform& parent, const char* name, Vector3 local, Vector3 euler = {}) {
  GameObject& o = world.CreateObject(name, &parent);
  o.transform().SetLocalPosition(local);
  o.transform().SetLocalEulerAngles(euler);
  return Ref<Transform>(o.transform());
}

// A wide button with a lamp on its right that the cheat paints green while on.
ui::Image& CheatRow(GameObject& panel, const char* name, const char* text, float y,
                    std::function<void()> click) {
  // Here y is measured down from the panel's top. The callers step by 110 and the button is 96
  // high, which leaves 14 between rows.
  ui::Button& b = PlacedButton(panel, name, text, {0.5f, 1}, {0, y}, {560, 96}, std::move(click));
  ui::Image& lamp = ui::CreateImage(b.gameObject(), "Lamp", Color::White());
  lamp.shape = ui::ImageShape::kCircle;
  // A tap on the lamp has to reach the button beneath it.
  lamp.raycastTarget = false;
  ui::UiRect(lamp.gameObject()).Place({1, 0.5f}, {-48, 0}, {40, 40});
  return lamp;
}

}  // namespace

void AddParachuteAndCheats(World& world, const PlayerCharacter& pc, GameObject& hud, tps::CameraRig& rig) {
  Transform& root = pc.root->transform();
  // If the button group isn't there, the buttons go straight onto the HUD, and the parachute then
  // gets the whole HUD as its button group.
  Transform* buttonsT = hud.transform().Find("TPS_BUTTONS");
  GameObject& buttons = buttonsT ? buttonsT->gameObject() : hud;

  // ---- the parachute
  auto& chute = pc.root->AddComponent<game::ChatrehNejat>();
  chute.Controller = pc.controller;
  chute.PlayerAnimator = pc.animator;
  chute.TPScam = &rig;
  chute.TPSButtons = &buttons;
  chute.ThirdPersonAnimatorController = ThirdPersonAnimatorController();
  chute.DrivingAnimator = ParachuteAnimatorController();
  // A gentle forward drive, so the glide goes where the body faces, and turning torques that lean it
  // some 25 degrees against the pull of the canopy at full stick.
  chute.throttle = 1;
  chute.Roll_Force = 400;
  chute.Pitch_Force = 400;

  GameObject& canopy = world.CreateObject("Parachute", &root);
  canopy.transform().SetLocalPosition({0, 1.25f, -0.02f});  // the harness, between the shoulders
  // The canopy starts at its folded size and is hidden below, so it isn't seen full size before
  // the parachute is opened.
  canopy.transform().SetLocalScale(Vector3::One() * game::ChatrehNejat::kClosedScale);
  auto& look = canopy.AddComponent<render::MeshRenderer>(ParachuteMesh().canopy,
                                                         render::Material::Colored(Color::White()));
  look.castShadows = true;
  canopy.SetActive(false);
  chute.ChatrOBJ = &canopy;
  // Hanging in the harness: the body where it stands, the hands up on the risers, the feet down.
  chute.IKPoints._Spine = Target(world, root, "ChuteSpine", {0, 0.8f, 0});
  chute.IKPoints.rightHand = Target(world, root, "ChuteRightHand", {0.2f, 1.62f, 0.08f}, {0, 0, 180});
  chute.IKPoints.leftHand = Target(world, root, "ChuteLeftHand", {-0.2f, 1.62f, 0.08f}, {0, 0, 180});
  chute.IKPoints.rightFoot = Target(world, root, "ChuteRightFoot", {0.1f, 0.06f, 0.12f}, {20, 0, 0});
  chute.IKPoints.leftFoot = Target(world, root, "ChuteLeftFoot", {-0.1f, 0.08f, 0.06f}, {20, 0, 0});

  ui::Button& open = PlacedButton(buttons, "OpenChatrButton", "باز کردن چتر", {0.5f, 0.5f}, {0, -160},
                                  {380, 120}, [c = Ref<game::ChatrehNejat>(chute)] {
                                    if (c) c->Open_Cahatr();
                                  });
  // The button starts hidden, and the parachute component is given it below to control when it
  // shows.
  open.gameObject().SetActive(false);
  chute.OpenChatrBtn = &open.gameObject();

  GameObject& steer = ui::CreateUiObject(hud, "Chatr_UI");
  ui::UiRect(steer).Stretch();
  // The glide's stick sits at the bottom right, while the walking stick is at the bottom left.
  steer.AddComponent<GlideSteering>().stick = &tps::CreateJoystick(steer, "ChuteStick", {1, 0}, {-260, 260});
  PlacedLabel(steer, "ChuteHint", "چتر باز است: با دسته یا کلیدهای جهت هدایت کن", 34, {0.5f, 1}, {0, -170},
              {1100, 60}, ui::TextAnchor::kMiddleCenter);
  // Switching this panel on also enables the steering component on it, so the axes come and go
  // with the panel.
  steer.SetActive(false);
  chute.Chatr_UI = &steer;

  // ---- the cheat menu
  auto* cheats = pc.root->GetComponent<game::CheatCodes>();
  // A cheat component already on the character is reused, so the cheats' state isn't split between
  // two of them.
  if (!cheats) cheats = &pc.root->AddComponent<game::CheatCodes>();
  cheats->Player = pc.controller;
  ui::Image& menu = CentredPanel(hud, "CheatMenu", {700, 780}, false);
  GameObject& m = menu.gameObject();
  PlacedLabel(m, "Title", "تقلب‌ها", 52, {0.5f, 1}, {0, -70}, {600, 80},
              ui::TextAnchor::kMiddleCenter)
      .bold = true;
  // The button callbacks outlive this function, so they hold Refs and test them before use.
  Ref<game::CheatCodes> c(cheats);
  cheats->BigHeadImg = &CheatRow(m, "BigHeadToggle", "سر بزرگ", -190, [c] {
    if (c) c->ActiveBigHead();
  });
  cheats->BigJumpImg = &CheatRow(m, "BigJumpToggle", "پرش بلند", -300, [c] {
    if (c) c->ActiveBigJump();
  });
  cheats->BigArmWeaponImg = &CheatRow(m, "BigArmToggle", "بازوهای بزرگ", -410, [c] {
    if (c) c->ActiveBigArmWeapon();
  });
  Ref<GameObject> panel(&m);
  PlacedButton(m, "SuicideButton", "خودکشی", {0.5f, 1}, {0, -520}, {560, 96}, [c, panel] {
    // The menu closes first, so it isn't left standing over the death that follows.
    if (panel) panel->SetActive(false);
    if (c) c->Suicide();
  });
  PlacedButton(m, "CheatClose", "بستن", {0.5f, 0}, {0, 40}, {260, 90}, [panel] {
    if (panel) panel->SetActive(false);
  });
  // This button belongs to the HUD's buttons and not to the menu, since it must be reachable while
  // the menu is closed.
  PlacedButton(buttons, "CheatButton", "تقلب‌ها", {0, 1}, {440, -390}, {180, 90}, [panel] {
    if (panel) panel->SetActive(true);
  });
}

}  // namespace velorand::content
