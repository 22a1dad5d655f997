/*
 * Checks what destroying an object or a component does and when. Destroy only takes effect at the
 * end of a frame: until then references and Find still reach the object, and afterwards they come
 * back empty. Its memory is given back later still, spread over the following frames or at
 * shutdown. The tests follow this through Ref handles, lookups by name, object counts and counters
 * raised by OnDestroy or lowered by a destructor.
 */
#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace velorand {
namespace {

// Counts OnDestroy calls in the test's own variable, which is still there to read once the
// component is gone. With no counter set it does nothing.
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
  // After the frame only these handles may be asked about the objects; the plain references above
  // then refer to things that are gone.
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
  // 0.9 s and 0.2 s add up to 1.1, just past the delay of 1 s.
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
  // The old handle stays empty although a live object has the same name again.
  EXPECT_FALSE(first);
  EXPECT_TRUE(Ref<GameObject>(second));
}

// Cars sharing their parts' names are destroyed in several orders: Find keeps answering with the
// first live, active object of a name in creation order, and a path only from a root.
TEST_F(DestroyTest, FindByNameFollowsDestroysOfObjectsSharingAName) {
  struct Case {
    const char* label;
    std::vector<int> destroyed;  // cars destroyed, in this order, each in its own frame
    int expected;                // the car whose "Wheel" Find answers with, -1 none
  };
  const Case cases[] = {
      {"none", {}, 0},
      {"the first", {0}, 1},
      {"a middle one", {1}, 0},
      {"the last", {3}, 0},
      {"all but the last", {2, 0, 1}, 3},
      {"all", {3, 1, 0, 2}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    World w;
    std::vector<GameObject*> cars, wheels;
    for (int i = 0; i < 4; ++i) {
      cars.push_back(&w.CreateObject("Car"));
      wheels.push_back(&w.CreateObject("Wheel", &cars.back()->transform()));
      w.CreateObject("Car(Clone)").SetActive(false);  // an inactive one is never found by name
    }
    for (int car : c.destroyed) {
      w.Destroy(*cars[car]);
      // A frame after each Destroy makes the cars go one at a time, so the order in the table
      // matters.
      w.Tick(1.0f / 60);
    }
    // Destroying 2, 0 and 1 leaves only car 3, so the wheel made with it is the one to be found.
    GameObject* expected = c.expected < 0 ? nullptr : wheels[c.expected];
    EXPECT_EQ(w.Find("Wheel"), expected);
    EXPECT_EQ(w.Find("Car/Wheel"), expected);
    EXPECT_EQ(w.Find("Car(Clone)"), nullptr);
    EXPECT_EQ(w.Find("Wheel/Car"), nullptr);
  }
}

TEST_F(DestroyTest, DestroyedObjectsAreFreedOverTheNextFramesAndAllAtShutdown) {
  struct Counted : Component {
    int* alive = nullptr;
    // The count drops in the destructor, not in OnDestroy, because this test is about when memory
    // is freed.
    ~Counted() override {
      if (alive) --*alive;
    }
  };
  // Declared before the world so that it outlives it: the destructors write to it while the world
  // goes down.
  int alive = 0;
  auto make = [&](World& w, int count) {
    GameObject& car = w.CreateObject("car");
    for (int i = 0; i < count; ++i) {
      w.CreateObject("part", &car.transform()).AddComponent<Counted>().alive = &alive;
      ++alive;
    }
    return &car;
  };
  World w;
  w.Destroy(*make(w, 1000));
  GameObject& kept = *make(w, 3);
  w.Tick(1.0f / 60);
  // The kept car and its three parts. The destroyed ones leave the count with the frame, even
  // though many are still in memory.
  EXPECT_EQ(w.objectCount(), 4u);
  EXPECT_GT(alive, 3) << "a thousand parts are not freed in one frame";
  // 60 ticks of 1/60 s make up the second in which all of them must be freed.
  for (int i = 0; i < 60; ++i)
    w.Tick(1.0f / 60);
  EXPECT_EQ(alive, 3) << "but within a second";
  EXPECT_EQ(w.Find("car"), &kept);
  w.Destroy(*make(w, 500));
  w.Tick(1.0f / 60);
  // Shutdown comes while many of these 500 parts may still be waiting to be freed, and must free
  // them and the three kept ones.
  w.Shutdown();
  EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace velorand
