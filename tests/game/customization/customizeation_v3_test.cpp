/*
 * Checks how a car's appearance component turns stored options into visible parts, colours and
 * pictures. A test usually saves options through DATA, has the fixture build a car inside a named
 * scene and step it until it has started, then reads the active children and material values back.
 * Some tests go on to call the change methods directly, or UpdateAll with a car number to apply
 * the stored options again. Options must be saved before the car is built if its first look is to
 * show them, and the scene name matters because the beams and the headlight timer depend on it.
 */
#include "game/customization/customizeation_v3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/customization/look_fixture.h"
#include "game/shell/data.h"
#include "platform/core/random.h"
#include "platform/prefs/preference_store.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

using render::Material;
using testing::OnlyShown;

class CustomizeationTest : public testing::WorldTest {
 protected:
  // A car built in a scene of that name, started.
  Customizeation_V3& CarIn(const std::string& scene, const std::string& name = "0(Clone)") {
    // look_ is set by this callback while the scene loads, so it is valid only after LoadScene has
    // run. The name is captured by value because the callback is stored and must not refer to a
    // parameter of a call that has ended.
    world.scenes().RegisterScene(scene, [this, name](World& w) { look_ = &testing::BuildLookCar(w, name); });
    world.scenes().LoadScene(scene);
    Step(2);
    return *look_;
  }
  Customizeation_V3& Car(const std::string& name = "0(Clone)") { return CarIn("Garage", name); }

  prefs::PreferenceStore store;
  Ref<Customizeation_V3> look_;
};

// Both overloads of Base dereference without a check, so the part passed must have a renderer with
// a material.
Color Base(const Ref<render::MeshRenderer>& r) {
  return r->material()->color();
}
Color Base(const Ref<GameObject>& o) {
  return o->GetComponent<render::MeshRenderer>()->material()->color();
}

TEST_F(CustomizeationTest, FreshInstallShowsTheStockLook) {
  Customizeation_V3& look = Car();
  EXPECT_TRUE(look.Default_FL->activeSelf() && look.Default_RR->activeSelf());
  EXPECT_FALSE(look.FL_Tire->activeSelf() || look.RR_Tire->activeSelf());
  EXPECT_TRUE(look.Default_Exhust->activeSelf());
  EXPECT_FALSE(look.Egzozs->activeSelf());
  // Option 0 is a real child in each of these containers, so the stock look means one active child
  // at index 0, not an empty list. OnlyShown would give -1 for none or several.
  for (const auto* list :
       {&look.SpoilersArray, &look.HoodsArray, &look.RoofsArray, &look.BokselBandArray, &look.CoversArray,
        &look.AvizAynehArray, &look.PolicyLightParentArray, &look.CargoBarsArray})
    EXPECT_EQ(OnlyShown(*list), 0);
  const Material& paint = *look.BodyRendrers[0]->material();
  EXPECT_EQ(paint.color(), Color::White());
  EXPECT_FLOAT_EQ(paint.GetFloat("_ReflectionStrength"), 0.3f);
  EXPECT_EQ(paint.GetCubeMap("_ReflectionMap"), look.BodyCubeMap[0]);
  EXPECT_EQ(paint.GetTexture("_DiffuseMap"), look.CarDecals[0]);
  EXPECT_EQ(paint.GetColor("_DiffuseColor"), Color::White());
  EXPECT_TRUE(look.PelakFront->gameObject().activeSelf() && look.PelakRear->gameObject().activeSelf());
  EXPECT_EQ(look.PelakRear->material()->GetTexture("_DiffuseMap"), look.PelakTextures[0]);
  // Slot 2 takes its picture from the letter list and the other seven from the digit list, so an
  // untouched plate shows entry 0 of each.
  for (int slot = 0; slot < 8; ++slot) {
    EXPECT_EQ(Base(look.PelakFrontArray[slot]), Color::Black());
    EXPECT_EQ(look.PelakFrontArray[slot]->material()->GetTexture("_MainTex"),
              slot == 2 ? look.PelakAlphabets[0] : look.PelakNumbers[0]);
  }
  EXPECT_EQ(Base(look.DashboardRendrers[0]), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Base(look.WindowRendrers[0]), Color(0, 0, 0, 0.5f));
  EXPECT_EQ(look.NeonLight->material->color(), Color(0, 0, 0, 1));
  EXPECT_FALSE(look.Emoji->gameObject().activeSelf());
  EXPECT_EQ(look.inn, 0);
}

