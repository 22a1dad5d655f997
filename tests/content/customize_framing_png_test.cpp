// The view each tuning category gives of the car, in the city and in the garage, photographed a frame
// after the camera reached it when VELORAND_FRAMING_SHOTS names a folder (under a display), for
// looking at the framings by eye; VELORAND_FRAMING_WIDTH sets the window's width (720 high):
//   VELORAND_FRAMING_SHOTS=/tmp/framing build/velorand_tests --gtest_filter=CustomizeFramingPng*
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/desktop_window.h"
#include "content/scenes/scene_registry.h"
#include "game/customization/tuning_camera.h"
#include "game/customization/tuning_handler.h"
#include "game/shell/data.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/event_system.h"
#include "support/ui_clicks.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

class CustomizeFramingPngTest : public testing::WorldTest {};

TEST_F(CustomizeFramingPngTest, WritesAShotOfEveryCategorysViewWhenAsked) {
  const char* folder = std::getenv("VELORAND_FRAMING_SHOTS");
  if (!folder || !std::getenv("DISPLAY"))
    GTEST_SKIP() << "set VELORAND_FRAMING_SHOTS to a folder, with a display";
  const char* widthText = std::getenv("VELORAND_FRAMING_WIDTH");
  const int width = widthText ? std::atoi(widthText) : 1280;
  std::filesystem::create_directories(folder);
  prefs::PreferenceStore store;
  game::DATA::SetBool("CAR_0", true);  // an owned car: the garage offers the customise button
  game::DATA::SetInt("CAR_0_Decals", 1);
  RegisterScenes(world.scenes());
  auto window = std::make_unique<app::DesktopWindow>(world);
  std::string error;
  ASSERT_TRUE(window->Open(width, 720, error, false)) << error;
  app::DesktopWindow& w = world.InstallSystem<app::DesktopWindow>(std::move(window));
  world.System<ui::EventSystem>().readInput = false;
  for (const char* scene : {"City_v2", "Garage"}) {
    const std::string prefix =
        std::string(folder) + "/" + (scene == std::string("Garage") ? "garage" : "city") + "_";
    world.scenes().LoadScene(scene);
    Step(1, 0.0f);
    Step(2);
    RunFor(2.2f);
    if (scene == std::string("Garage")) {
      ASSERT_TRUE(testing::ClickObject(world, "CustomizeVehicle"));
    } else {
      testing::ClickObject(world, "StartTheGame");
      Step();
      testing::ClickObject(world, "OkIAgree");
      Step();
      ASSERT_TRUE(testing::ClickObject(world, "CustomizeButton"));
    }
    RunFor(1.0f);
    auto* tuning = world.FindObjectOfType<game::TuningHandler>();
    auto* framer = world.FindObjectOfType<game::TuningCamera>();
    ASSERT_NE(tuning, nullptr);
    ASSERT_NE(framer, nullptr);
    auto save = [&](const std::string& name) {
      std::string saveError;
      EXPECT_TRUE(w.SaveScreenshot(prefix + name + ".png", saveError)) << saveError;
    };
    save("List");
    int index = 0;
    for (const game::TuningHandler::Category& c : tuning->Categories()) {
      const std::string name = c.name;
      ++index;
      if (!testing::ClickObject(world, "Category" + name)) continue;  // shut for this model
      Step();                                                         // the move starts
      for (int frame = 0; frame < 60 && !framer->arrived(); ++frame)
        Step();
      Step();  // one frame after the framing is reached
      save((index < 10 ? "0" : "") + std::to_string(index) + "_" + name);
      RunFor(0.12f);
      if (world.Find("BackToButtons")) testing::ClickObject(world, "BackToButtons");
      RunFor(0.7f);
    }
  }
}

}  // namespace
}  // namespace velorand::content
