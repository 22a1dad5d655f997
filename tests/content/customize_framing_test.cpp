#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/scenes/scene_registry.h"
#include "game/customization/category_framing.h"
#include "game/customization/tuning_camera.h"
#include "game/customization/tuning_handler.h"
#include "game/shell/data.h"
#include "platform/packages/car/car_camera.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "support/ui_clicks.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

using game::CategoryFraming;
using game::DATA;
using game::TuningCamera;

struct Place {
  const char* scene;
  int width, height;  // a 16:9 and a 19.5:9 phone screen
};

// The tuning panel opened in the city or in the garage, on a screen of the given shape.
class CustomizeFramingTest : public velorand::testing::WorldTest,
                             public ::testing::WithParamInterface<Place> {
 protected:
  CustomizeFramingTest() {
    DATA::SetBool("CAR_0", true);     // an owned car: the garage offers the customise button
    DATA::SetInt("CAR_0_Decals", 1);  // so the decal colour opens too
    RegisterScenes(world.scenes());
    world.System<render::Graphics>().SetScreenSize(GetParam().width, GetParam().height);
    world.System<ui::EventSystem>().readInput = false;
    world.scenes().LoadScene(GetParam().scene);
    Step(1, 0.0f);
    Step(2);
    RunFor(2.2f);  // the panel finds the car
    if (garage()) {
      Click("CustomizeVehicle");
      RunFor(1.5f);  // the camera reaches the orbit with the panel beside it
    } else {
      Click("StartTheGame");
      Click("OkIAgree");
    }
    tuning = world.FindObjectOfType<game::TuningHandler>();
    framer = world.FindObjectOfType<TuningCamera>();
  }
  bool garage() const { return std::string(GetParam().scene) == "Garage"; }
  void Click(const std::string& name) {
    ASSERT_TRUE(velorand::testing::ClickObject(world, name)) << name;
    Step();
  }
  Transform& camera() { return framer->transform(); }
  // Where an interface object stands on screen, in pixels.
  static velorand::Rect ScreenRect(GameObject* object) {
    if (!object) return {};
    return object->GetComponent<ui::RectTransform>()->screenRect();
  }
  // The left edge of the panel, in pixels.
  float PanelLeft() { return tuning->CustomizePanel->GetComponent<ui::RectTransform>()->screenRect().x; }

  prefs::PreferenceStore store;
  Ref<game::TuningHandler> tuning;
  Ref<TuningCamera> framer;
};

