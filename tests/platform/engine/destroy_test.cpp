#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace velorand {
namespace {

struct Part : Component {
  int* destroyedCount = nullptr;
  void OnDestroy() override {
    if (destroyedCount) ++*destroyedCount;
  }
};

class DestroyTest : public testing::WorldTest {};

TEST_F(DestroyTest, ReferencesReadEmptyOnlyAfterTheFrameEnds) {
  GameObject& car = world.CreateObject("car");
  GameObject& wheel = world.CreateObject("wheel", &car.transform());
  int destroyed = 0;
  Part& part = wheel.AddComponent<Part>();
  part.destroyedCount = &destroyed;
  Ref<GameObject> carRef = &car;
  Ref<Part> partRef = &part;
  Ref<Transform> wheelTransform = &wheel.transform();

  world.Destroy(car);
  EXPECT_TRUE(carRef) << "still there for the rest of the frame";
  EXPECT_EQ(world.Find("wheel"), &wheel);
  Step();
  EXPECT_FALSE(carRef);
  EXPECT_FALSE(partRef) << "children and their components go with their parent";
  EXPECT_FALSE(wheelTransform);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(world.objectCount(), 0u);
  EXPECT_EQ(world.Find("wheel"), nullptr);
}

TEST_F(DestroyTest, DelayedDestroyWaitsForGameTime) {
  Ref<GameObject> smoke = &world.CreateObject("smoke");
  world.Destroy(*smoke, 1.0f);
  RunFor(0.9f);
  EXPECT_TRUE(smoke);
  RunFor(0.2f);
  EXPECT_FALSE(smoke);
}

TEST_F(DestroyTest, DestroyingOneComponentKeepsTheObject) {
  GameObject& object = world.CreateObject("object");
  Ref<Part> part = &object.AddComponent<Part>();
  world.Destroy(*part);
  Step();
  EXPECT_FALSE(part);
  EXPECT_EQ(object.GetComponent<Part>(), nullptr);
  EXPECT_EQ(world.objectCount(), 1u);
}

TEST_F(DestroyTest, ReferenceToARecreatedObjectIsNotTheOldOne) {
  Ref<GameObject> first = &world.CreateObject("car");
  world.Destroy(*first);
  Step();
  GameObject& second = world.CreateObject("car");
  EXPECT_FALSE(first);
  EXPECT_TRUE(Ref<GameObject>(second));
}

}  // namespace
}  // namespace velorand
