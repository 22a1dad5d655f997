/*
 * Exercises the settings window from stored value to highlighted button and back, and the
 * components that apply stored values to cameras, cars and touch controls. Most window tests write
 * entries through DATA, call Build() and Open(), press controls by name, then read back the store,
 * the button colours and the renderer or car settings. Build() already applies some stored values,
 * so what a test stores beforehand matters. The loading script is run as well, to tell the values
 * a restart resets from those it keeps.
 */
#include "game/settings/settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "content/scenes/settings_panel.h"
#include "game/settings/car_damage_setting.h"
#include "game/settings/frame_rate.h"
#include "game/settings/touch_driving_settings.h"
#include "game/shell/data.h"
#include "game/shell/scene_flow.h"
#include "platform/packages/car/car_builder.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_settings.h"
#include "platform/packages/car/car_touch_controls.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/quality.h"
#include "platform/ui/ui_factory.h"
#include "support/ui_clicks.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

const Color kSelected = *Color::FromHtml(Settings::kChoiceSelected);
const Color kNotSelected = *Color::FromHtml(Settings::kChoiceNotSelected);

// The tolerance of 0.001 absorbs float rounding yet is below one step of an 8-bit colour channel,
// about 0.0039, so two different HTML colours do not count as the same.
bool Same(Color a, Color b) {
  return std::fabs(a.r - b.r) < 1e-3f && std::fabs(a.g - b.g) < 1e-3f && std::fabs(a.b - b.b) < 1e-3f &&
         std::fabs(a.a - b.a) < 1e-3f;
}

// The settings window as the garage builds it, on a memory save.
class SettingsTest : public testing::WorldTest {
 protected:
  void Build() {
    // A test may build several times over. The old window goes first, with a step to finish its
    // removal, so its buttons are not found in place of the new ones.
    if (canvas) {
      world.Destroy(*canvas);
      Step();
    }
    canvas = &ui::CreateCanvas(world, "Canvas");
    settings = &content::BuildSettingsPanel(world, *canvas);
    Step();
  }
  void Open() {
    settings->Open();
    Step();
  }
  void Click(const std::string& name) {
    testing::ClickObject(world, name);
    Step();
  }
  // Shown or hidden, by name.
  GameObject& Named(const std::string& name) {
    for (auto& o : world.objects())
      if (o->name == name && !o->destroyed()) return *o;
    throw std::runtime_error("no object named " + name);
  }
  Color ColourOf(const std::string& name) { return Named(name).GetComponent<ui::Image>()->color; }
  // The buttons of a setting painted in the selected colour.
  std::vector<std::string> Highlighted(const std::string& key) {
    std::vector<std::string> names;
    for (const Settings::Choice& c : Settings::FindSetting(key)->choices) {
      // A choice names its button as a pointer to a member of Settings, so the shared table has to
      // be applied to this window's instance.
      const Ref<ui::Button>& b = settings.get()->*c.button;
      if (!b) {
        // ASSERT macros need a function returning void, so a missing button is recorded as a
        // failure and skipped.
        ADD_FAILURE() << "no button for " << key;
        continue;
      }
      if (Same(b->gameObject().GetComponent<ui::Image>()->color, kSelected))
        names.push_back(b->gameObject().name);
    }
    return names;
  }

  prefs::PreferenceStore store;
  Ref<GameObject> canvas;
  Ref<Settings> settings;
};

struct StoredCase {
  const char* key;
  float stored;  // NaN: nothing stored
  std::vector<std::string> highlighted;
};

