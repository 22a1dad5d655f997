/*
 * Runs TakeShot and TakeSelfie through whole captures, and SavePicture on its own, with the files
 * going to a temporary folder. The fixture swaps the screen capture hook for a fake that notes
 * which watched objects are active at the moment of capture. A test registers its objects with
 * Watched(), calls Take(), steps the world until the shot is done, then compares the noted states
 * with those afterwards. Saved() lists what reached the disk.
 */
#include "game/media/take_shot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "game/media/picture_saver.h"
#include "game/media/take_selfie.h"
#include "platform/engine/game_object.h"
#include "platform/ui/toast.h"
#include "support/process.h"
#include "support/world_fixture.h"

namespace velorand::game {
namespace {

// Points the pictures folder at a temporary one and stands in for the renderer: each capture
// records which of the watched objects were on show in the frame it took.
class ShotTest : public testing::WorldTest {
 protected:
  ShotTest() {
    // The variable belongs to the whole process, so the destructor has to unset it again.
    setenv("VELORAND_PICTURES_DIR", pictures.path().c_str(), 1);
    ScreenCaptureHook() = [this](World&, render::Image& out) {
      std::vector<bool> shown;
      for (auto& o : watched)
        shown.push_back(o->activeSelf());
      capturedShown.push_back(shown);
      // A 4 by 4 picture at four bytes per pixel, 64 bytes in all, is enough for a real PNG to be
      // written.
      out.width = out.height = 4;
      out.rgba.assign(4 * 4 * 4, 200);
      return true;
    };
  }
  ~ShotTest() override {
    // The fake holds this fixture's address, so it must not stay installed once the fixture is
    // gone.
    ScreenCaptureHook() = saved_;
    unsetenv("VELORAND_PICTURES_DIR");
  }
  // The order of the calls fixes the positions in each capturedShown entry, so expected lists must
  // follow it.
  GameObject& Watched(const char* name, bool active) {
    GameObject& o = world.CreateObject(name);
    o.SetActive(active);
    watched.push_back(&o);
    return o;
  }
  std::vector<std::filesystem::path> Saved() const {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code overload a missing folder gives an empty listing instead of an
    // exception, which is the state before a first save.
    for (auto& e : std::filesystem::directory_iterator(pictures.path() / "Velorand", error))
      files.push_back(e.path());
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(files.begin(), files.end());
    return files;
  }
  static bool IsPng(const std::filesystem::path& p) {
    // Zero filling makes a missing or too short file fail the check, as the letters PNG sit in
    // bytes 1 to 3 of the signature.
    char magic[8] = {};
    std::ifstream(p, std::ios::binary).read(magic, 8);
    return std::string(magic + 1, 3) == "PNG";
  }

  testing::TempDir pictures;
  std::vector<Ref<GameObject>> watched;
  std::vector<std::vector<bool>> capturedShown;

 private:
  // Initialised before the constructor body runs, so it holds the earlier hook and not the fake.
  ScreenCapture saved_ = ScreenCaptureHook();
};

TEST_F(ShotTest, TheShotShowsTheBrandWithoutTheControlsAndEachShotGetsItsOwnFile) {
  auto& shot = world.CreateObject("Shot").AddComponent<TakeShot>();
  shot.TopSpeedBrandShot = &Watched("Brand", false);
  shot.LookDashboard = &Watched("LookDashboard", true);
  shot.BackBtn = &Watched("Back", true);
  shot.TakeShotIcon = &Watched("Camera", true);
  Step(1);
  for (int i = 0; i < 2; ++i) {  // two shots in the same second
    shot.Take();
    Step(3);
    EXPECT_FALSE(shot.busy());
    EXPECT_TRUE(shot.lastSaved().ok) << shot.lastSaved().error;
  }
  ASSERT_EQ(capturedShown.size(), 2u);
  // In Watched() order: the brand, then the dashboard, back and camera controls.
  EXPECT_EQ(capturedShown[0], (std::vector<bool>{true, false, false, false})) << "brand on, controls off";
  EXPECT_EQ(watched[0]->activeSelf(), false) << "the brand is gone after the shot";
  for (size_t k = 1; k < watched.size(); ++k)
    EXPECT_TRUE(watched[k]->activeSelf()) << watched[k]->name;
  auto files = Saved();
  ASSERT_EQ(files.size(), 2u) << "no temporary file stays, no shot overwrites another";
  for (auto& f : files) {
    EXPECT_EQ(f.extension(), ".png");
    EXPECT_EQ(f.filename().string().rfind("Velorand_", 0), 0u) << f;
    EXPECT_TRUE(IsPng(f)) << f;
  }
  EXPECT_EQ(ui::Toast::Showing(), shot.Matn);
}

TEST_F(ShotTest, ANameAlreadyTakenIsNeverOverwritten) {
  render::Image image;
  image.width = image.height = 2;
  image.rgba.assign(16, 9);
  std::filesystem::path folder = pictures.path() / "Velorand";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "Velorand_same.png") << "an earlier picture";
  // Both calls ask for a name that is taken: the first moves on to _2, and the second, finding
  // that taken too, to _3.
  SavedPicture a = SavePicture(image, folder, "Velorand_same", "Velorand_5");
  SavedPicture b = SavePicture(image, folder, "Velorand_same", "Velorand_5");
  ASSERT_TRUE(a.ok && b.ok) << a.error << b.error;
  EXPECT_EQ(a.path.filename(), "Velorand_same_2.png");
  EXPECT_EQ(b.path.filename(), "Velorand_same_3.png");
  std::ifstream earlier(folder / "Velorand_same.png");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(earlier), {}), "an earlier picture");
}

