/*
 * Tests the shop panels for light bars, sirens, horns and the headlight timer against a car that
 * wears the choices. The fixture stores car 2 as selected, builds the car and a TuningHandler that
 * points to it, and helpers then create a panel with its buttons, prices and sounds. A test
 * finishes the wiring, steps once so the panel starts, and then presses buttons and checks three
 * things: the panel's own state, the value saved under the CAR_2 keys, and what the car or audio
 * source does.
 */
#include "game/customization/light_siren_items.h"

#include <gtest/gtest.h>

#include "game/city/light_bar.h"
#include "game/customization/look_fixture.h"
#include "game/customization/tuning_handler.h"
#include "game/shell/data.h"
#include "platform/audio/synth.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/ui_factory.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

// A started car whose light bars carry their flares, the panel controller and a canvas.
class LightSirenItemsTest : public testing::WorldTest {
 protected:
  LightSirenItemsTest() {
    DATA::SetInt("CAR_Selected", 2);
    look = &testing::BuildLookCar(world);
    // Starts at 1 because bar 0 is the choice without a light and gets no PolicyLight. Bar(0)
    // would therefore dereference a null component.
    for (int k = 1; k < look->PolicyLightParent->transform().childCount(); ++k) {
      GameObject& bar = look->PolicyLightParent->transform().GetChild(k)->gameObject();
      auto& light = bar.AddComponent<PolicyLight>();
      light.RedFlare = &world.CreateObject("RedFlare", &bar.transform());
      light.BlueFlare = &world.CreateObject("BlueFlare", &bar.transform());
    }
    canvas = &ui::CreateCanvas(world, "UI");
    panel = &world.CreateObject("TuningHandler").AddComponent<TuningHandler>();
    panel->CarSelection = look;
    Step(1);
  }

  // The panel does not start until the next step, which leaves the caller time to set further
  // fields on it.
  template <class Item>
  Item& Indexed() {
    Item& item = world.CreateObject("Panel").AddComponent<Item>();
    item.CarSelection = panel;
    item.NextOption = &ui::CreateButton(*canvas, "Next", "");
    item.PrevOption = &ui::CreateButton(*canvas, "Prev", "");
    item.BuyOption = &ui::CreateButton(*canvas, "Buy", "");
    item.IndexState = &ui::CreateLabel(*canvas, "IndexState", "");
    // Variants count from 0, so the list needs lastVariant() + 1 entries: a last variant of 5
    // takes six prices.
    item.Prices.assign(item.lastVariant() + 1, "500");
    return item;
  }

  template <class Item>
  Item& Sound() {
    Item& item = Indexed<Item>();
    auto& source = item.gameObject().template AddComponent<audio::AudioSource>();
    source.playOnAwake = false;
    // Siren 0 gets a null clip, which stands for silence, while horn 0 is a real sound. The other
    // entries are separate clips, so comparing pointers tells which one was played.
    for (int i = 0; i <= item.lastVariant(); ++i)
      item.Horns.push_back(i == 0 && item.suffix() == DATA::Option_PolicySiren
                               ? nullptr
                               : audio::synth::Tone(200 + 50.0f * i, 3));
    item.PlayHorn = &ui::CreateButton(*canvas, "PlayHorn", "").gameObject();
    return item;
  }

  PolicyLight& Bar(int k) { return *look->PolicyChild(k)->GetComponent<PolicyLight>(); }
  // One lit flare of either colour is enough, so the answer does not depend on which of the two is
  // on at the moment of the check. The bar must also be visible through its parents.
  bool Flashing(int k) {
    return look->PolicyChild(k)->activeInHierarchy() && Bar(k).IsActive &&
           (Bar(k).RedFlare->activeSelf() || Bar(k).BlueFlare->activeSelf());
  }

  prefs::PreferenceStore store;
  Ref<Customizeation_V3> look;
  Ref<TuningHandler> panel;
  GameObject* canvas = nullptr;
};

TEST_F(LightSirenItemsTest, TheChosenLightBarFlashesOnTheCarUntilTheFlaresAreSwitchedOff) {
  auto& bars = Indexed<PolicyLightPurchase>();
  Step(1);
  EXPECT_EQ(bars.index, 0);
  for (int k = 1; k <= 4; ++k)
    EXPECT_FALSE(Bar(k).IsActive) << "bar 0 demonstrates nothing";

  bars.PrevOption->Press();  // 5: the three-bar set
  RunFor(0.35f);
  EXPECT_EQ(DATA::GetInt("CAR_2_PolicyLightBar"), 5);
  for (int k : {1, 2, 3})
    EXPECT_TRUE(Flashing(k)) << "bar " << k;
  EXPECT_FALSE(look->PolicyChild(4)->activeSelf());

  bars.PrevOption->Press();  // 4: one bar, the others hidden by the look
  RunFor(0.35f);
  EXPECT_TRUE(Flashing(4));
  for (int k : {1, 2, 3})
    EXPECT_FALSE(look->PolicyChild(k)->activeSelf()) << "bar " << k;

  // Bar 4 is flashing and the others are hidden at this point; the call has to clear the active
  // flag and both flares on all four, hidden or not.
  bars.DeactiveAllFlaresWhenInGarageBackToCustomization();
  for (int k = 1; k <= 4; ++k) {
    EXPECT_FALSE(Bar(k).IsActive) << k;
    EXPECT_FALSE(Bar(k).RedFlare->activeSelf() || Bar(k).BlueFlare->activeSelf()) << k;
  }
}