TEST_F(SettingsTest, TheStoredChoiceAloneIsHighlightedAndAValueNoButtonStoresHighlightsNothing) {
  const float none = std::numeric_limits<float>::quiet_NaN();
  const StoredCase cases[] = {
      {"Graphic", none, {"Low"}},  // a first run: nothing stored reads 0
      {"Graphic", 5, {"High"}},
      {"Graphic", 3, {}},
      {"CameraFar", 150, {"C100"}},  // the button that says 100 stores 150
      {"CameraFar", 100, {}},
      {"CameraFar", 500, {"C500"}},
      {"TrafficMuch", 25, {"HighTraffic"}},
      {"TrafficMuch", 100000, {}},
      {"TrafficDis", 200, {"Dis200"}},
      {"DamagePower", 3, {}},
      {"DamageState", none, {"OnDamage"}},
      {"GearCar", 1, {"GearHands"}},
      {"ScreenReso", none, {}},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
    // The store knows entries by their encrypted names. Deleting first keeps an earlier case with
    // the same key from supplying the value where nothing should be stored.
    store.DeleteKey(DATA::en(c.key));
    if (!std::isnan(c.stored)) {
      // The setting's kind decides which accessor writes the value, matching how the setting is
      // read.
      if (Settings::FindSetting(c.key)->kind == Settings::Kind::kFloat) {
        DATA::SetFloat(c.key, c.stored);
      } else {
        DATA::SetInt(c.key, static_cast<int>(c.stored));
      }
    }
    Build();  // a window that has shown nothing yet
    Open();
    EXPECT_EQ(Highlighted(c.key), c.highlighted);
    // With one highlighted button, the others must carry the unselected colour exactly, not just
    // some colour other than the selected one.
    if (c.highlighted.size() != 1) continue;
    for (const Settings::Choice& ch : Settings::FindSetting(c.key)->choices) {
      const Ref<ui::Button>& b = settings.get()->*ch.button;
      ASSERT_TRUE(b);
      if (b->gameObject().name != c.highlighted[0]) {
        EXPECT_TRUE(Same(b->gameObject().GetComponent<ui::Image>()->color, kNotSelected));
      }
    }
  }
}

TEST_F(SettingsTest, AFirstRunAppliesQualityZeroAndAStoredLevelNoButtonOffersLeavesTheRendererAlone) {
  // Any level but 0 would do here: it makes the 0 found after Build() proof that the window
  // applied it.
  render::QualitySettings::SetQualityLevel(3);
  Build();
  EXPECT_EQ(render::QualitySettings::GetQualityLevel(), 0);
  DATA::SetInt("Graphic", 3);
  // 4 differs from both the stored 3 and the default 0, so finding it unchanged shows that neither
  // was applied.
  render::QualitySettings::SetQualityLevel(4);
  Build();
  EXPECT_EQ(render::QualitySettings::GetQualityLevel(), 4);
  EXPECT_EQ(DATA::GetInt("Graphic"), 3) << "the stored value is left as it is";
}

struct ButtonCase {
  const char* button;
  const char* key;
  float stored;
  std::function<bool(World&)> applied;  // what the press changes at once beyond the store
};

TEST_F(SettingsTest, EachChoiceButtonStoresItsValueAndAppliesWhatBelongsToTheRendererOrTheCars) {
  // The variable shares its name with the namespace. Before :: only namespaces and types are
  // looked up, so car::MobileController in the lambdas below still means the namespace. The
  // lambdas keep a reference to these settings and read them after the press.
  auto& car = [this]() -> car::CarSettings& { return world.System<car::CarSettings>(); }();
  const ButtonCase cases[] = {
      {"High", "Graphic", 5, [](World&) { return render::QualitySettings::GetQualityLevel() == 5; }},
      {"Medium", "Graphic", 2, [](World&) { return render::QualitySettings::GetQualityLevel() == 2; }},
      {"Low", "Graphic", 0, [](World&) { return render::QualitySettings::GetQualityLevel() == 0; }},
      {"C100", "CameraFar", 150, nullptr},
      {"b6x", "ScreenReso", 3, nullptr},
      {"Streeing", "ControlWith", 3,
       [&](World&) { return car.mobileController == car::MobileController::kSteeringWheel; }},
      {"Gyro", "ControlWith", 1,
       [&](World&) { return car.mobileController == car::MobileController::kTiltSteering; }},
      {"GearHands", "GearCar", 1, [&](World&) { return !car.useAutomaticGear; }},
      {"GearAuto", "GearCar", 0, [&](World&) { return car.useAutomaticGear; }},
      {"Hands", "Gear", 1, nullptr},
      {"Drag", "Pedal", 1, nullptr},
      {"OffTraffic", "TrafficState", 0, nullptr},
      {"HighTraffic", "TrafficMuch", 25, nullptr},
      {"Dis300", "TrafficDis", 300, nullptr},
      {"OffDamage", "DamageState", 1, nullptr},
      {"HighPower", "DamagePower", 2, nullptr},
      {"MediumProxy", "DamageProxy", 1, nullptr},
      {"HightInterplate", "DamageInterplate", 2, nullptr},
  };
  Build();
  Open();
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.button);
    // Picks the tab holding the button from the start of its key: rfind with position 0 tests a
    // prefix. "Gear" covers both Gear and GearCar, and what is left over, such as CameraFar,
    // belongs to the Graphic tab.
    const std::string tab = std::string(c.key).rfind("Damage", 0) == 0    ? "DamageSystemTab"
                            : std::string(c.key).rfind("Traffic", 0) == 0 ? "TrafficTab"
                            : (std::string(c.key) == "ControlWith" ||
                               std::string(c.key).rfind("Gear", 0) == 0 || std::string(c.key) == "Pedal")
                                ? "ControllerTab"
                                : "GraphicTab";
    Click(tab);
    Click(c.button);
    const bool isFloat = Settings::FindSetting(c.key)->kind == Settings::Kind::kFloat;
    // Whole numbers this small convert to float exactly, so a plain comparison is enough for both
    // kinds.
    EXPECT_EQ(isFloat ? DATA::GetFloat(c.key) : static_cast<float>(DATA::GetInt(c.key)), c.stored);
    // Listing the highlighted buttons also shows that the previous choice lost its colour, as when
    // Medium follows High.
    EXPECT_EQ(Highlighted(c.key), std::vector<std::string>{c.button});
    if (c.applied) {
      EXPECT_TRUE(c.applied(world));
    }
  }
}

