// Every category panel of the garage, photographed over the car when VELORAND_PANEL_SHOTS names a
// folder (under a display), for looking at the panels by eye:
//   VELORAND_PANEL_SHOTS=/tmp/panels build/velorand_tests --gtest_filter=CustomizationPanelsPng*
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/desktop_window.h"
#include "content/scenes/scene_registry.h"
#include "platform/prefs/preference_store.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

class CustomizationPanelsPngTest : public testing::WorldTest {};

TEST_F(CustomizationPanelsPngTest, WritesPanelShotsWhenAsked) {
  const char* folder = std::getenv("VELORAND_PANEL_SHOTS");
  if (!folder || !std::getenv("DISPLAY"))
    GTEST_SKIP() << "set VELORAND_PANEL_SHOTS to a folder, with a display";
  std::filesystem::create_directories(folder);
  prefs::PreferenceStore store;
  RegisterScenes(world.scenes());
  auto window = std::make_unique<app::DesktopWindow>(world);
  std::string error;
  ASSERT_TRUE(window->Open(1280, 720, error, false)) << error;
  app::DesktopWindow& w = world.InstallSystem<app::DesktopWindow>(std::move(window));
  world.scenes().LoadScene("Garage");
  Step(3);
  Transform& panels = world.Find("CustomizationPanels")->transform();
  for (Transform* panel : panels.children()) {
    panel->gameObject().SetActive(true);
    Step(2);
    std::string saveError;
    EXPECT_TRUE(w.SaveScreenshot(std::string(folder) + "/" + panel->gameObject().name + ".png", saveError))
        << saveError;
    panel->gameObject().SetActive(false);
  }
}

}  // namespace
}  // namespace velorand::content
