// Drawing less each frame: a rigid batch merges a moving object's still parts, the sun's shadow
// map keeps what never moves from frame to frame, and slow frames draw the scene smaller. Headless:
// the null backend counts the draws; under a display, the GL backend counts its GPU buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "app/desktop_window.h"
#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/frame.h"
#include "platform/render/graphics.h"
#include "platform/render/light.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/rigid_batch.h"
#include "support/world_fixture.h"

namespace velorand::render {
namespace {

class BatchingTest : public testing::WorldTest {
 protected:
  void SetUp() override {
    GameObject& o = world.CreateObject("Main Camera");
    o.tag = "MainCamera";
    o.AddComponent<Camera>().farClipPlane = 500;
    camera = &o;
  }
  MeshRenderer& AddBox(Vector3 at, MaterialPtr material, Transform* parent) {
    GameObject& o = world.CreateObject("Part", parent);
    o.transform().SetLocalPosition(at);
    return o.AddComponent<MeshRenderer>(box, std::move(material));
  }
  Graphics& graphics() { return world.System<Graphics>(); }
  // A sun that casts shadows.
  void AddSun() {
    GameObject& sun = world.CreateObject("Sun");
    sun.transform().SetEulerAngles({50, 30, 0});
    auto& light = sun.AddComponent<Light>();
    light.type = LightType::kDirectional;
    light.shadows = true;
  }
  const FrameStats& Draw() {
    Step();
    return graphics().lastFrameStats();
  }
  GameObject* camera = nullptr;
  MeshPtr box = meshes::Box({1, 1, 1});
};

// A car's worth of parts: six painted in three colours of one kind of material, two of glass.
struct Car {
  GameObject* root;
  RigidBatch* batch;
  std::vector<MeshRenderer*> parts;
};

TEST_F(BatchingTest, RigidBatchDrawsStillPartsAsOneMeshPerKindOfMaterial) {
  graphics().SetQualityLevel(0);  // no shadow pass in the count
  GameObject& root = world.CreateObject("Car");
  root.transform().SetPosition({0, 0, 20});
  auto glass = Material::Colored({0.2f, 0.3f, 0.4f, 0.5f}, "Transparent/Diffuse");
  const Color paints[3] = {Color::Red(), Color::Green(), Color::Blue()};
  std::vector<MeshRenderer*> parts;
  for (int i = 0; i < 6; ++i)
    parts.push_back(&AddBox({i * 1.1f - 3, 0, 0}, Material::Colored(paints[i % 3]), &root.transform()));
  for (int i = 0; i < 2; ++i)
    parts.push_back(&AddBox({i * 1.1f, 1, 0}, glass, &root.transform()));
  const FrameStats before = Draw();  // eight parts and the sky

  auto& batch = root.AddComponent<RigidBatch>();
  const FrameStats merged = Draw();
  EXPECT_EQ(merged.drawCalls, before.drawCalls - 6);
  EXPECT_EQ(merged.triangles, before.triangles);
  EXPECT_EQ(batch.batchedRenderers(), 8);
  // The colours went into the vertices of the painted mesh.
  Frame frame;
  graphics().BuildFrame(frame);
  ASSERT_EQ(frame.passes.size(), 1u);
  ASSERT_EQ(frame.passes[0].opaque.size(), 1u);
  const Mesh& paint = *frame.passes[0].opaque[0].mesh;
  for (Color c : paints)
    EXPECT_NE(std::find(paint.colors.begin(), paint.colors.end(), c), paint.colors.end());
  EXPECT_EQ(frame.passes[0].opaque[0].material->color(), Color::White());

  // Driving the car along moves the merged meshes with it and makes nothing again.
  for (int i = 0; i < 5; ++i) {
    root.transform().SetPosition({0, 0, 20.0f + i});
    graphics().BuildFrame(frame);
    EXPECT_EQ(frame.passes[0].opaque[0].mesh, &paint);
    EXPECT_FLOAT_EQ(frame.passes[0].opaque[0].model.MultiplyPoint({}).z, 20.0f + i);
  }

  // A part hidden leaves the merged mesh; one shown again comes back.
  parts[0]->gameObject().SetActive(false);
  EXPECT_EQ(Draw().triangles, before.triangles - static_cast<long>(box->triangleCount()));
  for (int i = 0; i < 70; ++i)
    Draw();  // long after: showing it again is a single change, not blinking
  parts[0]->gameObject().SetActive(true);
  EXPECT_EQ(Draw().triangles, before.triangles);
  EXPECT_EQ(Draw().drawCalls, merged.drawCalls);
}

// A car dressed with many parts shown for a moment, then most of them hidden: its merged mesh keeps
// the room of what it holds, not of the most it ever held.
TEST_F(BatchingTest, AMergedMeshGivesBackTheRoomOfPartsHidden) {
  graphics().SetQualityLevel(0);
  GameObject& root = world.CreateObject("Car");
  root.transform().SetPosition({0, 0, 20});
  auto paint = Material::Colored(Color::Red());
  std::vector<MeshRenderer*> parts;
  for (int i = 0; i < 40; ++i)
    parts.push_back(&AddBox({(i % 8) * 1.1f - 4, (i / 8) * 1.1f, 0}, paint, &root.transform()));
  root.AddComponent<RigidBatch>();
  Draw();
  for (size_t i = 4; i < parts.size(); ++i)
    parts[i]->gameObject().SetActive(false);
  Draw();
  Frame frame;
  graphics().BuildFrame(frame);
  ASSERT_EQ(frame.passes[0].opaque.size(), 1u);
  const Mesh& merged = *frame.passes[0].opaque[0].mesh;
  EXPECT_EQ(merged.vertexCount(), 4 * box->vertexCount());
  EXPECT_LE(merged.positions.capacity(), 2 * merged.positions.size() + 64);
  EXPECT_LE(merged.indices.capacity(), 2 * merged.indices.size() + 64);
}

TEST_F(BatchingTest, APartThatKeepsChangingIsDrawnOnItsOwn) {
  graphics().SetQualityLevel(0);
  GameObject& root = world.CreateObject("Car");
  root.transform().SetPosition({0, 0, 20});
  auto paint = Material::Colored(Color::Red());
  auto& batch = root.AddComponent<RigidBatch>();
  std::vector<MeshRenderer*> parts;
  for (int i = 0; i < 4; ++i)
    parts.push_back(&AddBox({i * 1.1f, 0, 0}, paint, &root.transform()));
  const int merged = Draw().drawCalls;

  struct Case {
    const char* name;
    std::function<void(MeshRenderer&, int frame)> change;
  };
  auto blinkMaterial = Material::Colored(Color::Yellow());
  const Case cases[] = {
      {"spins",
       [](MeshRenderer& r, int f) {
         r.transform().SetLocalEulerAngles({0, f * 10.0f, 0});
       }},
      {"blinks", [](MeshRenderer& r, int f) { r.gameObject().SetActive(f % 2 == 0); }},
      {"swaps material", [&](MeshRenderer& r, int f) { r.SetMaterial(f % 2 ? blinkMaterial : paint); }},
  };
  int loose = 0;
  for (const Case& c : cases) {
    MeshRenderer& part = *parts[loose];
    for (int f = 1; f <= 6; ++f) {
      c.change(part, f);
      Draw();
    }
    part.gameObject().SetActive(true);
    ++loose;
    EXPECT_EQ(batch.batchedRenderers(), 4 - loose) << c.name;
    EXPECT_EQ(Draw().drawCalls, merged + loose) << c.name << ": the rest stays merged";
  }
  // Moved once, long after the last change, a part stays in the batch at its new place.
  for (int i = 0; i < 70; ++i)
    Draw();
  parts[3]->transform().SetLocalPosition({0, 5, 0});
  Draw();
  EXPECT_EQ(batch.batchedRenderers(), 1);
  Frame frame;
  graphics().BuildFrame(frame);
  bool found = false;
  for (const DrawItem& d : frame.passes[0].opaque)
    if (d.mesh->vertexCount() == box->vertexCount() && d.mesh->name == "Batched Mesh") {
      found = true;
      EXPECT_NEAR(d.mesh->bounds().center.y, 5, 1e-4f);
    }
  EXPECT_TRUE(found);
}

// A walking figure: parts hung on bones that move every frame stay in one merged mesh, which follows
// them, whatever they do.
TEST_F(BatchingTest, ABatchThatFollowsItsPartsKeepsThemMergedAsTheyMove) {
  graphics().SetQualityLevel(0);
  GameObject& root = world.CreateObject("Figure");
  root.transform().SetPosition({0, 0, 20});
  auto skin = Material::Colored(Color::Red());
  auto shirt = Material::Colored(Color::Yellow());
  auto& batch = root.AddComponent<RigidBatch>();
  batch.followsParts = true;
  // A chain of bones, each with a part: the last one moves with every bone above it.
  std::vector<MeshRenderer*> parts;
  Transform* bone = &root.transform();
  for (int i = 0; i < 4; ++i) {
    GameObject& b = world.CreateObject("Bone", bone);
    b.transform().SetLocalPosition({0, 1, 0});
    bone = &b.transform();
    parts.push_back(&AddBox({}, skin, bone));
  }
  const FrameStats still = Draw();
  ASSERT_EQ(batch.batchedRenderers(), 4);

  struct Case {
    const char* name;
    std::function<void(int frame)> change;
    float topY;  // where the last part's centre ends, in the figure's space
  };
  Transform& hips = *parts[0]->transform().parent();
  const Case cases[] = {
      {"the bones swing",
       [&](int f) {
         hips.SetLocalPosition({0, 1.0f + 0.1f * f, 0});
       },
       4.6f},
      {"a part blinks", [&](int f) { parts[1]->gameObject().SetActive(f % 2 == 0); }, 4.6f},
      {"a part changes clothes", [&](int f) { parts[2]->SetMaterial(f % 2 ? shirt : skin); }, 4.6f},
  };
  for (const Case& c : cases) {
    for (int f = 1; f <= 6; ++f) {
      c.change(f);
      const FrameStats& s = Draw();
      EXPECT_EQ(s.drawCalls, still.drawCalls) << c.name << " frame " << f;
      const auto shown = std::count_if(parts.begin(), parts.end(),
                                       [](MeshRenderer* p) { return p->gameObject().activeSelf(); });
      EXPECT_EQ(batch.batchedRenderers(), shown) << c.name << " frame " << f;
    }
    Frame frame;
    graphics().BuildFrame(frame);
    ASSERT_EQ(frame.passes[0].opaque.size(), 1u) << c.name;
    const Mesh& merged = *frame.passes[0].opaque[0].mesh;
    EXPECT_EQ(merged.vertexCount(), 4 * box->vertexCount()) << c.name;
    // The merged box spans the four parts where the bones hold them now.
    EXPECT_NEAR(merged.bounds().max().y, c.topY + 0.5f, 1e-4f) << c.name;
  }
}

TEST_F(BatchingTest, ShadowMapRedrawsWhatNeverMovesOnlyWhenItsAreaMoves) {
  graphics().SetQualityLevel(3);
  AddSun();
  auto grey = Material::Colored(Color::Gray());
  MeshRenderer& bin = AddBox({3, 0, 8}, grey, nullptr);  // comes and goes
  GameObject& town = world.CreateObject("Town");
  for (int i = 0; i < 4; ++i)
    AddBox({i * 4.0f - 8, 0, 15}, grey, &town.transform()).isStatic = true;
  MeshRenderer& car = AddBox({0, 0, 10}, grey, nullptr);
  AddBox({8, 0, 15}, grey, &town.transform()).isStatic = true;
  Step();

  Frame frame;
  graphics().BuildFrame(frame);
  ASSERT_GT(frame.shadow.mapSize, 0);
  EXPECT_EQ(frame.shadow.staticCasters.size(), 5u);
  EXPECT_EQ(frame.shadow.casters.size(), 2u);
  const uint64_t key = frame.shadow.staticKey;
  // A renderer going away reorders the others; what never moves is the same.
  bin.gameObject().SetActive(false);
  graphics().BuildFrame(frame);
  EXPECT_EQ(frame.shadow.staticKey, key);
  // The car driving and the camera edging forward keep the static layer.
  for (int i = 1; i <= 3; ++i) {
    car.transform().SetPosition({0, 0, 10.0f + i});
    camera->transform().SetPosition({0, 0, i * 0.5f});
    graphics().BuildFrame(frame);
    EXPECT_EQ(frame.shadow.staticKey, key) << "step " << i;
  }
  // The camera going down the street, or a static caster going, makes it again.
  camera->transform().SetPosition({0, 0, 40});
  graphics().BuildFrame(frame);
  EXPECT_NE(frame.shadow.staticKey, key);
  const uint64_t farKey = frame.shadow.staticKey;
  camera->transform().SetPosition({0, 0, 0});
  graphics().BuildFrame(frame);
  EXPECT_EQ(frame.shadow.staticKey, key);
  town.transform().GetChild(0)->gameObject().SetActive(false);
  graphics().BuildFrame(frame);
  EXPECT_NE(frame.shadow.staticKey, key);
  EXPECT_NE(frame.shadow.staticKey, farKey);
  EXPECT_EQ(frame.shadow.staticCasters.size(), 4u);
}

// A caster that may move but stands still (a parked car) joins the static layer after half a second
// and leaves it as soon as it moves, or its mesh changes.
TEST_F(BatchingTest, ACasterStandingStillJoinsTheStaticShadowLayerUntilItMoves) {
  graphics().SetQualityLevel(3);
  AddSun();
  auto grey = Material::Colored(Color::Gray());
  AddBox({-4, 0, 15}, grey, nullptr).isStatic = true;
  MeshRenderer& car = AddBox({0, 0, 10}, grey, nullptr);
  Frame frame;
  auto build = [&](int frames) {
    for (int i = 0; i < frames; ++i)
      graphics().BuildFrame(frame);
  };
  build(1);
  const uint64_t alone = frame.shadow.staticKey;
  EXPECT_EQ(frame.shadow.casters.size(), 1u);
  build(28);
  EXPECT_EQ(frame.shadow.casters.size(), 1u) << "not yet still for long";
  EXPECT_EQ(frame.shadow.staticKey, alone);
  build(2);
  EXPECT_TRUE(frame.shadow.casters.empty());
  EXPECT_EQ(frame.shadow.staticCasters.size(), 2u);
  const uint64_t parked = frame.shadow.staticKey;
  EXPECT_NE(parked, alone) << "the layer is drawn again with the car in it";
  build(5);
  EXPECT_EQ(frame.shadow.staticKey, parked);
  car.transform().SetPosition({0, 0, 10.01f});
  build(1);
  EXPECT_EQ(frame.shadow.casters.size(), 1u) << "moving again";
  EXPECT_EQ(frame.shadow.staticKey, alone);
  build(40);
  EXPECT_TRUE(frame.shadow.casters.empty());
  car.mesh->Finish();
  build(1);
  EXPECT_EQ(frame.shadow.casters.size(), 1u) << "its mesh changed (a dent)";
}

TEST_F(BatchingTest, SlowFramesDrawTheSceneSmallerAsFarAsTheQualityAllows) {
  Graphics& g = graphics();
  g.SetQualityLevel(3);
  const float floor = QualityLevelInfo(3).minRenderScale;
  ASSERT_LT(floor, 1);
  auto run = [&](double frameSeconds, double forSeconds) {
    for (double t = 0; t < forSeconds; t += frameSeconds)
      g.AdaptResolution(frameSeconds);
  };
  run(1.0 / 60, 2);
  EXPECT_EQ(g.effectiveRenderScale(), 1) << "quick frames keep the full resolution";
  run(1.0 / 20, 1);
  EXPECT_LT(g.effectiveRenderScale(), 1);
  EXPECT_GT(g.effectiveRenderScale(), floor) << "it steps down, not all at once";
  run(1.0 / 10, 10);
  EXPECT_FLOAT_EQ(g.effectiveRenderScale(), floor) << "never below the level's floor";
  run(1.0, 5);  // a load's long frames count for nothing
  EXPECT_FLOAT_EQ(g.effectiveRenderScale(), floor);
  run(1.0 / 32, 5);
  EXPECT_FLOAT_EQ(g.effectiveRenderScale(), floor) << "just under 30 a second holds where it is";
  run(1.0 / 60, 10);
  EXPECT_EQ(g.effectiveRenderScale(), 1) << "room to spare brings it back";
  g.SetQualityLevel(5);
  run(1.0 / 10, 5);
  EXPECT_EQ(g.effectiveRenderScale(), 1) << "the top levels always draw at full resolution";
}

// A car's parts are hidden and shown again now and then, and one of its colours changes: its batch
// fills the merged meshes it already has, in the GPU buffers they already have, and the picture
// follows the change.
TEST_F(BatchingTest, ABatchMadeAgainKeepsItsMeshesAndTheirGpuBuffers) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (scripts/test starts one)";
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();  // the software GL driver keeps memory until the process ends
#endif
  auto window = std::make_unique<app::DesktopWindow>(world);
  std::string error;
  ASSERT_TRUE(window->Open(320, 240, error, false)) << error;
  world.InstallSystem<app::DesktopWindow>(std::move(window));
  graphics().SetQualityLevel(0);  // no shadow pass, no adaptive resolution to wait for
  GameObject& car = world.CreateObject("Car");
  car.transform().SetPosition({0, 0, 8});
  auto paint = Material::Colored(Color::Red(), "Unlit");
  auto glass = Material::Colored({0.2f, 0.3f, 0.4f, 0.5f}, "Transparent/Diffuse");
  std::vector<MeshRenderer*> parts;
  for (int i = 0; i < 4; ++i)
    parts.push_back(&AddBox({i * 1.1f - 1.65f, 0, 0}, paint, &car.transform()));
  AddBox({0, 1.1f, 0}, glass, &car.transform());
  auto& batch = car.AddComponent<RigidBatch>();
  const FrameStats first = Draw();
  ASSERT_EQ(batch.batchDraws(), 2);
  const long made = first.gpuMeshesMade;
  auto settle = [&] {  // changes this far apart are single changes, not a part that keeps changing
    for (int i = 0; i < 62; ++i)
      Draw();
  };

