/*
 * Runs the settings panel from one table that ties each store key to its buttons and their values.
 * Start highlights the stored choices and applies those the renderer and the car package need,
 * then attaches the click handlers. A click writes the store first, and Show or Apply then reads
 * the value back, so the highlight reflects what was stored. Sliders go through their own
 * handlers, which write floats directly.
 */
#include "game/settings/settings.h"

#include <cmath>

#include "game/settings/control_remap.h"
#include "game/settings/setting_values.h"
#include "game/shell/data.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_settings.h"
#include "platform/render/quality.h"
#include "platform/ui/graphic.h"

namespace velorand::game {

namespace {

// Text that does not parse as a colour gives white.
Color Hex(const char* text) {
  return Color::FromHtml(text).value_or(Color::White());
}

// An unassigned button or one without an image is skipped, so a scene may leave buttons out.
void Paint(const Ref<ui::Button>& button, const char* colour) {
  if (!button) return;
  if (auto* image = button->gameObject().GetComponent<ui::Image>()) image->color = Hex(colour);
}

// The keys whose choice the panel applies beyond showing it.
bool Applied(std::string_view key) {
  // Keep this list in step with the branches in Apply: a key that has a branch there but is
  // missing here would, when chosen, only be stored and highlighted until the next Start.
  return key == "Graphic" || key == "SkidMark" || key == "ControlWith" || key == "GearCar";
}

}  // namespace

const std::vector<Settings::Setting>& Settings::Table() {
  using S = Settings;
  using K = Kind;
  // Built once and kept for the whole run, so the pointers FindSetting returns stay valid. The
  // values are small whole numbers, which a float holds exactly, so Show can compare them with ==.
  static const std::vector<Setting> table = {
      {"Graphic", K::kInt, {{&S::Low, 0}, {&S::Medium, 2}, {&S::High, 5}}},
      {"ScreenReso", K::kInt, {{&S::b2x, 1}, {&S::b4x, 2}, {&S::b6x, 3}, {&S::b8x, 4}}},
      // The shortest view distance's button says 100 and stores 150.
      {"CameraFar", K::kFloat, {{&S::C100, 150}, {&S::C250, 250}, {&S::C500, 500}}},
      {"ParticleEffects", K::kBool, {{&S::ParticleEffect, 1}}},
      {"SkidMark", K::kBool, {{&S::Skidmark, 1}}},
      {"ControlWith", K::kInt, {{&S::Gyro, 1}, {&S::Buttons, 2}, {&S::Streeing, 3}}},
      {"Gear", K::kInt, {{&S::Hands, 1}, {&S::Auto, 2}}},
      {"GearCar", K::kInt, {{&S::GearHands, 1}, {&S::GearAuto, 0}}},
      {"Pedal", K::kInt, {{&S::Drag, 1}, {&S::Normal, 2}}},
      {"TrafficState", K::kInt, {{&S::OnTraffic, 1}, {&S::OffTraffic, 0}}},
      {"TrafficMuch", K::kInt, {{&S::LowTraffic, 5}, {&S::MediumTraffic, 15}, {&S::HighTraffic, 25}}},
      {"TrafficDis", K::kInt, {{&S::Dis100, 100}, {&S::Dis200, 200}, {&S::Dis300, 300}}},
      {"DamageState", K::kInt, {{&S::OnDamage, 0}, {&S::OffDamage, 1}}},
      {"DamagePower", K::kInt, {{&S::LowPower, 0}, {&S::MediumPower, 1}, {&S::HighPower, 2}}},
      {"DamageProxy", K::kInt, {{&S::LowProxy, 0}, {&S::MediumProxy, 1}, {&S::HighProxy, 2}}},
      {"DamageInterplate",
       K::kInt,
       {{&S::LowInterplate, 0}, {&S::MediumInterplate, 1}, {&S::HightInterplate, 2}}},
  };
  return table;
}

const Settings::Setting* Settings::FindSetting(std::string_view key) {
  for (const Setting& s : Table())
    if (s.key == key) return &s;
  return nullptr;
}

namespace {

// The stored value of a setting as the buttons compare it.
float StoredValue(const Settings::Setting& s) {
  // This is the raw stored value, not the corrected one from setting_values: a stored view
  // distance of 300 matches no button, although the camera range check would accept it.
  switch (s.kind) {
    case Settings::Kind::kInt:
      return static_cast<float>(DATA::GetInt(s.key));
    case Settings::Kind::kFloat:
      return DATA::GetFloat(s.key);
    case Settings::Kind::kBool:
      return DATA::GetBool(s.key) ? 1.0f : 0.0f;
  }
  return 0;
}

}  // namespace

void Settings::Start() {
  // The order matters where one setting overrides another's effect on the car package.
  if (!loadingScript) loadingScript = FindObjectOfType<LoadingScript>();
  LoadStoredBindings();
  Apply("Graphic");
  Show("CameraFar");
  Show("ParticleEffects");
  Apply("SkidMark");
  SetSliders();
  Apply("ControlWith");
  Show("Gear");
  Apply("GearCar");
  Show("Pedal");
  for (const char* key : {"TrafficState", "TrafficMuch", "TrafficDis", "DamageState", "DamagePower",
                          "DamageProxy", "DamageInterplate"})
    Show(key);
  OpenTab("Graphic");
  // Called once, here: another call would add a second listener to each button, and one press on a
  // toggle would then flip it twice.
  BindButtons();
}

void Settings::Update() {
  // While a key rebinding waits, Escape is left to it; otherwise the same press would close the
  // window too.
  if (!isOpen() || (Remap && Remap->busy())) return;
  if (Input::GetKeyDown("Escape") || Input::GetKeyDown("Gamepad Start")) Close();
}

// Only refreshes what the panel displays. Nothing is applied again, so opening the window does not
// reset the quality level or the car package.
void Settings::ReadAll() {
  for (const Setting& s : Table())
    Show(s.key);
  SetSliders();
}

void Settings::SetSliders() {
  // Without notifying: setting a slider from the store must not write the store back.
  if (MenuSound) MenuSound->SetValueWithoutNotify(StoredVolume("MenuVol"));
  if (EffectSound) EffectSound->SetValueWithoutNotify(StoredVolume("EffectVol"));
  if (MusicPlayer) MusicPlayer->SetValueWithoutNotify(StoredVolume("MusicVol"));
  // The slider shows the corrected value, so a stored 9 appears as 5 while the store keeps 9.
  if (Sensor) Sensor->SetValueWithoutNotify(SaneSensor(DATA::GetFloat("Sensor")));
}

void Settings::BindButtons() {
  const std::pair<Ref<ui::Button> Settings::*, const char*> tabs[] = {
      {&Settings::Graphic, "Graphic"},     {&Settings::Traffic, "Traffic"},
      {&Settings::Sound, "Sound"},         {&Settings::Controller, "Controller"},
      {&Settings::DamageSystem, "Damage"}, {&Settings::About, "About"}};
  for (auto& [button, name] : tabs)
    if (auto& b = this->*button) b->onClick.AddListener(*this, [this, n = std::string(name)] { OpenTab(n); });
  for (const Setting& s : Table()) {
    for (const Choice& c : s.choices) {
      auto& b = this->*c.button;
      // The member pointer picks this panel's own button; an empty one gets no listener.
      if (!b) continue;
      const std::string key = s.key;
      // The two on/off settings have a single button whose table value is 1. Sent through Choose
      // it could only ever store true, so these buttons get handlers that flip the stored value
      // instead.
      if (key == "ParticleEffects") {
        b->onClick.AddListener(*this, [this] { ChangeParticleEffects(); });
      } else if (key == "SkidMark") {
        b->onClick.AddListener(*this, [this] { ChangeSkidMark(); });
      } else {
        // Key and value are captured by copy because the handler runs long after these loop
        // variables are gone.
        b->onClick.AddListener(*this, [this, key, v = c.value] { Choose(key, v); });
      }
    }
  }
}

bool Settings::Show(const std::string& key) {
  const Setting* s = FindSetting(key);
  if (!s) return false;
  const float stored = StoredValue(*s);
  if (s->kind == Kind::kBool) {
    // A boolean matches in either state, so Show succeeds for false as well and Apply can switch
    // the feature off.
    Paint(this->*s->choices.front().button, stored != 0 ? kChoiceSelected : kChoiceNotSelected);
    return true;
  }
  const Choice* match = nullptr;
  // The match is found before any button is painted, so an unknown value leaves the earlier
  // highlight alone. With "Graphic" stored as 3, none of 0, 2 and 5 matches and Show returns
  // false; an absent "Graphic" reads as 0 and selects Low.
  for (const Choice& c : s->choices)
    if (c.value == stored) match = &c;
  if (!match) return false;  // a value no button stores: nothing highlighted, nothing applied
  for (const Choice& c : s->choices)
    Paint(this->*c.button, &c == match ? kChoiceSelected : kChoiceNotSelected);
  return true;
}

void Settings::Apply(const std::string& key) {
  // Stops on a value that no button stores, so the renderer and the car package keep their current
  // state.
  if (!Show(key)) return;
  car::CarSettings& car = world().System<car::CarSettings>();
  if (key == "Graphic") {
    render::QualitySettings::SetQualityLevel(DATA::GetInt("Graphic"), true);
  } else if (key == "SkidMark") {
    car.useSkidmarks = DATA::GetBool("SkidMark");
  } else if (key == "ControlWith") {
    // Show has already limited the value to 1, 2 or 3, so the cast never sees another number.
    car.mobileController = static_cast<car::MobileController>(DATA::GetInt("ControlWith"));
  } else if (key == "GearCar") {
    // 0 means automatic and 1 manual; an absent key reads as 0 and so gives automatic.
    car.useAutomaticGear = DATA::GetInt("GearCar") == 0;
  }
}

void Settings::Choose(const std::string& key, float value) {
  const Setting* s = FindSetting(key);
  if (!s) return;
  // The type written must match the one StoredValue reads for this kind, since Show or Apply reads
  // the entry back right afterwards.
  switch (s->kind) {
    case Kind::kInt:
      DATA::SetInt(key, static_cast<int32_t>(value));
      break;
    case Kind::kFloat:
      DATA::SetFloat(key, value);
      break;
    case Kind::kBool:
      DATA::SetBool(key, value != 0);
      break;
  }
  if (Applied(key)) {
    Apply(key);
  } else {
    Show(key);
  }
}

void Settings::Open() {
  // Values and tab are refreshed before the window appears, so old highlights are not shown first.
  ReadAll();
  OpenTab("Graphic");
  SetActive(Window, true);
}

void Settings::Close() {
  SetActive(Window, false);
  SetActive(ReturnTo, true);
  // Cleared so that a later opening from somewhere else does not bring this object back on
  // closing.
  ReturnTo = {};
}

bool Settings::isOpen() const {
  // Also false when a parent of the window is inactive, in which case Update ignores Escape.
  return Window && Window->activeInHierarchy();
}

void Settings::OpenTab(const std::string& name) {
  tab = name;
  const std::tuple<Ref<ui::Button> Settings::*, Ref<GameObject> Settings::*, const char*> tabs[] = {
      {&Settings::Graphic, &Settings::GraphicPanel, "Graphic"},
      {&Settings::Traffic, &Settings::TrafficPanel, "Traffic"},
      {&Settings::Sound, &Settings::SoundPanel, "Sound"},
      {&Settings::Controller, &Settings::ControllerPanel, "Controller"},
      {&Settings::DamageSystem, &Settings::DamageSystemPanel, "Damage"},
      {&Settings::About, &Settings::AboutPanel, "About"}};
  for (auto& [button, panel, tabName] : tabs) {
    // Exactly one panel opens for a known name; an unknown one would close all six.
    const bool open = name == tabName;
    Paint(this->*button, open ? kTabSelected : kTabNotSelected);
    SetActive(this->*panel, open);
  }
}

void Settings::ChangeMenuSound(ui::Slider& slider) {
  DATA::SetFloat("MenuVol", slider.value());
  // The menu volume is heard at once through Effects; the effect and music handlers below only
  // store theirs.
  if (Effects) Effects->SetVolume(slider.value());
}

void Settings::ChangeEffectSound(ui::Slider& slider) {
  DATA::SetFloat("EffectVol", slider.value());
}

void Settings::ChangeMusicSound(ui::Slider& slider) {
  DATA::SetFloat("MusicVol", slider.value());
}

void Settings::ChangeAllSound(ui::Slider& slider) {
  const float v = slider.value();
  // Moved without notifying, so the three sliders' own handlers do not run; the values are
  // therefore stored here.
  for (Ref<ui::Slider>* s : {&MenuSound, &EffectSound, &MusicPlayer})
    if (*s) (*s)->SetValueWithoutNotify(v);
  DATA::SetFloat("MenuVol", v);
  DATA::SetFloat("EffectVol", v);
  DATA::SetFloat("MusicVol", v);
  if (Effects) Effects->SetVolume(v);
}

void Settings::ChangeSensor(ui::Slider& slider) {
  DATA::SetFloat("Sensor", slider.value());
}

void Settings::ChangeParticleEffects() {
  // An absent entry reads as false, so the first press stores true.
  DATA::SetBool("ParticleEffects", !DATA::GetBool("ParticleEffects"));
  Show("ParticleEffects");
}

void Settings::ChangeSkidMark() {
  DATA::SetBool("SkidMark", !DATA::GetBool("SkidMark"));
  // Apply rather than Show, so that the car package takes the new value at once.
  Apply("SkidMark");
}

}  // namespace velorand::game
