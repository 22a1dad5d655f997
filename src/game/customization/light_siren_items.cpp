/*
 * Runs the tuning panels for light bars, sirens, horns and timed head lights. The first three step
 * an index held by their IndexedPurchase base and add a preview: bars flash on the car, sounds
 * play from the item's own audio source. The head-light item keeps its own index and stores its
 * settings under keys of the selected car, written by its button and toggle handlers. Its Update
 * animates the beams from the slider and toggle on the panel, whatever the stored on/off switch
 * says.
 */
#include "game/customization/light_siren_items.h"

#include "game/city/light_bar.h"
#include "game/shell/price_text.h"
#include "platform/core/random.h"
#include "platform/engine/game_object.h"
#include "platform/render/light.h"

namespace velorand::game {

namespace {

// Built anew on each call, so a key follows the car selected at that moment.
std::string CarKey(const std::string& suffix) {
  return DATA::CAR + DATA::Car_Selected() + suffix;
}

void Show(const Ref<ui::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------------------- PolicyLightPurchase

PolicyLight* PolicyLightPurchase::Bar(int k) const {
  Customizeation_V3* car = Applier();
  GameObject* bar = car ? car->PolicyChild(k) : nullptr;
  // Null when there is no car, no bar k or no PolicyLight under it; callers skip that bar.
  return bar ? bar->GetComponentInChildren<PolicyLight>(true) : nullptr;
}

void PolicyLightPurchase::UpdateUI() {
  IndexedPurchase::UpdateUI();
  // IsActive is preset to false because the call that follows flips the state: the bar ends up on
  // even if it was already flashing.
  auto flash = [this](int k) {
    if (PolicyLight* bar = Bar(k)) {
      bar->IsActive = false;
      bar->ActiveAndDeactiveLight();
    }
  };
  if (index >= 1 && index <= 4) {
    flash(index);
  } else if (index >= 5) {
    // Choice 5 has no bar of its own; it lights bars 1, 2 and 3 together.
    for (int k : {1, 2, 3})
      flash(k);
  }
}

void PolicyLightPurchase::DeactiveAllFlaresWhenInGarageBackToCustomization() {
  if (index <= 0) return;
  // Goes through all four bars, not just the chosen one, since browsing may have lit others.
  // IsActive is preset to true so that the flip ends in off.
  for (int k = 1; k <= 4; ++k)
    if (PolicyLight* bar = Bar(k)) {
      bar->IsActive = true;
      bar->ActiveAndDeactiveLight();
    }
}

// ---------------------------------------------------------------------------------- SoundPurchase

audio::AudioSource* SoundPurchase::Source() {
  return gameObject().GetComponent<audio::AudioSource>();
}

void SoundPurchase::Start() {
  IndexedPurchase::Start();
  if (PlayHorn)
    if (auto* button = PlayHorn->GetComponent<ui::Button>())
      button->onClick.AddListener(*this, [this] { PlayPreview(); });
}

void SoundPurchase::PlayPreview() {
  audio::AudioSource* source = Source();
  if (!source) return;
  // An index with no entry in Horns gives a null clip, so the previous sound is not played in its
  // place.
  source->SetClip(index >= 0 && index < static_cast<int>(Horns.size()) ? Horns[index] : nullptr);
  source->Play();
}

// ---------------------------------------------------------------------------- PolicySirenPurchase

void PolicySirenPurchase::StopPreview() {
  if (audio::AudioSource* source = Source()) {
    source->SetClip(nullptr);
    source->Play();
  }
}

void PolicySirenPurchase::Next() {
  // Wraps at both ends: with a last siren of 7, Next goes from 7 to 0 and Previous from 0 to 7.
  index = index >= lastVariant() ? 0 : index + 1;
  StopPreview();
  UpdateUI();
}

void PolicySirenPurchase::Previous() {
  index = index <= 0 ? lastVariant() : index - 1;
  StopPreview();
  UpdateUI();
}

void PolicySirenPurchase::UpdateUI() {
  IndexedPurchase::UpdateUI();
  if (SilentText) SilentText->SetActive(index == 0);
}

// ------------------------------------------------------------------------- HeadLightTimerPurchase

std::string HeadLightTimerPurchase::Key(const std::string& suffix) const {
  return CarKey(suffix);
}

void HeadLightTimerPurchase::Start() {
  if (BuyOption) BuyOption->onClick.AddListener(*this, [this] { BuySelected(); });
  if (OkTimer) OkTimer->onClick.AddListener(*this, [this] { SavePeriod(); });
  if (Flasher) Flasher->onValueChanged.AddListener(*this, [this](bool on) { SaveFlasher(on); });
  if (OnOrOffTimer) OnOrOffTimer->onClick.AddListener(*this, [this] { SwitchTimer(); });
  UpdateUI();
}

void HeadLightTimerPurchase::UpdateUI() {
  const std::string owned = Key(DATA::Option_HeadLightTimer + std::to_string(index));
  DATA::SetBool(owned, true);
  if (BuyOption)
    if (auto* label = BuyOption->gameObject().GetComponentInChildren<ui::Label>(true)) label->text = kPrice;
  const bool isOwned = DATA::GetBool(owned);
  Show(BuyOption, !isOwned);
  if (Flasher) Flasher->gameObject().SetActive(isOwned);
  if (TimerSlider) TimerSlider->gameObject().SetActive(isOwned);
  Show(OkTimer, isOwned);
  Show(OnOrOffTimer, isOwned);
  if (OnOrOffTimer)
    if (auto* label = OnOrOffTimer->gameObject().GetComponentInChildren<ui::Label>(true))
      label->text = DATA::GetInt(Key(DATA::Option_HeadLightTimerActive + std::to_string(index))) != 0
                        ? kActiveText
                        : kInactiveText;
  // The period has one key per car, without the index that the owned, active and flasher keys
  // carry.
  if (TimerSlider)
    TimerSlider->SetValueWithoutNotify(DATA::GetFloat(Key(DATA::Option_HeadLightTimerDuration)));
  if (Flasher)
    Flasher->SetIsOn(DATA::GetBool(Key(DATA::Option_HeadLightFlasher + std::to_string(index))), false);
}

void HeadLightTimerPurchase::SavePeriod() {
  if (TimerSlider) DATA::SetFloat(Key(DATA::Option_HeadLightTimerDuration), TimerSlider->value());
}

void HeadLightTimerPurchase::SaveFlasher(bool on) {
  DATA::SetBool(Key(DATA::Option_HeadLightFlasher + std::to_string(index)), on);
}

void HeadLightTimerPurchase::SwitchTimer() {
  const std::string active = Key(DATA::Option_HeadLightTimerActive + std::to_string(index));
  // Any non-zero value counts as on and becomes 0. The UpdateUI that follows also refills the
  // slider, so a period not yet saved with OkTimer returns to the stored one.
  DATA::SetInt(active, DATA::GetInt(active) == 0 ? 1 : 0);
  UpdateUI();
}

void HeadLightTimerPurchase::Update() {
  FlasherBoolean = Flasher && Flasher->isOn();
  timer += Time::deltaTime();
  // The preview uses the slider's period as it is; only the city raises a tiny period to 0.1 s.
  if (!TimerSlider || timer < TimerSlider->value()) return;
  Customizeation_V3* car = CarSelection ? CarSelection->Applier() : nullptr;
  if (car) {
    car->ChangeHeadLightColor({Random::Value(), Random::Value(), Random::Value(), 1});
    GameObject* one = car->HeadLight1 ? &car->HeadLight1->gameObject() : nullptr;
    GameObject* two = car->HeadLight2 ? &car->HeadLight2->gameObject() : nullptr;
    if (FlasherBoolean) {
      // The state of beam one is read before it changes and handed to beam two, so just one is
      // lit: from both on, one goes off and two stays on; next time they swap.
      const bool oneShown = one && one->activeSelf();
      if (one) one->SetActive(!oneShown);
      if (two) two->SetActive(oneShown);
    } else {
      // Both are switched on again because flashing may have left one dark.
      if (one) one->SetActive(true);
      if (two) two->SetActive(true);
    }
  }
  // Starts from zero instead of keeping the overshoot: with a period of 0.5 s, a change at 0.52 s
  // puts the next one at least 0.5 s later. It also restarts when there is no car to change.
  timer = 0;
}

void HeadLightTimerPurchase::BuySelected() {
  const std::optional<int32_t> price = ParsePriceText(kPrice);
  const int bank = DATA::GetInt("Bank");
  // A price text that yields no number, or a bank below the price, leaves before anything is
  // written; a bank equal to the price is enough.
  if (!price || bank < *price) return;
  DATA::SetInt("Bank", bank - *price);
  DATA::SetBool(Key(DATA::Option_HeadLightTimer + std::to_string(index)), true);
  UpdateUI();
}

}  // namespace velorand::game
