/*
 * Plays a scripted tour of the customize panel in the real game, then opens the save it left and
 * reads the settings back through the game's own data class. The game must have ended before the
 * store is opened, since the checks look at what was written and not at the running state. The
 * amount put in the bank beforehand is the baseline for the last checks.
 */
#include <gtest/gtest.h>

#include "game/shell/data.h"
#include "platform/prefs/preference_store.h"
#include "support/process.h"

namespace velorand {
namespace {

using game::DATA;

// The customize tour changes something in every category of the panel, then drives with the gadgets;
// the store shows every change for car 0 afterwards.
TEST(CustomizeTourTest, EveryCategoryLeavesItsChangeInTheStore) {
  testing::TempDir data;
  const std::string dir = " --data-dir " + data.path().string();
  ASSERT_EQ(testing::RunVelorand(dir + " prefs set Bank int 30000").status, 0);
  auto r = testing::RunVelorand("--headless --scene City_v2 --seed 1 --seconds 37 --print-scene --script " +
                                std::string(VELORAND_TEST_SOURCE_DIR) + "/tours/customize.tour" + dir);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("no visible interface object"), std::string::npos) << r.output;

  // Nothing below names the store, but it has to stay in scope: the static getters of DATA take no
  // store and reach the opened one by themselves. Read-only mode keeps the checks from changing
  // the save.
  prefs::PreferenceStore store(data.path() / "prefs.sqlite3", prefs::OpenMode::kReadOnly);
  const char* variants[] = {"_Ring",         "_Spoiler",   "_FarmoonCover",       "_Horn",
                            "_Decals",       "_Egzoz",     "_BehindWindowSprite", "_BokselBand",
                            "_Hoods",        "_Roofs",     "_PolicyLightBar",     "_PolicySirenEffect",
                            "_GhabPelakTXT", "_EmojiDash", "_AvizAyneh"};
  // The keys are joined from parts, for example "CAR_0" and "_Ring" give "CAR_0_Ring".
  for (const char* suffix : variants)
    EXPECT_EQ(DATA::GetInt(std::string("CAR_0") + suffix), 1) << suffix;
  const char* colours[] = {"_Body",      "_Rim",    "_Spoiler",   "_Interior",  "_Window",
                           "_HeadLight", "_Decals", "_NeonLight", "_DoodzaPart"};
  // Each part has two entries, a flag and the colour itself, such as "CAR_0_BodyColored" and
  // "CAR_0_BodyColor".
  for (const char* kind : colours) {
    const std::string key = std::string("CAR_0") + kind;
    EXPECT_TRUE(DATA::GetBool(key + "Colored")) << kind;
    const Color c = DATA::GetColor(key + "Color");
    EXPECT_FALSE(c.r == c.g && c.g == c.b) << kind << ": a colour from the picker, not a grey";
  }
  EXPECT_TRUE(DATA::GetBool("CAR_0_FrontSuspensionChanged"));
  EXPECT_GT(DATA::GetFloat("CAR_0_FrontSuspension"), 0.5f);
  EXPECT_EQ(DATA::GetInt("CAR_0_Pelak1"), 1);
  EXPECT_TRUE(DATA::GetBool("CAR_0_InstallDoodzaParticle0"));
  EXPECT_EQ(DATA::GetInt("CAR_0_HeadLightTimerActive0"), 1);
  EXPECT_GT(DATA::GetFloat("CAR_0_HeadLightTimerDuration"), 1);
  EXPECT_EQ(DATA::GetInt("Bank"), 30000) << "every choice here is free";
  // The accepted band is 0.965 to 0.975, so a charge still at 1 fails just as an overspent one
  // does.
  EXPECT_NEAR(DATA::GetFloat("NosCharge"), 0.97f, 0.005f) << "three seconds of nitro, stored on release";
}

}  // namespace
}  // namespace velorand