TEST_F(CustomizeationTest, ModelsHaveTheirDefaultBodyColour) {
  // The lookup goes by the whole object name, suffix included: "8(Clone)" is red, while plain "8"
  // falls back to white just as a model with no colour of its own does.
  const struct {
    const char* name;
    Color color;
  } cases[] = {{"13(Clone)", {0, 0, 1, 1}},
               {"8(Clone)", {1, 0, 0, 1}},
               {"10(Clone)", {0.5f, 0.5f, 0.5f, 1}},
               {"11(Clone)", {0, 0, 0, 1}},
               {"20(Clone)", {0, 1, 1, 1}},
               {"21(Clone)", {1, 235 / 255.0f, 4 / 255.0f, 1}},
               {"23(Clone)", {1, 235 / 255.0f, 4 / 255.0f, 1}},
               {"8", {1, 1, 1, 1}},
               {"5(Clone)", {1, 1, 1, 1}}};
  for (const auto& c : cases)
    EXPECT_EQ(Customizeation_V3::DefaultBodyColor(c.name), c.color) << c.name;
  // The loop only tests the static lookup; this builds a car under such a name to show that the
  // colour also reaches the body material.
  EXPECT_EQ(Base(Car("13(Clone)").BodyRendrers[0]), Color(0, 0, 1, 1));
}

TEST_F(CustomizeationTest, LightBarsFiveAndAboveLightBarsOneToThree) {
  Customizeation_V3& look = Car();
  // Writes the six bars as a string with position k for bar k, so "011101" means that bars 1, 2, 3
  // and 5 are on.
  auto active = [&] {
    std::string s;
    for (auto& bar : look.PolicyLightParentArray)
      s += bar->activeSelf() ? '1' : '0';
    return s;
  };
  // The result depends on what was on before. Choice 5 lights bars 1 to 3 and puts out bar 4 but
  // leaves bar 0 as it was, so "100010" becomes "111100"; choice 6 adds the same three bars and
  // leaves bar 5 on.
  const struct {
    int bar;
    const char* before;  // bars on before the change
    const char* after;
  } cases[] = {{0, "000000", "100000"},
               {3, "100000", "000100"},
               {4, "000000", "000010"},
               {5, "100010", "111100"},
               {6, "000001", "011101"}};
  for (const auto& c : cases) {
    for (size_t i = 0; i < 6; ++i)
      look.PolicyLightParentArray[i]->SetActive(c.before[i] == '1');
    look.ChangePolicyLight(c.bar);
    EXPECT_EQ(active(), c.after) << "bar " << c.bar;
  }
  EXPECT_EQ(look.PolicyChild(2), look.PolicyLightParentArray[2].get());
  // Index 9 is past the six bars and gives null, so callers can test the result instead of
  // checking the range first.
  EXPECT_EQ(look.PolicyChild(9), nullptr);
}

TEST_F(CustomizeationTest, PlateDesignSetsBothPlatesAndTheGlyphColour) {
  Customizeation_V3& look = Car();
  const struct {
    int design;
    Color ink;
  } cases[] = {{0, Color::Black()}, {1, Color::Black()}, {2, Color::White()}, {3, Color::White()}};
  // The designs are applied one after another to the same car, so the step from 1 to 2 also proves
  // that the glyphs already in place are recoloured from black to white.
  for (const auto& c : cases) {
    look.ChangeGhabPelak(c.design);
    EXPECT_EQ(look.PelakFront->material()->GetTexture("_DiffuseMap"), look.PelakTextures[c.design]);
    EXPECT_EQ(look.PelakRear->material()->GetTexture("_DiffuseMap"), look.PelakTextures[c.design]);
    for (int slot = 0; slot < 8; ++slot) {
      EXPECT_EQ(Base(look.PelakFrontArray[slot]), c.ink) << "design " << c.design << " slot " << slot;
      EXPECT_EQ(Base(look.PelakRearArray[slot]), c.ink) << "design " << c.design << " slot " << slot;
    }
  }
}

