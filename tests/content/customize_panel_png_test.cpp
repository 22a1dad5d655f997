// Every category of the garage's customization panel, photographed over the car when
// VELORAND_PANEL_SHOTS names a folder (under a display), for looking at the panels by eye:
//   VELORAND_PANEL_SHOTS=/tmp/panels build/velorand_tests --gtest_filter=CustomizePanelPng*
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/desktop_window.h"
#include "content/scenes/scene_registry.h"
#include "game/customization/tuning_handler.h"
#include "game/shell/data.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/event_system.h"
#include "support/ui_clicks.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

class CustomizePanelPngTest : public testing::WorldTest {};

TEST_F(CustomizePanelPngTest, WritesPanelShotsWhenAsked) {
  const char* folder = std::getenv("VELORAND_PANEL_SHOTS");
  if (!folder || !std::getenv("DISPLAY"))
    GTEST_SKIP() << "set VELORAND_PANEL_SHOTS to a folder, with a display";
  std::filesystem::create_directories(folder);
  prefs::PreferenceStore store;
  game::DATA::SetBool("CAR_0", true);  // an owned car, so the garage offers the customise button
  RegisterScenes(world.scenes());
  auto window = std::make_unique<app::DesktopWindow>(world);
  std::string error;
  ASSERT_TRUE(window->Open(1280, 720, error, false)) << error;
  app::DesktopWindow& w = world.InstallSystem<app::DesktopWindow>(std::move(window));
  world.System<ui::EventSystem>().readInput = false;
  world.scenes().LoadScene("Garage");
  Step(1, 0.0f);
  RunFor(2.2f);
  ASSERT_TRUE(testing::ClickObject(world, "CustomizeVehicle"));
  RunFor(1.5f);  // the camera reaches the orbit
  auto* tuning = world.FindObjectOfType<game::TuningHandler>();
  ASSERT_NE(tuning, nullptr);
  auto save = [&](const std::string& name) {
    std::string saveError;
    EXPECT_TRUE(w.SaveScreenshot(std::string(folder) + "/" + name + ".png", saveError)) << saveError;
  };
  save("CategoryList");
  for (const game::TuningHandler::Category& c : tuning->Categories()) {
    const std::string name = c.name;
    if (!testing::ClickObject(world, "Category" + name)) continue;  // not open for this car
    RunFor(0.3f);
    save(name + "Panel");
    // Interior categories close through the list's back button once it shows again.
    RunFor(0.12f);
    if (world.Find("BackToButtons"))
      testing::ClickObject(world, "BackToButtons");  // a closed category has none
    RunFor(0.3f);
  }
}

}  // namespace
}  // namespace velorand::content