TEST_F(SettingsTest, TheTogglesInvertTheirValueAndTheSkidMarksFollowAtOnce) {
  // Both start as true, so the first click on either must store false.
  DATA::SetBool("SkidMark", true);
  DATA::SetBool("ParticleEffects", true);
  Build();
  Open();
  Click("Skidmark");
  EXPECT_FALSE(DATA::GetBool("SkidMark"));
  EXPECT_FALSE(world.System<car::CarSettings>().useSkidmarks);
  EXPECT_TRUE(Same(ColourOf("Skidmark"), kNotSelected));
  // The second click proves a real toggle and not a button that can only switch off.
  Click("Skidmark");
  EXPECT_TRUE(world.System<car::CarSettings>().useSkidmarks);
  Click("ParticleEffect");
  EXPECT_FALSE(DATA::GetBool("ParticleEffects"));
  EXPECT_TRUE(Same(ColourOf("ParticleEffect"), kNotSelected));
}

TEST_F(SettingsTest, TheAllSoundsSliderMovesTheOtherThreeAndWritesTheirKeys) {
  // Three different starting volumes make it clear that the shared 0.5 came from the one slider.
  DATA::SetFloat("MenuVol", 1);
  DATA::SetFloat("EffectVol", 0.2f);
  DATA::SetFloat("MusicVol", 0.9f);
  Build();
  Open();
  settings->AllSounds->SetValue(0.5f);
  for (auto* slider : {settings->MenuSound.get(), settings->EffectSound.get(), settings->MusicPlayer.get()})
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  for (const char* key : {"MenuVol", "EffectVol", "MusicVol"})
    EXPECT_FLOAT_EQ(DATA::GetFloat(key), 0.5f) << key;
  // One slider alone writes its own key only.
  settings->EffectSound->SetValue(0.25f);
  EXPECT_FLOAT_EQ(DATA::GetFloat("EffectVol"), 0.25f);
  EXPECT_FLOAT_EQ(DATA::GetFloat("MusicVol"), 0.5f);
}