TEST_F(CustomizeationTest, PlateGlyphsGoToTheirSlotsOnBothPlates) {
  Customizeation_V3& look = Car();
  // The seven digits skip the letter slot: the first two go to slots 0 and 1, the remaining five
  // to slots 3 to 7.
  look.ChangePelakNumbers(1, 2, 4, 5, 6, 7, 8);
  look.ChangePelakAlphabets(14);
  // The -1 marks the letter slot and is not used as an index, because the slot == 2 branch below
  // picks the letter instead.
  const int expected[8] = {1, 2, -1, 4, 5, 6, 7, 8};
  for (int slot = 0; slot < 8; ++slot)
    for (const auto* plate : {&look.PelakFrontArray, &look.PelakRearArray})
      EXPECT_EQ((*plate)[slot]->material()->GetTexture("_MainTex"),
                slot == 2 ? look.PelakAlphabets[14] : look.PelakNumbers[expected[slot]])
          << "slot " << slot;
  // The argument is a hide flag: 1 takes both plates off and 0 puts them back.
  look.ActiveAndDecativePelak(1);
  EXPECT_FALSE(look.PelakFront->gameObject().activeSelf() || look.PelakRear->gameObject().activeSelf());
  look.ActiveAndDecativePelak(0);
  EXPECT_TRUE(look.PelakFront->gameObject().activeSelf() && look.PelakRear->gameObject().activeSelf());
}

TEST_F(CustomizeationTest, AColoredFlagOfFalseIgnoresAStoredColour) {
  const Color stored{0.1f, 0.2f, 0.3f, 0.9f};
  // Each row names a colour key, the flag that enables it, the colour expected while the flag is
  // false, and a function that reads the result from the car. The lambdas capture nothing, which
  // lets them convert to plain function pointers.
  const struct {
    const char* colour;
    const char* flag;
    Color fallback;
    Color (*shown)(Customizeation_V3&);
  } cases[] = {
      {"_BodyColor", "_BodyColored", Color::White(),
       [](Customizeation_V3& l) { return Base(l.BodyRendrers[0]); }},
      {"_InteriorColor",
       "_InteriorColored",
       {0.5f, 0.5f, 0.5f, 1},
       [](Customizeation_V3& l) { return Base(l.DashboardRendrers[0]); }},
      {"_WindowColor",
       "_WindowColored",
       {0, 0, 0, 0.5f},
       [](Customizeation_V3& l) { return Base(l.WindowRendrers[0]); }},
      {"_NeonLightColor",
       "_NeonLightColored",
       {0, 0, 0, 1},
       [](Customizeation_V3& l) { return l.NeonLight->material->color(); }},
      {"_DecalsColor", "_DecalsColored", Color::White(),
       [](Customizeation_V3& l) { return l.BodyRendrers[0]->material()->GetColor("_DiffuseColor"); }},
      {"_RimColor", "_RimColored", Color::White(),
       [](Customizeation_V3& l) { return Base(l.FL_RingsArray[5]); }},
  };
  Customizeation_V3& look = Car();
  // The colour is stored once and only the flag changes between the two updates, so the flag alone
  // must account for the difference. The key parts join to names such as CAR_0_BodyColor, whose
  // number matches the one passed to UpdateAll.
  for (const auto& c : cases) {
    DATA::SetColor(std::string("CAR_0") + c.colour, stored);
    DATA::SetBool(std::string("CAR_0") + c.flag, false);
    look.UpdateAll(0);
    EXPECT_EQ(c.shown(look), c.fallback) << c.colour;
    DATA::SetBool(std::string("CAR_0") + c.flag, true);
    look.UpdateAll(0);
    EXPECT_EQ(c.shown(look), stored) << c.colour;
  }
  EXPECT_EQ(Base(look.FL_RingsArray[0]), Color::White()) << "rim 0 keeps its colour";
  // The fixture adds the tyre before the rim under each stock wheel, so entry 1 is the rim's
  // renderer.
  EXPECT_EQ(look.Default_FL->GetComponentsInChildren<render::MeshRenderer>()[1]->material()->color(), stored)
      << "the stock wheel's rim takes the rim colour";
}

