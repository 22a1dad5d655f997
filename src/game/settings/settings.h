// The settings panel: graphics, traffic, sound, controls, damage and about, one tab each. Every
// choice is a value in the save store under a fixed key; the panel highlights the stored choice of
// each setting, stores a new one when its button is pressed, and at once applies what belongs to the
// renderer or to the car package (quality, skid marks, the control scheme, the gearbox). The rest is
// read by the parts that use it when they start (traffic, the cars, the sounds).
//
// The component sits on an object that is active with its scene, so that its Start applies the
// stored graphics and car settings whether or not the player opens the window; the window is a
// modal child that Open and Close show and hide.
#pragma once

#include <string>
#include <vector>

#include "game/garage/car_selection.h"
#include "game/settings/control_remap.h"
#include "game/shell/scene_flow.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/ui/widgets.h"

namespace velorand::game {

class Settings : public Component {
 public:
  // Colours of a button's image.
  static constexpr const char* kTabSelected = "#30C1C1D6";
  static constexpr const char* kTabNotSelected = "#00FF7600";
  static constexpr const char* kChoiceSelected = "#30C1C1D6";
  static constexpr const char* kChoiceNotSelected = "#808080D6";

  Ref<EffectSounds> Effects;
  Ref<LoadingScript> loadingScript;
  std::string tab;
  Ref<GameObject> Window;    // the modal shown by Open
  Ref<GameObject> ReturnTo;  // shown again on Close when set (the pause menu the window came from)
  Ref<ControlRemap> Remap;   // the key list, whose waiting rebinding takes Escape first

  // Tabs and their panels.
  Ref<ui::Button> Graphic, Traffic, Sound, Controller, DamageSystem, About;
  Ref<GameObject> GraphicPanel, TrafficPanel, SoundPanel, ControllerPanel, DamageSystemPanel, AboutPanel;

  // Choice buttons, named after what they choose.
  Ref<ui::Button> Low, Medium, High;
  Ref<ui::Button> b2x, b4x, b6x, b8x;
  Ref<ui::Button> C100, C250, C500;
  Ref<ui::Button> ParticleEffect, Skidmark;
  Ref<ui::Button> Gyro, Buttons, Streeing;
  Ref<ui::Button> Hands, Auto;
  Ref<ui::Button> GearHands, GearAuto;
  Ref<ui::Button> Drag, Normal;
  Ref<ui::Button> OnTraffic, OffTraffic;
  Ref<ui::Button> LowTraffic, MediumTraffic, HighTraffic;
  Ref<ui::Button> Dis100, Dis200, Dis300;
  Ref<ui::Button> OnDamage, OffDamage;
  Ref<ui::Button> LowPower, MediumPower, HighPower;
  Ref<ui::Button> LowProxy, MediumProxy, HighProxy;
  Ref<ui::Button> LowInterplate, MediumInterplate, HightInterplate;

  Ref<ui::Slider> MenuSound, EffectSound, MusicPlayer, Sensor, AllSounds;

  void Start() override;
  // Escape (or the pad's Start) closes the open window.
  void Update() override;

  // Shows the window with every value read again, on the "Graphic" tab.
  void Open();
  void Close();
  bool isOpen() const;

  // "Graphic", "Traffic", "Sound", "Controller", "Damage" or "About".
  void OpenTab(const std::string& name);

  void ChangeMenuSound(ui::Slider& slider);
  void ChangeEffectSound(ui::Slider& slider);
  void ChangeMusicSound(ui::Slider& slider);
  void ChangeAllSound(ui::Slider& slider);
  void ChangeSensor(ui::Slider& slider);
  void ChangeParticleEffects();
  void ChangeSkidMark();

  // One setting: its key and its buttons with the value each stores.
  struct Choice {
    Ref<ui::Button> Settings::*button;
    float value;
  };
  enum class Kind { kInt, kFloat, kBool };
  struct Setting {
    const char* key;
    Kind kind;
    std::vector<Choice> choices;  // a boolean has one button, highlighted while the value is true
  };
  static const std::vector<Setting>& Table();
  static const Setting* FindSetting(std::string_view key);

  // Highlights the button of the stored value; a value no button stores changes nothing and gives
  // false.
  bool Show(const std::string& key);
  // Shows, then applies what belongs to the renderer or the car package.
  void Apply(const std::string& key);
  // Stores a button's value and applies or shows the setting again.
  void Choose(const std::string& key, float value);

 private:
  void BindButtons();
  void ReadAll();
  void SetSliders();
};

}  // namespace velorand::game