TEST_F(ShotTest, NoWindowOrAnUnwritableFolderGivesAToastAndTheControlsComeBack) {
  struct Case {
    bool window;
    bool writable;
    const char* toastPart;
  };
  for (Case c : {Case{false, true, "فقط"}, Case{true, false, "ذخیره نشد"}}) {
    ScreenCapture capture = ScreenCaptureHook();
    // The fake reports failure, as when there is no picture to take.
    if (!c.window) ScreenCaptureHook() = [](World&, render::Image&) { return false; };
    testing::TempDir other;
    std::ofstream(other.path() / "file") << "x";
    // A plain file stands where a folder is expected, so no folder can be created below it,
    // whatever rights the test runs with.
    if (!c.writable) setenv("VELORAND_PICTURES_DIR", (other.path() / "file").c_str(), 1);
    auto& selfie = world.CreateObject("Selfie").AddComponent<TakeSelfie>();
    GameObject& shutter = world.CreateObject("TakeBtn");
    selfie.TakeBtn = &shutter;
    Step(1);
    selfie.Take();
    Step(3);
    EXPECT_FALSE(selfie.lastSaved().ok);
    EXPECT_TRUE(shutter.activeSelf());
    EXPECT_NE(ui::Toast::Showing().find(c.toastPart), std::string::npos) << ui::Toast::Showing();
    EXPECT_TRUE(Saved().empty());
    RunFor(4);  // the toast ends
    // Puts the fixture's fake and folder back so the next case starts from the same state.
    ScreenCaptureHook() = capture;
    setenv("VELORAND_PICTURES_DIR", pictures.path().c_str(), 1);
  }
}

TEST_F(ShotTest, TheSelfieShutterHidesTheSelfieControlsAndTitlesTheShotKorvanta) {
  auto& selfie = world.CreateObject("Selfie").AddComponent<TakeSelfie>();
  selfie.JoyStickLeft = &Watched("JoyStickLeft", true);
  selfie.JoyStickRight = &Watched("JoyStickRight", true);
  selfie.CloseBtn = &Watched("CloseBtn", true);
  selfie.TakeBtn = &Watched("TakeBtn", true);
  Step(1);
  selfie.Take();
  Step(3);
  ASSERT_TRUE(selfie.lastSaved().ok) << selfie.lastSaved().error;
  EXPECT_EQ(capturedShown, (std::vector<std::vector<bool>>{{false, false, false, false}}));
  for (auto& o : watched)
    EXPECT_TRUE(o->activeSelf()) << o->name;
  EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const std::string& l) {
    return l.find("picture \"Korvanta_") != std::string::npos;
  }));
  // Selfies land in the same Velorand folder; the title changes just the start of the file name.
  ASSERT_EQ(Saved().size(), 1u);
  EXPECT_EQ(Saved()[0].filename().string().rfind("Korvanta_", 0), 0u) << Saved()[0];
  EXPECT_EQ(ui::Toast::Showing(), selfie.Matn);
}

}  // namespace
}  // namespace velorand::game