TEST_F(CustomizeationTest, OptionsNeedAChoiceForTheCarPassedAndTakeTheSelectedCarsValue) {
  // These are saved before Car() because the look checked first is the one applied while the car
  // starts.
  DATA::SetInt("CAR_Selected", 3);
  DATA::SetInt("CAR_3_Spoiler", 4);
  DATA::SetInt("CAR_3_Ring", 12);
  DATA::SetBool("CAR_3_BodyColored", true);
  DATA::SetColor("CAR_3_BodyColor", {0, 1, 0, 1});
  DATA::SetFloat("CAR_3_BodyReflectValue", 0.8f);
  Customizeation_V3& look = Car();
  EXPECT_EQ(OnlyShown(look.SpoilersArray), 4);
  EXPECT_EQ(OnlyShown(look.FR_RingsArray), 12) << "the stored rim stays on show after start";
  EXPECT_EQ(Base(look.BodyRendrers[0]), Color(0, 1, 0, 1));
  // Car 3 is still the selected one here, so a value taken from the selection without checking car
  // 7 would show up as spoiler 4, green paint or a reflection of 0.8.
  look.UpdateAll(7);  // a car with no options of its own: every default
  EXPECT_EQ(look.inn, 7);
  EXPECT_EQ(OnlyShown(look.SpoilersArray), 0);
  EXPECT_TRUE(look.Default_FL->activeSelf());
  EXPECT_EQ(Base(look.BodyRendrers[0]), Color::White());
  EXPECT_FLOAT_EQ(look.BodyRendrers[0]->material()->GetFloat("_ReflectionStrength"), 0.3f);
}

TEST_F(CustomizeationTest, BeamsAreTwentyTimesBrighterOnlyAtNightInTheCity) {
  // The factor needs both conditions: City_v2 by day stays at 1, and so do the other two scenes at
  // night.
  const struct {
    const char* scene;
    bool night;
    float intensity;
  } cases[] = {{"City_v2", true, 20}, {"City_v2", false, 1}, {"Garage", true, 1}, {"Tehran", true, 1}};
  for (const auto& c : cases) {
    // CarIn builds and starts the car, and nothing is applied again afterwards, so the flag has to
    // be stored first.
    DATA::SetBool("IsNight", c.night);
    Customizeation_V3& look = CarIn(c.scene);
    EXPECT_FLOAT_EQ(look.HeadLight1->material->GetFloat("_IntenceVal"), c.intensity) << c.scene << c.night;
    EXPECT_FALSE(look.HeadLight1->gameObject().activeSelf());
  }
}

TEST_F(CustomizeationTest, CargoBarThreeShowsBarTwo) {
  Customizeation_V3& look = Car();
  // The fixture's cargo container has children 0 to 2 only, so a request for 3 has no child of its
  // own and shows child 2.
  for (auto [asked, shown] : {std::pair{1, 1}, {2, 2}, {3, 2}, {0, 0}}) {
    look.ActiveCargoBars(asked);
    EXPECT_EQ(OnlyShown(look.CargoBarsArray), shown) << asked;
  }
}

TEST_F(CustomizeationTest, ExhaustAndRimSwapStockAndTunedParts) {
  Customizeation_V3& look = Car();
  look.ChangeEgzoz(6);
  EXPECT_TRUE(look.Egzozs->activeSelf());
  EXPECT_FALSE(look.Default_Exhust->activeSelf());
  EXPECT_EQ(OnlyShown(look.EgzozsArray), 6);
  look.ChangeEgzoz(0);
  EXPECT_FALSE(look.Egzozs->activeSelf());
  EXPECT_TRUE(look.Default_Exhust->activeSelf());
  // Child 0 still counts as shown although its container is now off, because OnlyShown looks at
  // each child's own active flag and not at its parent's.
  EXPECT_EQ(OnlyShown(look.EgzozsArray), 0);
  look.ChangeRing(32);
  for (const auto* rims :
       {&look.FL_RingsArray, &look.FR_RingsArray, &look.RL_RingsArray, &look.RR_RingsArray})
    EXPECT_EQ(OnlyShown(*rims), 32);
  look.ChangeEmoji(4);
  EXPECT_TRUE(look.Emoji->gameObject().activeSelf());
  EXPECT_EQ(look.Emoji->material()->GetTexture("_DiffuseMap"), look.EmojiTextures[4]);
  // Emoji 0 means none: the object is hidden, and its picture goes back to entry 0 as well, so the
  // old picture does not linger.
  look.ChangeEmoji(0);
  EXPECT_FALSE(look.Emoji->gameObject().activeSelf());
  EXPECT_EQ(look.Emoji->material()->GetTexture("_DiffuseMap"), look.EmojiTextures[0]);
}

