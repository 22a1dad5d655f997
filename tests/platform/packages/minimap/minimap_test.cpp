/*
 * Builds render frames and inspects the pass that draws into the minimap's texture, checking what
 * it contains and where its camera looks. The fixture puts one sheet on the minimap layer, so that
 * pass starts with a single opaque item and each visible marker adds one. Changes to objects or
 * markers are followed by a Step before the frame is built again, so the map can take them in.
 */
#include <gtest/gtest.h>

#include "platform/packages/minimap/minimap.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "support/world_fixture.h"

namespace velorand::minimap {
namespace {

class MinimapTest : public testing::WorldTest {
 protected:
  MinimapTest() {
    GameObject& cam = world.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<render::Camera>();
    GameObject& sheet = world.CreateObject("Sheet");
    sheet.layer = kMinimapLayer;
    sheet.AddComponent<render::MeshRenderer>(render::meshes::Box({100, 0.1f, 100}),
                                             render::Material::Colored({}));
    player = &world.CreateObject("Player");
    map = &world.CreateObject("Minimap").AddComponent<Minimap>();
    // The map follows this transform; the step after it lets the map run once with its target
    // before a test begins.
    map->target = &player->transform();
    Step();
  }

  // The draw items of the pass that fills the minimap's texture, or null when there is none.
  const render::CameraPass* MapPass(render::Frame& frame) {
    // Fills the caller's frame anew. The pointer returned points into frame.passes, so it must not
    // be used after the frame is gone or has been built again.
    render::Graphics::Current().BuildFrame(frame);
    for (const auto& pass : frame.passes)
      if (pass.target == map->texture().get()) return &pass;
    return nullptr;
  }

  GameObject* player = nullptr;
  Minimap* map = nullptr;
};

TEST_F(MinimapTest, DrawsOnlyItsLayerIntoItsTextureAndFollowsAndTurnsWithTheTarget) {
  // A yaw of 90 degrees turns the player from +z to +x. At (40, -25) he is still over the sheet,
  // which reaches 50 m from the origin each way.
  player->transform().SetPositionAndRotation({40, 0, -25}, Quaternion::Euler(0, 90, 0));
  Step();
  render::Frame frame;
  const render::CameraPass* pass = MapPass(frame);
  ASSERT_NE(pass, nullptr);
  EXPECT_EQ(pass->opaque.size(), 1u);  // the sheet, not the player or anything else
  Transform& eye = map->mapCamera()->transform();
  EXPECT_NEAR(eye.position().x, 40, 1e-3f);
  EXPECT_NEAR(eye.position().z, -25, 1e-3f);
  // Both vectors have length 1, so a dot product of 1 means they point the same way: here,
  // straight down.
  EXPECT_NEAR(Vector3::Dot(eye.forward(), Vector3::Down()), 1, 1e-3f);
  // The player's heading (east) is the top of the picture.
  EXPECT_NEAR(Vector3::Dot(eye.up(), Vector3::Right()), 1, 1e-3f);
}

TEST_F(MinimapTest, MarkersAreDrawnOnTheMapOnlyAndCanBeHiddenAndShown) {
  GameObject& station = world.CreateObject("FuelStation");
  station.transform().SetPosition({10, 0, 10});
  MinimapMarker& marker = AddMarker(station, MarkerIcon::kFuelStation);
  Step();
  render::Frame frame;
  // Two items: the sheet and the marker's icon. The call also fills the frame that the loop below
  // goes through.
  EXPECT_EQ(MapPass(frame)->opaque.size(), 2u);
  // Passes without a target texture must not contain the icon. Items are matched by mesh address,
  // which works as long as nothing else drawn there shares the icon's mesh.
  for (const auto& pass : frame.passes)
    if (pass.target == nullptr) {
      for (const auto& item : pass.opaque)
        EXPECT_NE(item.mesh, marker.gameObject()
                                 .transform()
                                 .Find("MinimapIcon")
                                 ->gameObject()
                                 .GetComponent<render::MeshRenderer>()
                                 ->mesh.get());
    }
  marker.Hide();
  Step();
  EXPECT_FALSE(marker.visible());
  EXPECT_EQ(MapPass(frame)->opaque.size(), 1u);
  marker.Show();
  Step();
  EXPECT_EQ(MapPass(frame)->opaque.size(), 2u);
  // A marker on an object that is hidden is not drawn, and is drawn again with the object.
  station.SetActive(false);
  Step();
  EXPECT_EQ(MapPass(frame)->opaque.size(), 1u);
  // No call to Show is needed: the marker was left shown, and its icon returns with the object.
  station.SetActive(true);
  Step();
  EXPECT_EQ(MapPass(frame)->opaque.size(), 2u);
}

}  // namespace
}  // namespace velorand::minimap
