// The banner that tells the player their progress cannot be saved, over every scene, for as long as
// that is true.
#include "game/shell/save_notice.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "platform/engine/game_object.h"
#include "platform/prefs/prefs_system.h"
#include "support/faulty_vfs.h"
#include "support/process.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

namespace fs = std::filesystem;

// Each test starts from a save folder that already holds a Bank of 30000 and has two scenes to
// move between. The tests then make writes fail through FaultyVfs and watch the notice, the log
// and the store.
class SaveNoticeTest : public testing::WorldTest {
 protected:
  SaveNoticeTest() {
    world.scenes().RegisterScene("City_v2", [](World& w) { w.CreateObject("Road"); });
    world.scenes().RegisterScene("Garage", [](World& w) { w.CreateObject("Turntable"); });
    {
      // The inner block destroys this store before a test opens the same folder, so the test meets
      // a save left by an earlier run and not one still in use.
      prefs::PreferenceStore healthy(dir.path() / prefs::kPrefsFileName);
      healthy.SetInt("Bank", 30000);
    }
  }
  bool Logged(std::string_view fragment) const {
    for (const std::string& line : logLines)
      if (line.find(fragment) != std::string::npos) return true;
    return false;
  }
  // A file name containing ".broken-" marks a save that was set aside. Finding none shows that the
  // failed start left the player's file in its place.
  bool MovedAnythingAside() const {
    for (const auto& entry : fs::directory_iterator(dir.path()))
      if (entry.path().filename().string().find(".broken-") != std::string::npos) return true;
    return false;
  }

  testing::TempDir dir;
};

TEST_F(SaveNoticeTest, AFullDiskAtStartKeepsTheSaveAndShowsTheNoticeInEveryScene) {
  testing::FaultyVfs vfs;
  // Both faults are set before OpenForGame, so the very first access to the save runs into them.
  vfs.writeError = SQLITE_FULL;
  vfs.shmError = SQLITE_IOERR_SHMSIZE;
  prefs::PrefsSystem& save = prefs::OpenForGame(world, dir.path());
  SaveNotice& notice = SaveNotice::Install(world);
  EXPECT_EQ(&SaveNotice::Install(world), &notice) << "one notice a world";
  EXPECT_EQ(save.store().GetInt("Bank"), 30000) << "the progress is there to play with";
  EXPECT_FALSE(MovedAnythingAside());
  for (const char* scene : {"City_v2", "Garage"}) {
    world.scenes().LoadScene(scene);
    Step(2);
    ASSERT_EQ(world.scenes().activeSceneName(), scene);
    EXPECT_TRUE(notice.showing()) << scene;
  }
  EXPECT_TRUE(Logged(SaveNotice::kText));
}

TEST_F(SaveNoticeTest, ACommitFailingMidRunShowsTheNoticeUntilOneGetsThrough) {
  testing::FaultyVfs vfs;
  prefs::PrefsSystem& save = prefs::OpenForGame(world, dir.path());
  SaveNotice& notice = SaveNotice::Install(world);
  world.scenes().LoadScene("City_v2");
  Step(2);
  EXPECT_FALSE(notice.showing());

  // The fault begins after a good start, so the notice can come just from the commit of the change
  // below.
  vfs.writeError = SQLITE_FULL;
  prefs::PlayerPrefs::SetInt("Bank", 31000);
  Step(2);  // the frame's commit fails at its end; the next frame shows it
  EXPECT_TRUE(notice.showing());
  EXPECT_TRUE(save.store().hasPendingChanges());

  vfs.Clear();
  // Nothing is set again here: the Bank change still pending from the failed commit has to be
  // written by a later frame on its own.
  Step(2);
  EXPECT_FALSE(notice.showing()) << "the disk has room again and the changes are written";
  EXPECT_FALSE(save.store().hasPendingChanges());
  EXPECT_TRUE(Logged("the progress is saved again"));
}

}  // namespace
}  // namespace velorand::game