// The window shows a usable value in place of a bad one without writing it back: a missing number
// for Sensor gives 2, and a volume of 40 stops at the slider's top, 1.
TEST_F(SettingsTest, OutOfRangeStoredValuesGiveSaneOnesAndStayStored) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  DATA::SetFloat("Sensor", nan);
  DATA::SetFloat("MenuVol", 40);
  DATA::SetFloat("CameraFar", -1);
  DATA::SetInt("TrafficMuch", 100000);
  Build();
  Open();
  EXPECT_FLOAT_EQ(settings->Sensor->value(), 2);
  EXPECT_FLOAT_EQ(settings->MenuSound->value(), 1);
  // NaN is not equal even to itself, so the unchanged entry needs isnan.
  EXPECT_TRUE(std::isnan(DATA::GetFloat("Sensor")));
  EXPECT_FLOAT_EQ(DATA::GetFloat("MenuVol"), 40);
  EXPECT_EQ(DATA::GetInt("TrafficMuch"), 100000);

  // A camera's view distance from a stored -1: the launch value, and -1 stays stored.
  GameObject& cam = world.CreateObject("Cam");
  auto& camera = cam.AddComponent<render::Camera>();
  cam.AddComponent<TpsCameraViewSetting>();
  Step();
  EXPECT_FLOAT_EQ(camera.farClipPlane, 500);
  EXPECT_FLOAT_EQ(DATA::GetFloat("CameraFar"), -1);
}

TEST_F(SettingsTest, ATabButtonShowsItsPanelAloneAndTakesTheSelectedColour) {
  Build();
  Open();
  // The Graphic tab comes last because its buttons can be used straight after Open(); clicking it
  // first would check no change.
  const char* tabs[][2] = {{"TrafficTab", "TrafficPanel"},       {"SoundTab", "SoundPanel"},
                           {"ControllerTab", "ControllerPanel"}, {"DamageSystemTab", "DamageSystemPanel"},
                           {"AboutTab", "AboutPanel"},           {"GraphicTab", "GraphicPanel"}};
  for (auto& [tab, panel] : tabs) {
    Click(tab);
    for (auto& [otherTab, otherPanel] : tabs) {
      // Compares pointers, not text. That works because both loops walk the same array, so the
      // same row gives the same pointer.
      EXPECT_EQ(Named(otherPanel).activeSelf(), otherPanel == panel) << tab << " " << otherPanel;
      EXPECT_TRUE(Same(ColourOf(otherTab), *Color::FromHtml(otherTab == tab ? Settings::kTabSelected
                                                                            : Settings::kTabNotSelected)));
    }
  }
}

// The launch values the loading screen writes at every start against the choices a restart keeps.
TEST_F(SettingsTest, ARestartPutsTheLaunchValuesBackAndKeepsQualityGearboxTrafficAndDamage) {
  Build();
  Open();
  // These four belong to the Graphic tab, so no tab click is needed after opening.
  for (const char* button : {"High", "C250", "ParticleEffect", "Skidmark"})
    Click(button);
  Click("ControllerTab");
  for (const char* button : {"Gyro", "Hands", "GearHands", "Drag"})
    Click(button);
  settings->Sensor->SetValue(4);
  Click("TrafficTab");
  for (const char* button : {"OffTraffic", "LowTraffic", "Dis300"})
    Click(button);
  Click("DamageSystemTab");
  for (const char* button : {"OffDamage", "HighPower", "HighProxy", "MediumInterplate"})
    Click(button);
  // The slider is set directly, so the Sound tab does not have to be showing.
  settings->AllSounds->SetValue(0.3f);

  world.CreateObject("LoadingScreen").AddComponent<LoadingScript>();  // the next start
  Step();
  const std::pair<const char*, float> launch[] = {
      {"CameraFar", 500}, {"MenuVol", 1}, {"EffectVol", 1}, {"MusicVol", 1}, {"Sensor", 2}};
  for (auto& [key, value] : launch)
    EXPECT_FLOAT_EQ(DATA::GetFloat(key), value) << key;
  EXPECT_TRUE(DATA::GetBool("ParticleEffects"));
  EXPECT_TRUE(DATA::GetBool("SkidMark"));
  // Gyro, Hands and Drag had stored 1 under these keys, so reading 2 shows that the start
  // overwrote them.
  const std::pair<const char*, int> launchInts[] = {{"ControlWith", 2}, {"Gear", 2}, {"Pedal", 2}};
  for (auto& [key, value] : launchInts)
    EXPECT_EQ(DATA::GetInt(key), value) << key;
  // Gear and GearCar are separate keys: the first went back to its launch value above, while the
  // gearbox choice in the second remains.
  const std::pair<const char*, int> kept[] = {
      {"Graphic", 5},     {"GearCar", 1},      {"TrafficState", 0},
      {"TrafficMuch", 5}, {"TrafficDis", 300}, {"DamageState", 1},
      {"DamagePower", 2}, {"DamageProxy", 2},  {"DamageInterplate", 1}};
  for (auto& [key, value] : kept)
    EXPECT_EQ(DATA::GetInt(key), value) << key;
}