  for (int change = 0; change < 20; ++change) {
    settle();
    MeshRenderer& part = *parts[change % 2];  // two stay, so the painted mesh is always wanted
    part.gameObject().SetActive(!part.gameObject().activeSelf());
    const FrameStats& stats = Draw();
    ASSERT_EQ(stats.gpuMeshesMade, made) << "change " << change;
    const int hidden = static_cast<int>(std::count_if(
        parts.begin(), parts.end(), [](MeshRenderer* p) { return !p->gameObject().activeSelf(); }));
    ASSERT_EQ(stats.triangles, first.triangles - hidden * static_cast<long>(box->triangleCount()))
        << "change " << change;
  }
  EXPECT_EQ(batch.batchedRenderers(), 5) << "shown again now and then is not changing all the time";

  // A new colour goes into the same buffers and shows.
  settle();
  paint->SetColor(Color::Green());
  Draw();
  Image shot;
  ASSERT_TRUE(graphics().CaptureFrame(shot));
  const Color middle = shot.Pixel(174, 120);  // the third box
  EXPECT_GT(middle.g, 0.8f) << middle.ToHtml();
  EXPECT_LT(middle.r, 0.2f) << middle.ToHtml();
  EXPECT_EQ(graphics().lastFrameStats().gpuMeshesMade, made);
}

}  // namespace
}  // namespace velorand::render
