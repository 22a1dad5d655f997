/*
 * Builds the on-foot phone and its apps, then joins them with small components and button
 * callbacks. AddPhone makes the objects once; afterwards PhoneControls copies the state of
 * MobileScreen and TakeSelfie onto the handset and the head target each frame. StickAxes turns the
 * selfie sticks into named input axes, and TrackTitle keeps the song label in step with
 * MusicPlayer. The phone button, key M and the screen's close button share EqueMobile, while the
 * manager's onEntered puts the phone away and ends a selfie. The on-foot canvas must already hold
 * its own controls, because AddPhone moves them under TPS_BUTTONS.
 */
#include "content/scenes/city_phone.h"

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/scene_kit.h"
#include "content/scenes/shot_controls.h"
#include "game/character/cheat_codes.h"
#include "game/character/third_person_controller.h"
#include "game/media/mobile_screen.h"
#include "game/media/music_player.h"
#include "game/media/req_from_mobile.h"
#include "game/media/take_selfie.h"
#include "game/media/take_shot.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_enter_exit.h"
#include "platform/packages/tps/joystick.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_factory.h"

namespace velorand::content {

namespace {

// The phone's key, and the phone in the hand while it is open.
class PhoneControls : public Component {
 public:
  // AddPhone fills these in as the pieces are made. The handset stays empty when the skeleton has
  // no right hand bone, so Update tests it before use.
  Ref<game::MobileScreen> screen;
  Ref<GameObject> handset;
  Ref<car::CarEnterExitManager> manager;
  Ref<game::TakeSelfie> selfie;
  Ref<game::PlayerPhoneIK> ik;
  Ref<Transform> phoneLook, selfieLook;  // where the face turns: the phone, or the selfie lens
  void Update() override {
    // With no manager the player counts as on foot. M does nothing in the car or during a selfie,
    // so the key cannot open the phone in either state.
    bool onFoot = !(manager && manager->inCar);
    if (screen && onFoot && Input::GetKeyDown("M") && !(selfie && selfie->IsSelfie)) screen->EqueMobile();
    // Copied each frame rather than set where the phone opens, so the handset follows whichever
    // way the screen was closed: the key, a button or getting into the car.
    if (handset && screen) handset->SetActive(screen->IsMobile);
    if (ik) ik->IKPoints.HeadTarget = selfie && selfie->IsSelfie ? selfieLook : phoneLook;
  }
};

// An on-screen stick read as two named axes while it is held (and not otherwise, so the keys keep
// those axes when it is let go).
class StickAxes : public Component {
 public:
  Ref<tps::Joystick> stick;
  std::string horizontal, vertical;
  void Update() override {
    // The axes exist only while the stick is held. The first held frame creates them and later
    // ones just feed new values, so a stick resting at zero never masks the keys.
    if (stick && stick->held()) {
      if (!x_) x_ = std::make_unique<VirtualAxis>(horizontal);
      if (!y_) y_ = std::make_unique<VirtualAxis>(vertical);
      x_->Update(stick->horizontal());
      y_->Update(stick->vertical());
    } else {
      x_.reset();
      y_.reset();
    }
  }
  // Hiding the selfie screen stops Update, so a stick still held at that moment would leave its
  // axes behind. Dropping them here gives the names back to the keys.
  void OnDisable() override {
    x_.reset();
    y_.reset();
  }