TEST_P(CustomizeFramingTest, EachCategoryFramesItsPartBesideThePanelAndTheCameraGoesBackOnClosing) {
  ASSERT_TRUE(tuning);
  ASSERT_TRUE(framer);
  render::Camera& cam = *framer->Camera;
  Vector3 homePosition = camera().position();  // the chase camera's place on the road
  if (!garage()) Click("CustomizeButton");
  RunFor(0.6f);
  // The list has the whole car beside the panel on the road; in the garage the orbit keeps the
  // camera there, for the player to turn the car by hand.
  EXPECT_EQ(framer->holding(), !garage());
  if (!garage()) {
    EXPECT_EQ(framer->framing(), &game::ListFraming());
  }
  // Leaves room for the car at either shape of screen, and no more than half the width.
  const float screenWidth = cam.pixelRect().width, screenHeight = cam.pixelRect().height;
  EXPECT_GT(PanelLeft(), screenWidth * 0.5f);
  EXPECT_LT(PanelLeft(), screenWidth * 0.75f);

  // The list fits between the panel's top row of buttons and the bottom of the screen.
  const float buttonsBottom = ScreenRect(world.Find("CloseCustomizeButton")).y;
  for (const game::TuningHandler::Category& c : tuning->Categories()) {
    const velorand::Rect cell = ScreenRect(&(*c.button)->gameObject());
    EXPECT_LE(cell.y + cell.height, buttonsBottom) << c.name << " under the top row";
    EXPECT_GE(cell.y, 0) << c.name << " below the screen";
  }

  const render::Environment day = render::Graphics::Current().environment();
  int framed = 0;
  for (const game::TuningHandler::Category& c : tuning->Categories()) {
    const std::string name = c.name;
    SCOPED_TRACE(name);
    if (!(*c.button)->interactable()) continue;  // shut for this model
    const CategoryFraming& wanted = game::FramingOf(name);
    ASSERT_STREQ(wanted.category, c.name) << "every category has its own row";
    game::Customizeation_V3& car = *tuning->Applier();
    auto beam = [&] { return car.HeadLight1->material->GetFloat(render::Material::kIntenceVal); };
    const float dayBeam = beam();
    Click("Category" + name);
    // On the way there the camera goes round the car, never through it; only the cabin's views go
    // inside, and through the windscreen.
    const render::Bounds box = game::CarBoxOf(car);
    bool throughTheCar = false;
    for (int frame = 0; frame < 36; ++frame) {
      Step();
      const Vector3 p = car.transform().InverseTransformPoint(camera().position()) - box.center;
      const bool inside =
          std::fabs(p.x) < box.extents.x && std::fabs(p.y) < box.extents.y && std::fabs(p.z) < box.extents.z;
      if (inside && !wanted.inside) throughTheCar = true;
    }
    EXPECT_FALSE(throughTheCar);
    ASSERT_TRUE(framer->arrived());
    EXPECT_EQ(framer->framing(), &wanted);
    const game::CameraPose pose = framer->FramedPose();
    EXPECT_LT(Vector3::Distance(camera().position(), pose.position), 0.01f);
    EXPECT_GT(std::fabs(Quaternion::Dot(camera().rotation(), pose.rotation)), 0.9999f);
    EXPECT_NEAR(cam.fieldOfView, pose.fieldOfView, 0.01f);

    // The part, as it stands on the car, inside the screen and left of the panel.
    const render::Bounds part =
        wanted.part == game::FramedPart::kWholeCar || wanted.part == game::FramedPart::kUnderglow
            ? box.Transformed(car.transform().localToWorldMatrix())
            : game::PartBoundsOf(car, wanted.part);
    const velorand::Rect title = ScreenRect(&(*c.panel)->transform().Find("Title")->gameObject());
    EXPECT_LE(title.y + title.height, buttonsBottom) << "the category's title under the top row";
    const float panelLeft = PanelLeft();
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 p{corner & 1 ? part.max().x : part.min().x, corner & 2 ? part.max().y : part.min().y,
                      corner & 4 ? part.max().z : part.min().z};
      const Vector3 s = cam.WorldToScreenPoint(p);
      EXPECT_GT(s.z, cam.nearClipPlane) << "corner " << corner;
      EXPECT_GT(s.x, 0) << "corner " << corner;
      EXPECT_LT(s.x, panelLeft) << "corner " << corner << " under the panel";
      EXPECT_GT(s.y, screenHeight * framer->BottomStrip) << "corner " << corner << " under the gauges";
      EXPECT_LT(s.y, screenHeight) << "corner " << corner;
    }
    EXPECT_EQ(framer->darkened(), wanted.darkened);
    if (wanted.darkened) {
      EXPECT_LT(render::Graphics::Current().environment().ambientSky.r, day.ambientSky.r);
      EXPECT_GT(beam(), dayBeam) << "the beams show against the dark";
    }
    if (wanted.lightsOn && car.NeonLight && name == "NeonLight") {
      EXPECT_TRUE(car.NeonLight->gameObject().activeInHierarchy());
    }
    ++framed;

    RunFor(0.12f);  // an interior category shows its back button after a moment
    Click("BackToButtons");
    RunFor(0.6f);
    if (garage()) {
      EXPECT_FALSE(framer->holding());
      EXPECT_TRUE(framer->Looks[0]->enabled()) << "the orbit has the camera again";
    } else {
      EXPECT_EQ(framer->framing(), &game::ListFraming());
    }
    EXPECT_FALSE(framer->darkened());
    const render::Environment after = render::Graphics::Current().environment();
    EXPECT_EQ(after.ambientSky, day.ambientSky) << "the scene's light comes back exactly";
    EXPECT_EQ(after.skyZenith, day.skyZenith);
    EXPECT_EQ(after.sunIntensity, day.sunIntensity);
    EXPECT_EQ(beam(), dayBeam);
    RunFor(0.15f);  // the list's buttons come back after an interior category
  }
  EXPECT_GE(framed, 24);

  // Escape from inside a category steps back to the list, then out of the panel; the camera goes
  // back to the view it took and the scene's own look has it again.
  if (garage()) homePosition = camera().position();  // where the orbit stands
  Click("CategoryRing");
  RunFor(0.3f);
  tuning->StepBack();
  Step();
  tuning->StepBack();
  EXPECT_FALSE(tuning->CustomizePanel->activeSelf());
  for (int frame = 0; frame < 40 && framer->holding(); ++frame)
    Step();
  EXPECT_FALSE(framer->holding());
  EXPECT_LT(Vector3::Distance(camera().position(), homePosition), 0.02f);
  for (const Ref<Component>& look : framer->Looks)
    if (look && dynamic_cast<car::CarCamera*>(look.get())) {
      EXPECT_TRUE(look->enabled());
    }
  if (garage()) {
    Step();
    EXPECT_TRUE(framer->Looks[0]->enabled()) << "the orbit has the camera again";
  }
}

TEST_P(CustomizeFramingTest, AnArrivedViewFollowsTheNextPartWithoutAJump) {
  if (!garage()) Click("CustomizeButton");
  RunFor(0.6f);
  Click("CategoryRoof");
  RunFor(0.6f);
  ASSERT_TRUE(framer->arrived());
  float largestStep = 0, largestChange = 0;
  for (int variant = 0; variant < 4; ++variant) {
    const Vector3 before = framer->FramedPose().position, standing = camera().position();
    Click("RoofNext");  // another roof item: the framing moves to fit it
    largestChange = std::max(largestChange, Vector3::Distance(before, framer->FramedPose().position));
    largestStep = std::max(largestStep, Vector3::Distance(standing, camera().position()));
    for (int frame = 0; frame < 60; ++frame) {
      const Vector3 was = camera().position();
      Step();
      largestStep = std::max(largestStep, Vector3::Distance(was, camera().position()));
    }
    EXPECT_LT(Vector3::Distance(camera().position(), framer->FramedPose().position), 0.01f);
  }
  EXPECT_GT(largestChange, 0.1f) << "the roof items differ enough to move the view";
  EXPECT_LT(largestStep, largestChange * 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CustomizeFramingTest,
                         ::testing::Values(Place{"City_v2", 1920, 1080}, Place{"City_v2", 2340, 1080},
                                           Place{"Garage", 1920, 1080}, Place{"Garage", 2340, 1080}),
                         [](const ::testing::TestParamInfo<Place>& place) {
                           return std::string(place.param.scene == std::string("Garage") ? "Garage"
                                                                                         : "City") +
                                  std::to_string(place.param.width);
                         });

}  // namespace
}  // namespace velorand::content