// The second argument is the car's own figure. 0.55 matches none of the three levels, so it can be
// told apart when 3 or -1 falls back to it.
TEST(CarDamageSettingTest, EachStoredLevelGivesItsFigureAndAnyOtherKeepsTheCarsOwn) {
  const std::pair<int, float> cases[] = {{0, 0.3f}, {1, 0.9f}, {2, 1.2f}, {3, 0.55f}, {-1, 0.55f}};
  for (auto [stored, expected] : cases)
    EXPECT_FLOAT_EQ(CarDamageSetting::DamageLevel(stored, 0.55f), expected) << stored;
}

TEST_F(SettingsTest, ThePlayersCarTakesTheDamageModelAndACarOnShowInTheGarageDoesNot) {
  DATA::SetInt("DamageState", 1);
  DATA::SetInt("DamagePower", 2);
  DATA::SetInt("DamageProxy", 3);  // no such level: the car keeps its own
  DATA::SetInt("DamageInterplate", 0);
  // The template carries the Player tag and the damage component, so the two cars made from it
  // differ just in the scene they appear in.
  auto prefab = car::MakeCarTemplate("8", {}, [](GameObject& root, car::CarController&) {
    root.tag = "Player";
    root.AddComponent<CarDamageSetting>();
  });
  auto& car = *world.Instantiate(*prefab, {}, {}).GetComponent<car::CarController>();
  // Read before the first step, while the component has not yet had a chance to change it.
  const float ownReach = car.damageReach;
  Step();
  EXPECT_FALSE(car.useDamage);
  // DamagePower 2 gives 1.2, and DamageInterplate 0 gives 0.3 below; both keys use the same table
  // of levels.
  EXPECT_FLOAT_EQ(car.damageStrength, 1.2f);
  EXPECT_FLOAT_EQ(car.damageReach, ownReach);
  EXPECT_FLOAT_EQ(car.damageSmoothing, 0.3f);

  // The scene function refers to prefab, which therefore has to live until the load has run in the
  // steps below.
  world.scenes().RegisterScene("Garage", [&](World& w) { w.Instantiate(*prefab, {}, {}); });
  world.scenes().LoadScene("Garage");
  Step(5);
  auto* shown = world.FindObjectOfType<car::CarController>();
  ASSERT_NE(shown, nullptr);
  // The stored DamageState of 1 switched damage off for the first car but leaves this one as
  // built.
  EXPECT_TRUE(shown->useDamage);
}

TEST_F(SettingsTest, TheOnScreenDrivingControlsTakeTheTiltSensitivityAndShowTheShifterForAManualGearbox) {
  struct Case {
    float sensor;
    int gearCar;
    float sensitivity;
    bool shifter;
  };
  // Sensitivity is held between 0.5 and 5: 100 becomes 5 and -4 becomes 0.5, while NaN gives 2.
  // Only a GearCar of 1 shows the shifter; 0 and 2 hide it.
  const Case cases[] = {{3, 1, 3, true},
                        {0.5f, 0, 0.5f, false},
                        {std::numeric_limits<float>::quiet_NaN(), 2, 2, false},
                        {100, 0, 5, false},
                        {-4, 1, 0.5f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sensor);
    DATA::SetFloat("Sensor", c.sensor);
    DATA::SetInt("GearCar", c.gearCar);
    GameObject& canvas = ui::CreateCanvas(world, "Driving");
    car::CarTouchControls& touch = car::CreateTouchDrivingPanel(canvas);
    // Controls is set before the step, so it is in place when the component first runs.
    touch.gameObject().AddComponent<TouchDrivingSettings>().Controls = &touch;
    Step();
    EXPECT_FLOAT_EQ(touch.tiltSensitivity, c.sensitivity);
    EXPECT_EQ(touch.gearUpButton->gameObject().activeSelf(), c.shifter);
    EXPECT_EQ(touch.gearDownButton->gameObject().activeSelf(), c.shifter);
    // Removes this panel before the next case builds its own under the same name.
    world.Destroy(canvas);
    Step();
  }
}

}  // namespace
}  // namespace velorand::game