TEST_F(LightSirenItemsTest, SirenZeroIsSilenceAndSteppingStopsTheSirenButNotTheHorn) {
  auto& siren = Sound<PolicySirenPurchase>();
  GameObject& silent = world.CreateObject("SilentText");
  siren.SilentText = &silent;
  Step(1);
  EXPECT_TRUE(silent.activeSelf());
  EXPECT_TRUE(DATA::GetBool("CAR_2_PolicySirenEffect0"));
  EXPECT_EQ(DATA::GetInt("CAR_2_PolicySirenEffect"), 0);
  EXPECT_TRUE(DATA::Exist("CAR_2_PolicySirenEffect")) << "silence is saved like any siren";

  auto* sirenSource = siren.gameObject().GetComponent<audio::AudioSource>();
  siren.NextOption->Press();
  EXPECT_FALSE(silent.activeSelf());
  siren.PlayHorn->GetComponent<ui::Button>()->Press();
  EXPECT_EQ(sirenSource->clip(), siren.Horns[1]);
  RunFor(0.2f);
  EXPECT_TRUE(sirenSource->isPlaying());
  siren.NextOption->Press();
  EXPECT_FALSE(sirenSource->isPlaying()) << "a step stops the siren";
  EXPECT_EQ(DATA::GetInt("CAR_2_PolicySirenEffect"), 2);
  // The index is 2 here, so three steps back go to 1, then 0, then round to 7.
  siren.PrevOption->Press();
  siren.PrevOption->Press();
  siren.PrevOption->Press();
  EXPECT_EQ(siren.index, 7) << "back past silence to the last siren";

  auto& horn = Sound<HornPurchase>();
  Step(1);
  auto* hornSource = horn.gameObject().GetComponent<audio::AudioSource>();
  horn.PlayHorn->GetComponent<ui::Button>()->Press();
  RunFor(0.2f);
  // Stepping back from horn 0 wraps to 16 and saves it, but the source keeps the clip of horn 0
  // that was already playing.
  horn.PrevOption->Press();
  EXPECT_EQ(horn.index, 16);
  EXPECT_EQ(DATA::GetInt("CAR_2_Horn"), 16);
  EXPECT_TRUE(hornSource->isPlaying()) << "the horn's preview plays on";
  EXPECT_EQ(hornSource->clip(), horn.Horns[0]);
}

TEST_F(LightSirenItemsTest, TheTimerSwitchesItsLabelAndPreviewsWithTheSliderAsItIs) {
  GameObject& item = world.CreateObject("HeadLightTimerPanel");
  auto& timer = item.AddComponent<HeadLightTimerPurchase>();
  timer.CarSelection = panel;
  timer.BuyOption = &ui::CreateButton(*canvas, "Buy", "");
  ui::Button& onOff = ui::CreateButton(*canvas, "OnOrOffTimer", "", ui::TextDirection::kAsStored);
  timer.OnOrOffTimer = &onOff;
  timer.Flasher = &ui::CreateToggle(*canvas, "Flasher", "", false);
  timer.OkTimer = &ui::CreateButton(*canvas, "OkTimer", "");
  timer.TimerSlider = &ui::CreateSlider(*canvas, "TimerSlider", 0.01f, 3, 1);
  // Saved before the panel starts, because the slider and the toggle are expected to take their
  // first values from the store. The period of 0.05 lies inside the slider's range of 0.01 to 3.
  DATA::SetFloat("CAR_2_HeadLightTimerDuration", 0.05f);
  DATA::SetBool("CAR_2_HeadLightFlasher0", true);
  Step(1);
  auto label = [&] { return onOff.gameObject().GetComponentInChildren<ui::Label>()->text; };
  EXPECT_TRUE(DATA::GetBool("CAR_2_HeadLightTimer0"));
  EXPECT_FALSE(timer.BuyOption->gameObject().activeSelf());
  EXPECT_EQ(label(), HeadLightTimerPurchase::kInactiveText);
  EXPECT_FLOAT_EQ(timer.TimerSlider->value(), 0.05f);
  EXPECT_TRUE(timer.Flasher->isOn());
  onOff.Press();
  EXPECT_EQ(DATA::GetInt("CAR_2_HeadLightTimerActive0"), 1);
  EXPECT_EQ(label(), HeadLightTimerPurchase::kActiveText);
  onOff.Press();
  EXPECT_EQ(DATA::GetInt("CAR_2_HeadLightTimerActive0"), 0);
  EXPECT_EQ(label(), HeadLightTimerPurchase::kInactiveText) << "two switches give the first text back";

  // A period of 0.05 s is used as it is: three changes in a tenth of a second and a bit, the two
  // beams taking turns.
  look->HeadLight1->gameObject().SetActive(true);
  // The beams begin in opposite states, which the check in each frame below expects the preview to
  // keep.
  look->HeadLight2->gameObject().SetActive(false);
  int changes = 0;
  Color last = look->HeadLight1->material->color();
  for (int frame = 0; frame < 9; ++frame) {
    Step(1);
    // Compares with the frame before, so two changes inside one frame could go unseen; the test
    // therefore asks for at least three and not an exact number.
    if (look->HeadLight1->material->color() != last) ++changes;
    last = look->HeadLight1->material->color();
    EXPECT_NE(look->HeadLight1->gameObject().activeSelf(), look->HeadLight2->gameObject().activeSelf());
  }
  EXPECT_GE(changes, 3);

  timer.TimerSlider->SetValue(0.8f);
  // The period is checked after OK is pressed, whereas the flasher below needs no confirmation and
  // is saved as soon as the toggle changes.
  timer.OkTimer->Press();
  EXPECT_FLOAT_EQ(DATA::GetFloat("CAR_2_HeadLightTimerDuration"), 0.8f);
  timer.Flasher->SetIsOn(false);
  EXPECT_FALSE(DATA::GetBool("CAR_2_HeadLightFlasher0"));
}

}  // namespace
}  // namespace velorand::game
