// The shop items for the car's light and sound gadgets: the police light bar (shown flashing on the
// car while chosen), the siren and the horn (with a preview on the item's own audio source) and the
// timed head lights (a random colour every period, optionally flashing the two beams in turn).
#pragma once

#include <vector>

#include "game/customization/shop_items.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

namespace velorand::game {

class PolicyLight;

// Bars 0 (none) to 5 (bars 1, 2 and 3 together).
class PolicyLightPurchase : public IndexedPurchase {
 public:
  PolicyLightPurchase()
      : IndexedPurchase(DATA::Option_PolicyLight, 5, &Customizeation_V3::ChangePolicyLight) {}

  // Besides recording the choice, switches the chosen bar (or the three) on so it flashes on the car.
  void UpdateUI() override;
  // Switches bars 1 to 4 off (when a bar is chosen); the panel calls it when it opens and on Back.
  void DeactiveAllFlaresWhenInGarageBackToCustomization();

 private:
  PolicyLight* Bar(int k) const;
};

// A sound item: browses the sounds, plays the one on show on request.
class SoundPurchase : public IndexedPurchase {
 public:
  Ref<GameObject> PlayHorn;                // the preview button
  std::vector<audio::AudioClipPtr> Horns;  // by index

  void Start() override;
  // Plays the sound on show from its start.
  void PlayPreview();

 protected:
  SoundPurchase(const std::string& suffix, int last) : IndexedPurchase(suffix, last, nullptr) {}
  audio::AudioSource* Source();
};

// Sirens 0 (silence) to 7. Stepping to another siren stops the one playing.
class PolicySirenPurchase : public SoundPurchase {
 public:
  Ref<GameObject> SilentText;  // shown for siren 0

  PolicySirenPurchase() : SoundPurchase(DATA::Option_PolicySiren, 7) {}
  void Next() override;
  void Previous() override;
  void UpdateUI() override;

 private:
  void StopPreview();
};

// Horns 0 to 16; a preview plays on while the player steps on.
class HornPurchase : public SoundPurchase {
 public:
  HornPurchase() : SoundPurchase(DATA::Option_Horn, 16) {}
};

class HeadLightTimerPurchase : public Component, public ShopItem {
 public:
  Ref<TuningHandler> CarSelection;
  Ref<ui::Button> BuyOption;
  Ref<ui::Button> OnOrOffTimer;  // its child label says whether the effect is on
  Ref<ui::Toggle> Flasher;
  Ref<ui::Button> OkTimer;
  Ref<ui::Slider> TimerSlider;  // period, seconds
  float timer = 0;              // seconds since the last change
  int32_t index = 0;
  bool FlasherBoolean = false;

  static constexpr const char* kPrice = "10,000";
  // "Active" and "inactive", pre-shaped for a renderer without shaping.
  static constexpr const char* kActiveText = "\uFEDD\uFE8E\uFECC\uFED3";
  static constexpr const char* kInactiveText = "\uFEDD\uFE8E\uFECC\uFED3\uFEAE\uFBFF\uFECF";

  void Start() override;
  // The preview on the car while the panel is open: a random colour every period.
  void Update() override;
  void CurrentItemChosed() { UpdateUI(); }
  void UpdateUI();
  void BuySelected() override;
  void SavePeriod();
  void SaveFlasher(bool on);
  void SwitchTimer();

 private:
  std::string Key(const std::string& suffix) const;
};

}  // namespace velorand::game
