/*
 * Tests the extras of the player's car: light bar, horn, roof bar, nitro and air suspension. The
 * choices a player would have saved are written to DATA, and the components read them when they
 * start, so a test stores its values before it builds or steps. CarGadgetsTest provides the ground
 * and the car, while NitroTest and PenomaticTest add a Build that must run before their members
 * are used. Time passes only through Step and RunFor, and presses are made by calling the
 * handlers, sending pointer events or setting keys.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/city/gadget_keys.h"
#include "game/city/horn.h"
#include "game/city/light_bar.h"
#include "game/city/nitro.h"
#include "game/city/penomatic.h"
#include "game/city/taq_controller.h"
#include "game/customization/customizeation_v3.h"
#include "game/shell/data.h"
#include "game/shell/wallet_dialogs.h"
#include "platform/audio/synth.h"
#include "platform/input/input.h"
#include "platform/packages/car/car_builder.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_player_input.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/packages/car/car_wheel.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/modal.h"
#include "platform/ui/ui_factory.h"
#include "platform/ui/ui_system.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

// A player's car on the ground with a look whose light-bar holder has five bars (0 is none), each
// with its red and blue flare.
class CarGadgetsTest : public testing::WorldTest {
 protected:
  CarGadgetsTest() {
    GameObject& ground = world.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {2000, 1, 2000};
    // Selects car 3, which is why the tests below store their choices under keys that begin with
    // CAR_3_.
    DATA::SetInt("CAR_Selected", 3);
    // The siren and horn tests expect this value as the volume of their audio sources.
    DATA::SetFloat("EffectVol", 0.7f);
  }

  // Spawns a new car on every call. The template is static and outlives the test that first built
  // it, so its builder captures nothing and reaches the world through root instead of through the
  // fixture.
  car::CarController& PlayerCar() {
    static TemplateRef sedan =
        car::MakeCarTemplate("Sedan", car::CarDefinition{}, [](GameObject& root, car::CarController&) {
          auto& look = root.AddComponent<Customizeation_V3>();
          GameObject& holder = root.world().CreateObject("PolicyLightParent", &root.transform());
          for (int k = 0; k < 5; ++k) {
            GameObject& bar = root.world().CreateObject("LightBar" + std::to_string(k), &holder.transform());
            // Bar 0 stays an empty object, so a bar's place under the holder equals its stored
            // number.
            if (k == 0) continue;
            auto& light = bar.AddComponent<PolicyLight>();
            light.RedFlare = &root.world().CreateObject("RedFlare", &bar.transform());
            light.BlueFlare = &root.world().CreateObject("BlueFlare", &bar.transform());
            // Both flares start hidden, so a lit one later on can only come from switching the
            // bar.
            light.RedFlare->SetActive(false);
            light.BlueFlare->SetActive(false);
          }
          look.PolicyLightParent = &holder;
        });
    return *car::SpawnCar(*sedan, {0, 0.2f, 0}, Quaternion::Identity(), true, true, true);
  }

  // Meant for k from 1 to 4, since bar 0 carries no PolicyLight.
  static PolicyLight& Bar(car::CarController& car, int k) { return *PolicyLightManager::BarOf(car, k); }

  prefs::PreferenceStore store;
};

TEST_F(CarGadgetsTest, TheLightBarButtonSwitchesSirenAndTheChosenBars) {
  struct Case {
    int stored;
    bool buttonShown;
    std::set<int> lit;
  };
  // Zero hides the button and lights nothing, and 2 or 4 lights just that bar. The numbers past
  // the last bar, 5 and 7, light bars 1 to 3 together and leave bar 4 dark.
  const Case cases[] = {
      {0, false, {}}, {2, true, {2}}, {4, true, {4}}, {5, true, {1, 2, 3}}, {7, true, {1, 2, 3}}};
  for (const Case& c : cases) {
    DATA::SetInt("CAR_3_PolicyLightBar", c.stored);
    DATA::SetInt("CAR_3_PolicySirenEffect", 1);
    car::CarController& car = PlayerCar();
    GameObject& services = world.CreateObject("CarServices");
    auto& manager = services.AddComponent<PolicyLightManager>();
    GameObject& button = world.CreateObject("PolicyLightButton");
    manager.policyButton = &button;
    auto& siren = services.AddComponent<audio::AudioSource>();
    siren.playOnAwake = false;
    siren.loop = true;
    manager.AudioSourcePolicey = &siren;
    // The sweep sits at index 1 to match the siren choice of 1 stored above; slot 0 holds no clip.
    manager.PolicySiren = {nullptr, audio::synth::SirenSweep(600, 1400, 1, 2)};
    // Nobody hands the car to the manager, which must have found it by itself within this time.
    RunFor(2.1f);
    ASSERT_EQ(manager.PlayerCar.get(), &car);
    EXPECT_EQ(button.activeSelf(), c.buttonShown) << c.stored;
    EXPECT_FLOAT_EQ(siren.volume, 0.7f);

    // The siren does not depend on the bars: with 0 stored the press still starts it, though no
    // bar lights.
    manager.PolicyCall();
    EXPECT_TRUE(manager.isOn);
    EXPECT_TRUE(siren.isPlaying()) << "the first press turns the siren on";
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(Bar(car, k).IsActive, c.lit.count(k) == 1) << c.stored << " bar " << k;
      EXPECT_EQ(Bar(car, k).RedFlare->activeSelf(), c.lit.count(k) == 1) << c.stored << " bar " << k;
    }
    // The flares are sampled 0.11 s and then 0.21 s after the press, so the change from red to
    // blue has to fall between the two.
    RunFor(0.11f);
    for (int k : c.lit) {
      EXPECT_TRUE(Bar(car, k).RedFlare->activeSelf()) << "red first, bar " << k;
      EXPECT_FALSE(Bar(car, k).BlueFlare->activeSelf()) << "red first, bar " << k;
    }
    RunFor(0.1f);
    for (int k : c.lit) {
      EXPECT_FALSE(Bar(car, k).RedFlare->activeSelf()) << "then blue, bar " << k;
      EXPECT_TRUE(Bar(car, k).BlueFlare->activeSelf()) << "then blue, bar " << k;
    }

    manager.PolicyCall();
    EXPECT_FALSE(manager.isOn);
    EXPECT_TRUE(siren.isPaused());
    // Half a second is longer than the red phase measured above, so a flash still running after
    // the switch-off would show up as a lit flare.
    RunFor(0.5f);
    for (int k = 1; k <= 4; ++k) {
      EXPECT_FALSE(Bar(car, k).IsActive) << c.stored << " bar " << k;
      EXPECT_FALSE(Bar(car, k).RedFlare->activeSelf() || Bar(car, k).BlueFlare->activeSelf()) << k;
    }
    // Each case spawns its own car, services and button, so the old set goes first and the next
    // manager has just one player car to find.
    for (GameObject* o : {&car.gameObject(), &services, &button})
      world.Destroy(*o);
    Step();
  }
}

TEST_F(CarGadgetsTest, ABarSwitchedOffAndOnWithinAFlashKeepsFlashing) {
  GameObject& bar = world.CreateObject("LightBar1");
  auto& light = bar.AddComponent<PolicyLight>();
  light.RedFlare = &world.CreateObject("RedFlare", &bar.transform());
  light.BlueFlare = &world.CreateObject("BlueFlare", &bar.transform());
  light.ActiveAndDeactiveLight();
  RunFor(0.05f);
  light.ActiveAndDeactiveLight();
  EXPECT_FALSE(light.RedFlare->activeSelf() || light.BlueFlare->activeSelf());
  RunFor(0.02f);
  // This comes 0.07 s after the first press, before the first red phase would have ended. Whatever
  // the first run still had pending must not stop or disturb the new one.
  light.ActiveAndDeactiveLight();
  int redFrames = 0, blueFrames = 0, changes = 0;
  // Starts true because a bar lights red first, so the opening phase is not counted as a change.
  bool lastRed = true;
  for (int frame = 0; frame < 120; ++frame) {
    Step();
    const bool red = light.RedFlare->activeSelf(), blue = light.BlueFlare->activeSelf();
    // Only frames with exactly one flare lit are counted; both lit or both dark adds to neither
    // total.
    if (red && !blue) ++redFrames;
    if (blue && !red) ++blueFrames;
    if (red != lastRed) ++changes;
    lastRed = red;
  }
  EXPECT_GT(redFrames, 20);
  EXPECT_GT(blueFrames, 20);
  // Ten changes in 120 frames means one every 12 frames or faster on average, so a bar that stops
  // partway falls short.
  EXPECT_GE(changes, 10) << "red and blue keep taking turns for the whole two seconds";
}

TEST_F(CarGadgetsTest, AHornPressRestartsTheChosenHornAtTheEffectVolume) {
  DATA::SetInt("CAR_3_Horn", 2);
  GameObject& object = world.CreateObject("HornButton");
  auto& source = object.AddComponent<audio::AudioSource>();
  source.playOnAwake = false;
  auto& horn = object.AddComponent<Horn>();
  // The tones are 300, 400 and 500, so a stored 2 selects the last one and cannot be confused with
  // a default of the first.
  for (int i = 0; i < 3; ++i)
    horn.Horns.push_back(audio::synth::Tone(300 + 100.0f * i, 1));
  Step();
  EXPECT_EQ(horn.index, 2);
  EXPECT_FLOAT_EQ(source.volume, 0.7f);
  horn.PointerDown();
  EXPECT_EQ(source.clip(), horn.Horns[2]);
  // Lets the horn play on to 0.4 s, so that the jump back to 0 on the second press can be seen.
  RunFor(0.4f);
  EXPECT_NEAR(source.time(), 0.4, 0.05);
  horn.PointerDown();
  EXPECT_NEAR(source.time(), 0.0, 0.02) << "a press while it sounds starts it again";
  EXPECT_TRUE(source.isPlaying());

  DATA::SetInt("CAR_3_Horn", 1);
  DATA::SetFloat("EffectVol", 0.2f);
  // The horn has already started, so this call is what makes it read the new choice and volume
  // from DATA.
  horn.Call_From_TuningHandler();
  EXPECT_EQ(horn.index, 1);
  EXPECT_FLOAT_EQ(source.volume, 0.2f);
}

TEST_F(CarGadgetsTest, TheRoofBarFollowsTheGarageChoice) {
  for (bool stored : {true, false}) {
    DATA::SetBool("NissanBar", stored);
    GameObject& car = world.CreateObject("13(Clone)");
    GameObject& bar = world.CreateObject("Taq", &car.transform());
    // The bar starts in the opposite state to the stored one, so the check passes only if the
    // component acted.
    bar.SetActive(!stored);
    car.AddComponent<TaqController>().Taq = &bar;
    Step();
    EXPECT_EQ(bar.activeSelf(), stored);
    world.Destroy(car);
  }
}

// The touch controls with the city's nitro rules, the charge panel and its refill.
class NitroTest : public CarGadgetsTest {
 protected:
  // Call it after storing NosCharge, because its final Step is where the controls pick up the
  // stored charge.
  void Build(const char* price = "2,500") {
    // Pointer events come from Hold and Release alone, so the event system's own reading of input
    // is turned off.
    world.System<ui::EventSystem>().readInput = false;
    car = &PlayerCar();
    car->gameObject().AddComponent<car::CarPlayerInput>();
    GameObject& canvas = ui::CreateCanvas(world, "HUD");
    controls = &car::CreateTouchDrivingPanel(canvas);
    controls->showWithoutTouch = true;
    // At 100 seconds for a full charge, each second of boost costs 0.01, the rate behind the
    // figures in the tests.
    controls->nitroSeconds = 100;
    controls->rechargeSeconds = 0;
    panel = &world.CreateObject("ChargeNosPanel");
    panel->SetActive(false);
    controls->chargePanel = panel;
    auto& refill = world.CreateObject("NitroRefill").AddComponent<NosChargeRefill>();
    refill.Buttons = controls;
    refill.ChargePanel = panel;
    refill.PriceText = &ui::CreateLabel(canvas, "PriceText", price);
    // The local reference hides the member of the same name, so this-> is needed to reach the
    // member.
    this->refill = &refill;
    controls->nitroButton->gameObject().AddComponent<NosButtonPressed>().Buttons = controls;
    GameObject& notices = world.CreateObject("WalletNotices");
    notice = &world.CreateObject("NotEnoughMoney");
    notice->SetActive(false);
    notices.AddComponent<NotEnoughMoneyDialog>().Dialog = notice;
    Step();
  }
  // Layout has to run first, or the rectangle would not yet hold the button's place on the screen.
  Vector2 NitroButton() {
    world.System<ui::UiSystem>().LayoutAll();
    return controls->nitroButton->gameObject().GetComponent<ui::RectTransform>()->screenRect().center();
  }
  // Hold and Release use the same pointer number, 0, so that the release belongs to the press.
  void Hold() { world.System<ui::EventSystem>().PointerDown(NitroButton(), 0); }
  void Release() { world.System<ui::EventSystem>().PointerUp(NitroButton(), 0); }

  car::CarController* car = nullptr;
  Ref<car::CarTouchControls> controls;
  Ref<GameObject> panel, notice;
  Ref<NosChargeRefill> refill;
};

TEST_F(NitroTest, AFullChargeLastsAHundredSecondsOfBoostAndIsStoredOnRelease) {
  DATA::SetFloat("NosCharge", 1);
  Build();
  EXPECT_FLOAT_EQ(controls->nitroCharge, 1);
  RunFor(5);
  EXPECT_FLOAT_EQ(controls->nitroCharge, 1) << "nothing is spent while the button is not held";
  Hold();
  RunFor(10, 0.05f);
  // Ten seconds out of a hundred spend 0.1 of the full charge.
  EXPECT_NEAR(controls->nitroCharge, 0.9f, 0.002f);
  EXPECT_FLOAT_EQ(car->throttleInput, 1) << "nitro drives at full throttle";
  EXPECT_FLOAT_EQ(car->boostInput, 2.5f);
  EXPECT_FLOAT_EQ(controls->nitroBar->fillAmount, controls->nitroCharge);
  Release();
  EXPECT_NEAR(DATA::GetFloat("NosCharge"), 0.9f, 0.002f);
  Hold();
  RunFor(40, 0.05f);
  // The live charge is down to about 0.5 by now, while DATA keeps the 0.9 written at the last
  // release.
  EXPECT_NEAR(DATA::GetFloat("NosCharge"), 0.9f, 0.002f) << "what is spent while held is stored on release";
  EXPECT_TRUE(car->canControl);
  EXPECT_FALSE(panel->activeSelf());
  // About 0.5 is left, which lasts 50 seconds; the extra half second makes sure it runs out.
  RunFor(50.5f, 0.05f);
  EXPECT_FLOAT_EQ(controls->nitroCharge, 0);
  EXPECT_TRUE(panel->activeSelf()) << "an empty charge offers the refill";
  EXPECT_FALSE(car->canControl) << "and takes control from the car";
  EXPECT_FLOAT_EQ(car->boostInput, 1);
  // The panel closes while the button is still held. The release that follows stores the empty
  // charge and must not take control away again.
  refill->CloseChargeNos();
  Release();
  EXPECT_TRUE(car->canControl);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FLOAT_EQ(DATA::GetFloat("NosCharge"), 0);
}

TEST_F(NitroTest, ARefillCostsItsPriceOrChangesNothing) {
  struct Case {
    const char* price;
    int bank;
    int left;  // the balance after it
  };
  // The first two prices lie on either side of the limit: 2499 is one short, and 2500 pays exactly
  // and leaves 0. With 1,000,000 a reading that stopped at the first comma would see 1 and sell.
  // The 750 has no comma and leaves 5000 - 750 = 4250.
  const Case cases[] = {
      {"2,500", 2499, 2499}, {"2,500", 2500, 0}, {"1,000,000", 5000, 5000}, {"750", 5000, 4250}};
  DATA::SetFloat("NosCharge", 0);
  Build();
  for (const Case& c : cases) {
    // A balance that changes is the mark of a purchase, so the table needs no separate flag.
    const bool refilled = c.left != c.bank;
    DATA::SetInt("Bank", c.bank);
    refill->PriceText->text = c.price;
    // With no charge, holding the button opens the panel and takes control from the car, which is
    // the state a purchase starts from.
    Hold();
    Step();
    ASSERT_TRUE(panel->activeSelf());
    ASSERT_FALSE(car->canControl);
    Release();
    refill->BuyNosCharge();
    EXPECT_EQ(DATA::GetInt("Bank"), c.left) << c.price;
    EXPECT_FLOAT_EQ(controls->nitroCharge, refilled ? 1.0f : 0.0f) << c.price;
    EXPECT_FLOAT_EQ(DATA::GetFloat("NosCharge"), refilled ? 1.0f : 0.0f) << c.price;
    EXPECT_EQ(car->canControl, refilled) << c.price;
    EXPECT_EQ(panel->activeSelf(), !refilled) << c.price;
    EXPECT_EQ(notice->activeSelf(), !refilled) << c.price;
    // Empty again, for the next case.
    refill->CloseChargeNos();
    // A purchase sets both the live and the stored charge to 1, so both go back to 0. Otherwise
    // the next Hold would burn nitro instead of opening the panel.
    controls->SetNitroCharge(0);
    DATA::SetFloat("NosCharge", 0);
    notice->SetActive(false);
  }
}

TEST_F(NitroTest, ADragRaceBlocksNitro) {
  DATA::SetFloat("NosCharge", 0.5f);
  Build();
  controls->drag = true;
  Hold();
  // Two seconds of boost would normally cost 0.02, so an unchanged 0.5 shows that the held button
  // had no effect.
  RunFor(2, 0.05f);
  EXPECT_FLOAT_EQ(controls->nitroCharge, 0.5f);
  EXPECT_FLOAT_EQ(car->boostInput, 1);
}

// The air suspension on a car whose look sets its wheels' travel.
class PenomaticTest : public CarGadgetsTest {
 protected:
  void Build() {
    car = &PlayerCar();
    handler = &world.CreateObject("Penomatic").AddComponent<PenomaticHandler>();
    GameObject& canvas = ui::CreateCanvas(world, "HUD");
    open = &ui::CreateButton(canvas, "OpenAndClosePeno", "");
    handler->OpenAndClosePeno = &open->gameObject();
    group = &ui::CreateUiObject(canvas, "PenoHandler");
    group->SetActive(false);
    handler->PenoHandler = group;
    empty = &world.CreateObject("ChargePenoPanel");
    empty->SetActive(false);
    handler->ChargePenoPanel = empty;
    // The buttons are added in the order of their PenoWhatButton values, because Button() uses
    // that value as the index.
    for (int what = 0; what < 6; ++what) {
      auto& press = world.CreateObject("Peno" + std::to_string(what)).AddComponent<PenoButtonPressHandler>();
      press.PenoHandler = handler;
      press.PenoWhat = static_cast<PenoWhatButton>(what);
      buttons.push_back(&press);
    }
    // As with the light bar, the handler has to find the player's car by itself within this time.
    RunFor(2.1f);
    ASSERT_EQ(handler->PlayerCar.get(), car);
  }
  PenoButtonPressHandler& Button(PenoWhatButton what) { return *buttons[static_cast<int>(what)]; }
  // The left wheel stands for its axle, here and in RearTravel.
  float FrontTravel() const { return car->FrontLeftWheel->suspensionDistance; }
  float RearTravel() const { return car->RearLeftWheel->suspensionDistance; }

  car::CarController* car = nullptr;
  Ref<PenomaticHandler> handler;
  ui::Button* open = nullptr;
  Ref<GameObject> group, empty;
  std::vector<Ref<PenoButtonPressHandler>> buttons;
};

TEST_F(PenomaticTest, HeldButtonsMoveTheTravelByShrinkingStepsThatNeverPassTheTarget) {
  Build();
  // The handler works in the look's units, and this factor turns them into wheel travel. It starts
  // from the travel the car already has, divided by the factor.
  const float k = Customizeation_V3::kSuspensionTravelPerUnit;
  EXPECT_NEAR(handler->FrontSuspenion, car->FrontLeftWheel->suspensionDistance / k, 1e-5f);
  EXPECT_FLOAT_EQ(handler->PenoLeft, 1);

  // Front up and rear down together: only the front moves.
  const float rearBefore = handler->RearSuspenion;
  Button(PenoWhatButton::FrontUp).PointerDown();
  Button(PenoWhatButton::RearDown).PointerDown();
  // The huge first lastStep lets the first frame pass, since there is no earlier step to compare
  // with.
  float last = handler->FrontSuspenion, lastStep = 1e9f;
  for (int frame = 0; frame < 600; ++frame) {
    Step();
    const float step = handler->FrontSuspenion - last;
    EXPECT_GT(step, 0);
    // The small allowance is for float rounding, once the steps have become tiny near the target.
    EXPECT_LE(step, lastStep + 1e-6f) << "the steps shrink";
    EXPECT_LE(handler->FrontSuspenion, PenomaticHandler::kUpTarget);
    last = handler->FrontSuspenion;
    lastStep = step;
  }
  EXPECT_FLOAT_EQ(handler->RearSuspenion, rearBefore);
  EXPECT_NEAR(FrontTravel(), handler->FrontSuspenion * k, 1e-4f) << "the look sets the wheels";
  Button(PenoWhatButton::FrontUp).PointerUp();
  Button(PenoWhatButton::RearDown).PointerUp();

  // Both up from a front of 0.3 and a rear of 0.2: one value, taken from the rear.
  handler->FrontSuspenion = 0.3f;
  handler->RearSuspenion = 0.2f;
  Button(PenoWhatButton::BothUp).PointerDown();
  Step();
  const float t = 1.0f / 60.0f;
  // One frame covers 1/60 of the way to 1.5: 0.2 + 1.3/60 is about 0.222. Starting from the
  // front's 0.3 would give 0.32, so the result shows which axle was used.
  EXPECT_NEAR(handler->RearSuspenion, 0.2f + (1.5f - 0.2f) * t, 1e-5f);
  EXPECT_FLOAT_EQ(handler->FrontSuspenion, handler->RearSuspenion);
  EXPECT_NEAR(FrontTravel(), RearTravel(), 1e-6f);
  Button(PenoWhatButton::BothUp).PointerUp();

  // A step bigger than the way left lands on the target.
  handler->speedpeno = 1000;
  Button(PenoWhatButton::BothDown).PointerDown();
  // At speed 1000 a frame asks for 1000/60, nearly 17 times the remaining way, so without a limit
  // the value would shoot far past the target.
  Step();
  EXPECT_FLOAT_EQ(handler->RearSuspenion, PenomaticHandler::kDownTarget);
  EXPECT_FLOAT_EQ(handler->FrontSuspenion, PenomaticHandler::kDownTarget);
  Button(PenoWhatButton::BothDown).PointerUp();

  // With no charge left nothing moves and the charge panel shows.
  handler->PenoLeft = 0;
  Button(PenoWhatButton::RearUp).PointerDown();
  Step();
  // The travel was left at the down target, so a rise of any size would show here.
  EXPECT_FLOAT_EQ(handler->RearSuspenion, PenomaticHandler::kDownTarget);
  EXPECT_TRUE(empty->activeSelf());
}

TEST_F(PenomaticTest, TheKeysLeaveTheCarAloneWhileAPanelHasTheScreen) {
  Build();
  auto& keys = world.CreateObject("CarGadgets").AddComponent<GadgetKeys>();
  keys.Suspension = handler;
  GameObject& panel = world.CreateObject("PausePanel");
  panel.AddComponent<ui::Modal>();
  Step();
  // One frame with the key's edge, then the edge is gone, as in the game's own frame loop.
  auto key = [&](bool down) {
    // Clears the edges of the frame before, so that Step sees only the one set next.
    Input::State().BeginFrame(1.0f / 60);
    Input::State().SetKey("U", down);
    Step();
    Input::State().BeginFrame(1.0f / 60);
  };
  key(true);
  EXPECT_FALSE(handler->isBothUpPressed) << "a press under an open panel";
  key(false);
  panel.SetActive(false);
  key(true);
  EXPECT_TRUE(handler->isBothUpPressed);
  panel.SetActive(true);
  key(false);
  // Only presses are blocked by a panel. If releases were too, the flag would stay set and the car
  // would go on rising with no key held.
  EXPECT_FALSE(handler->isBothUpPressed) << "a release under a panel still lets go";
}

TEST_F(PenomaticTest, TheOpenButtonShowsTheButtonsFirstThenHidesThem) {
  Build();
  // Build leaves the group hidden, so the first press has to show it.
  for (bool shown : {true, false, true}) {
    open->Press();
    EXPECT_EQ(group->activeSelf(), shown);
  }
}

}  // namespace
}  // namespace velorand::game