TEST_F(CustomizeationTest, AiCarsTakeARandomLookWithinTheirRangesWhateverIsStored) {
  // Both stored values lie outside what an AI car may show, spoiler 10 against a limit of 9 and
  // light bar 2 where 0 is expected, so a stored choice that leaked through would fail the checks
  // below.
  DATA::SetInt("CAR_0_Spoiler", 10);
  DATA::SetInt("CAR_0_PolicyLightBar", 2);
  std::vector<int> first;
  for (int run = 0; run < 2; ++run) {
    // Seeded again before each run's car is built, so both runs draw their random numbers from the
    // same starting point.
    Random::Seed(42);
    Customizeation_V3& look = Car();
    // The flag is set once the car has already started, so the random looks come from the
    // UpdateAll calls in the loop and not from start-up.
    look.isAI = true;
    std::vector<int> picks;
    for (int i = 0; i < 40; ++i) {
      look.UpdateAll(0);
      // Rim 0 is the stock wheel, so a visible Default_FL counts as pick 0 without asking the
      // tuned rings.
      const int rim = look.Default_FL->activeSelf() ? 0 : OnlyShown(look.FL_RingsArray);
      picks.insert(picks.end(), {rim, OnlyShown(look.SpoilersArray), OnlyShown(look.HoodsArray),
                                 OnlyShown(look.RoofsArray), OnlyShown(look.BokselBandArray)});
      // Each of these five limits is one below the fixture's last index, for example 31 where the
      // rings run from 0 to 32, so a pick of the last part would be caught. Keep the limits and
      // the fixture's counts in step.
      EXPECT_LE(rim, 31);
      EXPECT_LE(OnlyShown(look.SpoilersArray), 9);
      EXPECT_LE(OnlyShown(look.HoodsArray), 24);
      EXPECT_LE(OnlyShown(look.RoofsArray), 11);
      EXPECT_LE(OnlyShown(look.BokselBandArray), 7);
      EXPECT_EQ(OnlyShown(look.PolicyLightParentArray), 0);
      EXPECT_FALSE(look.NeonLight->gameObject().activeSelf());
      const float reflect = look.BodyRendrers[0]->material()->GetFloat("_ReflectionStrength");
      EXPECT_GE(reflect, 0.1f);
      EXPECT_LE(reflect, 0.7f);
      EXPECT_EQ(Base(look.BodyRendrers[0]).a, 1);
      EXPECT_EQ(Base(look.PelakFrontArray[0]), Color::Black());
    }
    if (run == 0)
      first = picks;
    else
      EXPECT_EQ(picks, first) << "the same seed gives the same looks";
    // Five picks for each of forty updates give 200 numbers; more than ten distinct values among
    // them rule out a look that stays the same.
    EXPECT_GT(std::set<int>(picks.begin(), picks.end()).size(), 10u) << "looks vary";
  }
}

TEST_F(CustomizeationTest, HeadLightTimerRunsOutsideTheGarageAndFlashesInTurn) {
  // The stored options are the same for both cars below, which leaves the scene as the only reason
  // for one to run the timer and the other not.
  DATA::SetBool("CAR_0_HeadLightTimer0", true);
  DATA::SetInt("CAR_0_HeadLightTimerActive0", 1);
  DATA::SetBool("CAR_0_HeadLightFlasher0", true);
  DATA::SetFloat("CAR_0_HeadLightTimerDuration", 0.02f);
  EXPECT_FALSE(Car().isRandomActive) << "the garage runs no timer";
  Customizeation_V3& look = CarIn("City_v2");
  ASSERT_TRUE(look.isRandomActive);
  EXPECT_FLOAT_EQ(look.timersaved, 0.1f) << "periods below 0.1 s are raised";
  EXPECT_TRUE(look.isFlasher);
  RunFor(0.5f);
  EXPECT_FALSE(look.HeadLight1->gameObject().activeSelf()) << "nothing flashes until the lights are on";
  look.isHeadLightOn = true;
  std::vector<bool> first;
  for (int i = 0; i < 4; ++i) {
    // Each wait is as long as one raised period, so a switch may fall just before or after a
    // sample. That is why both states only have to turn up among the four samples, without strict
    // alternation.
    RunFor(0.1f);
    EXPECT_NE(look.HeadLight1->gameObject().activeSelf(), look.HeadLight2->gameObject().activeSelf());
    first.push_back(look.HeadLight1->gameObject().activeSelf());
  }
  EXPECT_NE(std::count(first.begin(), first.end(), true), 0) << "the first beam comes on in turn";
  EXPECT_NE(std::count(first.begin(), first.end(), false), 0) << "and goes off in turn";
}

}  // namespace
}  // namespace velorand::game