 private:
  std::unique_ptr<VirtualAxis> x_, y_;
};

// The name of the track playing, under the music buttons.
class TrackTitle : public Component {
 public:
  Ref<game::MusicPlayer> player;
  Ref<ui::Label> label;
  void Update() override {
    if (!player || !label) return;
    // A negative track number becomes a huge index in the cast, so the one size check covers both
    // ends and gives an empty name.
    size_t n = static_cast<size_t>(player->MusicNumber);
    std::string name = n < player->MusicFullName.size() ? player->MusicFullName[n] : "";
    label->text = player->MusicFullName.empty() ? "آهنگی در پوشهٔ موسیقی نیست" : name;
    // The notice for an empty music folder is Persian and runs right to left; a track's name is
    // drawn in the order it is stored.
    label->direction =
        player->MusicFullName.empty() ? ui::TextDirection::kRightToLeft : ui::TextDirection::kAsStored;
  }
};

}  // namespace

// Needs a character with an animator, which is used without a check. What is added to `hud` after
// this call stays outside TPS_BUTTONS, so hiding that object would not hide it.
void AddPhone(World& world, const PlayerCharacter& pc, GameObject& hud, GameObject& tpsCamera,
              car::CarEnterExitManager& manager) {
  Transform& root = pc.root->transform();

  // ---- the phone held at the face
  auto& ik = pc.root->AddComponent<game::PlayerPhoneIK>();
  ik.animator = pc.animator;
  GameObject& handTarget = world.CreateObject("PhoneHandTarget", &root);
  // Both targets are children of the character's root, so these offsets are in its own frame:
  // about 1.2 up and 0.3 in front, wherever it walks or turns.
  handTarget.transform().SetLocalPosition({0.1f, 1.22f, 0.3f});
  handTarget.transform().SetLocalEulerAngles({-70, 0, 0});
  GameObject& headTarget = world.CreateObject("PhoneHeadTarget", &root);
  headTarget.transform().SetLocalPosition({0.1f, 1.2f, 0.35f});
  ik.IKPoints.rightHand = &handTarget.transform();
  ik.IKPoints.HeadTarget = &headTarget.transform();
  ik.SetEnabled(false);
  GameObject* handset = nullptr;
  // A skeleton without a right hand bone leaves the handset null; the phone screen still works and
  // PhoneControls skips the model.
  if (Transform* hand = pc.animator->GetBoneTransform(anim::HumanBone::kRightHand)) {
    handset = &world.CreateObject("Handset", hand);
    handset->transform().SetLocalPosition({0, -0.09f, 0.03f});
    handset->AddComponent<render::MeshRenderer>(render::meshes::RoundedBox({0.07f, 0.14f, 0.012f}, 0.01f, 1),
                                                render::Material::Colored({0.08f, 0.08f, 0.1f, 1}));
    handset->SetActive(false);
  }

  // Everything of the on-foot screen goes under one object that the selfie mode hides: the canvas
  // itself is switched by the enter/exit manager every frame.
  GameObject& buttons = ui::CreateUiObject(hud, "TPS_BUTTONS");
  ui::UiRect(buttons).Stretch();
  // The children are listed first and moved afterwards, because SetParent changes the very child
  // list that the loop counts through. `buttons` is itself a child of the canvas by now and must
  // be left out, or it would become its own parent.
  std::vector<Transform*> pieces;
  for (int i = 0; i < hud.transform().childCount(); ++i)
    if (Transform* child = hud.transform().GetChild(i); child != &buttons.transform())
      pieces.push_back(child);
  // With `false` the pieces keep their local layout, and as `buttons` is stretched over the whole
  // canvas they stay at the same place on the screen.
  for (Transform* piece : pieces)
    piece->SetParent(&buttons.transform(), false);

  // ---- the phone screen
  ui::Button& phoneButton = PlacedButton(buttons, "PhoneButton", "تلفن", {0, 1}, {440, -190}, {180, 90});
  ui::Image& screen = ui::CreateImage(buttons, "IphoneScreen", {0.06f, 0.07f, 0.1f, 0.96f});
  screen.shape = ui::ImageShape::kRounded;
  ui::UiRect(screen.gameObject()).Place({0.5f, 0.5f}, {0, -20}, {460, 820});
  GameObject& s = screen.gameObject();
  // On an object of its own and not on the screen it shows and hides, so it stays active while the
  // phone is closed.
  auto& mobile = world.CreateObject("MobileScreen").AddComponent<game::MobileScreen>();
  mobile.IphoneScreen = &s;
  mobile.Player = pc.controller;
  mobile.PhoneIK = &ik;
  mobile.Clock = &PlacedLabel(s, "Clock", "00:00", 96, {0.5f, 1}, {0, -80}, {400, 110});
  mobile.Clock->direction = ui::TextDirection::kAsStored;
  mobile.Clock->bold = true;
  phoneButton.onClick.AddListener(mobile, [&mobile] { mobile.EqueMobile(); });
  auto& controls = world.CreateObject("PhoneControls").AddComponent<PhoneControls>();
  controls.screen = &mobile;
  controls.handset = handset;
  controls.manager = &manager;
  // Getting into the car puts the phone away.
  manager.onEntered.AddListener(mobile, [&mobile](car::CarController&) { mobile.EqueMobileFromMotobike(); });

  // Delivery: the city's vehicles are handed to it by their builder; a button for one the city does
  // not have says it is coming.
  auto& req = world.CreateObject("ReqFromMobile").AddComponent<game::ReqFromMobile>();
  req.Player = &root;
  struct App {
    const char* name;
    const char* text;
    void (game::ReqFromMobile::*call)();
  };
  const App apps[] = {{"Req_Helicopter", "هلیکوپتر", &game::ReqFromMobile::Req_Helicopter},
                      {"Req_Tank", "تانک", &game::ReqFromMobile::Req_Tank},
                      {"Req_Jetpack", "جت‌پک", &game::ReqFromMobile::Req_Jetpack},
                      {"Req_Motobike", "موتور", &game::ReqFromMobile::Req_Motobike}};
  for (int i = 0; i < 4; ++i) {
    // Two columns filled from the right, as the interface reads: i = 0 gives (105, -200), 1 gives
    // (-105, -200), 2 gives (105, -295) and 3 gives (-105, -295). The selfie button continues the
    // same steps with its row at -390.
    Vector2 at{i % 2 == 0 ? 105.0f : -105.0f, -200.0f - 95 * (i / 2)};
    PlacedButton(s, apps[i].name, apps[i].text, {0.5f, 1}, at, {190, 85},
                 [r = Ref<game::ReqFromMobile>(req), call = apps[i].call] {
                   // The button may still be there when the delivery object is gone, so the
                   // captured reference is tested at each press.
                   if (r) ((*r).*call)();
                 });
  }

  // ---- the selfie mode
  GameObject& selfieUi = ui::CreateCanvas(world, "SELFIE_UI", 2);
  GameObject& selfieTarget = world.CreateObject("SELFIE_IK", &root);
  // Far and high enough that the selfie's big head (three times its size) fits in the picture.
  selfieTarget.transform().SetLocalPosition({0.25f, 1.6f, 1.7f});
  // The target stands in front of the character, and the 180 degree yaw turns it back to face
  // them, tilted 12 degrees down. Its camera is a child, so moving the target moves the lens, and
  // the face follows since this is also selfieLook.
  selfieTarget.transform().SetLocalEulerAngles({12, 180, 0});
  GameObject& normalPose = world.CreateObject("NORMAL_IK", &root);
  // The same pose as SELFIE_IK's start. Change both together.
  normalPose.transform().SetLocalPosition({0.25f, 1.6f, 1.7f});
  normalPose.transform().SetLocalEulerAngles({12, 180, 0});
  GameObject& selfieCamera = world.CreateObject("SELFIE_CAMERA", &selfieTarget.transform());
  auto& lens = selfieCamera.AddComponent<render::Camera>();
  lens.fieldOfView = 65;
  lens.nearClipPlane = 0.05f;
  lens.farClipPlane = 400;
  lens.depth = 5;
  selfieCamera.SetActive(false);
  auto& selfie = world.CreateObject("TakeSelfie").AddComponent<game::TakeSelfie>();
  // The selfie's big head and arms are the cheat menu's.
  auto& cheats = pc.root->AddComponent<game::CheatCodes>();
  cheats.Player = pc.controller;
  selfie.Cheats = &cheats;
  selfie.TPS_BUTTONS = &buttons;
  // The on-foot camera is kept on by the enter/exit manager; the selfie camera draws over it.
  (void)tpsCamera;
  // A world without an object named "HUD" leaves PAUSE unset, so the city's HUD has to be built
  // before the phone for the selfie to receive it.
  if (GameObject* cityHud = world.Find("HUD")) selfie.PAUSE = cityHud;  // its pause button and minimap
  selfie.SELFIE_CAMERA = &selfieCamera;
  selfie.SELFIE_UI = &selfieUi;
  selfie.SELFIE_IK = &selfieTarget.transform();
  selfie.NORMAL_IK = &normalPose.transform();
  selfie.movementSpeed = 0.8f;
  selfie.rotationSpeed = 60;
  tps::Joystick& left = tps::CreateJoystick(selfieUi, "JoyStickLeft", {0, 0}, {230, 230}, 260);
  tps::Joystick& right = tps::CreateJoystick(selfieUi, "JoyStickRight", {1, 0}, {-230, 230}, 260);
  // The left stick stands in for the movement axes and the right one for the mouse axes, so code
  // reading those names gets the sticks without knowing about them.
  auto& move = left.gameObject().AddComponent<StickAxes>();
  move.stick = &left;
  move.horizontal = "Horizontal";
  move.vertical = "Vertical";
  auto& turn = right.gameObject().AddComponent<StickAxes>();
  turn.stick = &right;
  turn.horizontal = "Mouse X";
  turn.vertical = "Mouse Y";
  selfie.JoyStickLeft = &left.gameObject();
  selfie.JoyStickRight = &right.gameObject();
  ui::Button& close = PlacedButton(selfieUi, "SelfieClose", "بازگشت", {0, 1}, {140, -70}, {220, 90});
  close.onClick.AddListener(selfie, [&selfie] { selfie.BackSelfie(); });
  ui::Button& shutter = PlacedButton(selfieUi, "SelfieTake", "عکس", {0.5f, 0}, {0, 110}, {200, 120});
  shutter.onClick.AddListener(selfie, [&selfie] { selfie.Take(); });
  selfie.CloseBtn = &close.gameObject();
  selfie.TakeBtn = &shutter.gameObject();
  // Hidden only after its sticks and buttons are made and handed to TakeSelfie.
  selfieUi.SetActive(false);
  controls.selfie = &selfie;
  controls.ik = &ik;
  controls.phoneLook = &headTarget.transform();
  controls.selfieLook = &selfieTarget.transform();
  // Getting into the car ends a selfie too.
  manager.onEntered.AddListener(selfie, [&selfie](car::CarController&) {
    if (selfie.IsSelfie) selfie.BackSelfie();
  });
  PlacedButton(s, "SelfieApp", "سلفی", {0.5f, 1}, {0, -390}, {190, 85}, [r = Ref<game::TakeSelfie>(selfie)] {
    if (r) r->ReadyForSelfie();
  });

  // ---- the music player
  GameObject& music = world.CreateObject("MusicPlayer");
  auto& source = music.AddComponent<audio::AudioSource>();
  source.playOnAwake = false;
  auto& player = music.AddComponent<game::MusicPlayer>();
  player.audioSource = &source;
  player.MaxMusic = 30;
  player.State = true;
  auto& title = music.AddComponent<TrackTitle>();
  title.player = &player;
  title.label = &PlacedLabel(s, "TrackName", "", 26, {0.5f, 0}, {0, 255}, {420, 40});
  struct Control {
    const char* name;
    const char* text;
    void (game::MusicPlayer::*call)();
  };
  const Control musicButtons[] = {{"MusicNext", "بعدی", &game::MusicPlayer::NextMusic},
                                  {"MusicPlay", "پخش", &game::MusicPlayer::Play},
                                  {"MusicPause", "مکث", &game::MusicPlayer::Stop},
                                  {"MusicPrev", "قبلی", &game::MusicPlayer::PrevMusic}};
  // Laid out from right to left in steps of 105: x is 157.5, 52.5, -52.5 and -157.5. At 100 wide
  // the buttons keep a gap of 5, and "next" is the rightmost.
  for (int i = 0; i < 4; ++i)
    PlacedButton(s, musicButtons[i].name, musicButtons[i].text, {0.5f, 0}, {157.5f - 105 * i, 170}, {100, 80},
                 [p = Ref<game::MusicPlayer>(player), call = musicButtons[i].call] {
                   if (p) ((*p).*call)();
                 });
  ui::Slider& volume = ui::CreateSlider(s, "MusicVol", 0, 1, 1);
  ui::UiRect(volume.gameObject()).Place({0.5f, 0}, {0, 115}, {380, 44});
  volume.onValueChanged.AddListener(player, [&player](float v) { player.Volome(v); });
  player.Volom = &volume;
  PlacedButton(s, "PhoneClose", "بستن", {0.5f, 0}, {0, 30}, {200, 70}, [m = Ref<game::MobileScreen>(mobile)] {
    if (m) m->EqueMobile();
  });
  // The phone starts closed. This comes after the last app has been put on the screen.
  s.SetActive(false);

  // ---- the camera button
  ui::Button& camera = PlacedButton(buttons, "TakeShotIcon", "عکس", {0, 1}, {440, -290}, {180, 90});
  // On its own object, so F12 works while the on-foot screen is hidden (driving) too.
  auto& shot = world.CreateObject("TakeShot").AddComponent<game::TakeShot>();
  // Over every screen, driving or on foot.
  shot.TopSpeedBrandShot = &BuildBrandOverlay(ui::CreateCanvas(world, "ShotBrand", 20));
  shot.TakeShotIcon = &camera.gameObject();
  shot.BackBtn = &phoneButton.gameObject();
  camera.onClick.AddListener(shot, [&shot] { shot.Take(); });
}

}  // namespace velorand::content
