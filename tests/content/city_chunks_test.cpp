// The city's wide meshes (streets with their markings, street-light poles, the boundary wall) come in
// pieces that the renderer culls one by one: a view down one street draws the pieces round it and
// none of those behind the camera.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/scenes/city_builder.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh_renderer.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

class CityChunksTest : public velorand::testing::WorldTest {};

TEST_F(CityChunksTest, PiecesOutOfViewAreCulledAndThoseInViewDrawn) {
  BuildCity(world);
  GameObject& eye = world.CreateObject("Main Camera");
  eye.tag = "MainCamera";
  auto& camera = eye.AddComponent<render::Camera>();
  camera.farClipPlane = 1000;
  // Up the main street northwards, from the city's middle.
  eye.transform().SetPosition({0, 1.6f, 0});
  Step();
  render::Frame frame;
  world.System<render::Graphics>().BuildFrame(frame);
  std::set<const render::Mesh*> drawn;
  for (const render::DrawItem& d : frame.passes.at(0).opaque)
    drawn.insert(d.mesh);
  EXPECT_EQ(world.Find("LaneMarkings"), nullptr) << "markings are painted into the street cells";
  for (const char* kind : {"Roads_", "StreetLightPoles_", "BoundaryWall_"}) {
    int pieces = 0, shown = 0;
    for (auto* r : world.FindObjectsOfType<render::MeshRenderer>()) {
      if (r->gameObject().name.rfind(kind, 0) != 0) continue;
      ++pieces;
      if (drawn.count(r->mesh.get())) ++shown;
    }
    SCOPED_TRACE(kind);
    EXPECT_GE(pieces, 4);
    EXPECT_GT(shown, 0) << "the pieces ahead are drawn";
    EXPECT_LT(shown, pieces) << "the pieces behind and beside are culled";
  }
}

}  // namespace
}  // namespace velorand::content
