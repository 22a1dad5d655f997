/*
 * Checks how a world drives its objects and components: the order of callbacks, the spread of
 * activation, the handling of exceptions, template clones and lookups. The tests create objects
 * directly or through a registered scene, advance frames with Step, then compare what the
 * components recorded. Scene loads and destruction take effect at the end of a frame, so a Step
 * has to come before their results are checked.
 */
#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace velorand {
namespace {

using Journal = std::vector<std::string>;

// Writes every callback it gets into a shared journal as "<object>:<callback>".
class Recorder : public Component {
 public:
  explicit Recorder(Journal& journal) : journal_(journal) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { journal_.push_back(gameObject().name + ":" + what); }
  // Not owned. The journal must outlive the recorder, since shutting down the world can still
  // bring OnDisable and OnDestroy entries.
  Journal& journal_;
};

class LifecycleTest : public testing::WorldTest {
 protected:
  ~LifecycleTest() override { world.Shutdown(); }  // the recorders write into the journal until then
  // As a member of the derived fixture it is destroyed before the base class part, so the shutdown
  // has to happen in this class's destructor body.
  Journal journal;
};

// The cases form one running story: each act starts from the world the earlier ones left behind,
// so moving or removing one changes what later ones must expect. For example, b is absent from the
// last case because the case before it disabled its component.
TEST_F(LifecycleTest, CallbackOrderForSceneObjectsAndObjectsCreatedDuringPlay) {
  GameObject* hidden = nullptr;
  world.scenes().RegisterScene("S", [&](World& w) {
    auto& a = w.CreateObject("a");
    a.AddComponent<Recorder>(journal);
    hidden = &w.CreateObject("hidden");
    hidden->AddComponent<Recorder>(journal);
    // Switched off while the scene is still being built, so it misses the Awake and OnEnable that
    // a gets. Both arrive in the later case that shows it.
    hidden->SetActive(false);
  });
  // This only requests the load. The builder runs inside the first case's Step, so hidden is null
  // until then and the cases must capture it by reference.
  world.scenes().LoadScene("S");
  struct Case {
    const char* when;
    std::function<void()> act;
    Journal expected;
  };
  // Each list is an exact order across objects. A pending Start precedes the updates of older
  // objects too, Update reaches a and b before either gets LateUpdate, and the physics step
  // follows both.
  std::vector<Case> cases = {
      {"scene load (built during the frame's end)", [&] { Step(1, 0.0f); }, {"a:Awake", "a:OnEnable"}},
      {"first frame: Start, then updates; no physics step at zero delta",
       [&] { Step(1, 0.0f); },
       {"a:Start", "a:Update", "a:LateUpdate"}},
      {"a frame of one physics step", [&] { Step(1, 0.02f); }, {"a:Update", "a:LateUpdate", "a:FixedUpdate"}},
      {"created during play: awoken and enabled at once",
       [&] { world.CreateObject("b").AddComponent<Recorder>(journal); },
       {"b:Awake", "b:OnEnable"}},
      {"its Start comes before its first update",
       [&] { Step(1, 0.0f); },
       {"b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}},
      {"an inactive object gets nothing until shown",
       [&] { Step(1, 0.0f); },
       {"a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}},
      {"shown", [&] { hidden->SetActive(true); }, {"hidden:Awake", "hidden:OnEnable"}},
      {"hidden again", [&] { hidden->SetActive(false); }, {"hidden:OnDisable"}},
      {"disabling a component",
       [&] { world.Find("b")->GetComponent<Recorder>()->SetEnabled(false); },
       {"b:OnDisable"}},
      {"destroy waits for the end of the frame",
       [&] {
         world.Destroy(*world.Find("a"));
         Step(1, 0.0f);
       },
       {"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}},
  };
  for (auto& c : cases) {
    // Only the log is reset, so each comparison covers one act while the state of the world
    // carries over.
    journal.clear();
    c.act();
    EXPECT_EQ(journal, c.expected) << c.when;
  }
}

TEST_F(LifecycleTest, BuilderFieldsAreSetBeforeAwakeAndChildrenFollowParentActivation) {
  struct Probe : Component {
    int configured = 0;
    // Tells three outcomes apart: -1 if Awake never ran, 0 if it ran before the builder set the
    // field, 7 if it ran afterwards.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = configured; }
  };
  GameObject* parent = nullptr;
  Probe* probe = nullptr;
  world.scenes().RegisterScene("S", [&](World& w) {
    parent = &w.CreateObject("parent");
    auto& child = w.CreateObject("child", &parent->transform());
    probe = &child.AddComponent<Probe>();
    probe->configured = 7;
  });
  world.scenes().LoadScene("S");
  Step();
  EXPECT_EQ(probe->seenInAwake, 7);
  GameObject& child = probe->gameObject();
  parent->SetActive(false);
  // The child's own flag is untouched by its parent. Only the combined state turns false, which is
  // why it comes back below without a call on the child.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_FALSE(probe->isActiveAndEnabled());
  parent->SetActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
}

TEST_F(LifecycleTest, ExceptionInOneCallbackIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
  };
  // Created before the counter, so its exception is thrown ahead of the counter's update if
  // updates follow creation order, as in the first test.
  world.CreateObject("bad").AddComponent<Thrower>();
  auto& counter = world.CreateObject("good").AddComponent<Counter>();
  Step(3);
  EXPECT_EQ(counter.updates, 3);
  ASSERT_FALSE(logLines.empty());
  // The log line must name the component type, the callback and the object as well as the
  // exception's message.
  EXPECT_NE(logLines[0].find("Thrower.Update on \"bad\": boom"), std::string::npos) << logLines[0];
}

TEST_F(LifecycleTest, TemplatesMakeWiredClonesNamedAfterTheTemplate) {
  struct Wheel : Component {};
  struct Car : Component {
    Ref<Wheel> wheel;
    bool wheelSeenInAwake = false;
    // Records whether the reference was already set when Awake ran, which a check after
    // Instantiate could not tell.
    void Awake() override { wheelSeenInAwake = static_cast<bool>(wheel); }
  };
  auto prefab = MakeTemplate("8", [](GameObject& root) {
    auto& wheel = root.world().CreateObject("Wheel", &root.transform()).AddComponent<Wheel>();
    root.AddComponent<Car>().wheel = &wheel;
  });
  GameObject& a = world.Instantiate(*prefab, {1, 2, 3}, Quaternion::Identity());
  GameObject& b = world.Instantiate(*prefab);
  EXPECT_EQ(a.name, "8(Clone)");
  EXPECT_EQ(a.transform().position(), Vector3(1, 2, 3));
  Car* carA = a.GetComponent<Car>();
  Car* carB = b.GetComponent<Car>();
  EXPECT_TRUE(carA->wheelSeenInAwake);
  // The reference must lead to the wheel under this clone. Comparing a with b below then rules out
  // one wheel shared by both.
  EXPECT_EQ(carA->wheel.get(), a.transform().Find("Wheel")->gameObject().GetComponent<Wheel>());
  EXPECT_NE(carA->wheel.get(), carB->wheel.get());
}

TEST_F(LifecycleTest, FindersSeeActiveObjectsInCreationOrder) {
  struct Marker : Component {};
  auto& first = world.CreateObject("first");
  first.AddComponent<Marker>();
  first.tag = "Player";
  auto& second = world.CreateObject("second");
  second.AddComponent<Marker>();
  second.tag = "Player";
  world.CreateObject("child", &second.transform());
  EXPECT_EQ(&world.FindObjectOfType<Marker>()->gameObject(), &first);
  EXPECT_EQ(world.FindObjectsOfType<Marker>().size(), 2u);
  EXPECT_EQ(world.FindWithTag("Player"), &first);
  // A path and a bare name must lead to the same object, and the bare name also finds one that is
  // not at the root.
  EXPECT_EQ(world.Find("second/child"), world.Find("child"));
  first.SetActive(false);
  EXPECT_EQ(&world.FindObjectOfType<Marker>()->gameObject(), &second);
  EXPECT_EQ(world.FindGameObjectsWithTag("Player").size(), 1u);
  // Lookup by name skips inactive objects as well, so code that needs a hidden object must keep
  // its own pointer.
  EXPECT_EQ(world.Find("first"), nullptr);
}

}  // namespace
}  // namespace velorand

namespace velorand {
namespace {

// The world calls only the per-frame callbacks a type overrides; it must find them however the type
// declares them.
struct Counted : Component {
  int updates = 0;
};
struct PublicUpdate : Counted {
  void Update() override { ++updates; }
};
// Declares nothing itself: the override comes from its base, so a check of this type's own members
// alone would miss it.
struct InheritedUpdate : PublicUpdate {};
// The override is private, so outside code cannot name it through this type. A virtual call
// through a base still reaches it, because access is checked on the static type.
class PrivateUpdate : public Counted {
  void Update() override { ++updates; }
};
struct NoUpdate : Counted {};

TEST_F(LifecycleTest, FrameCallbacksReachEveryKindOfOverride) {
  // Held by their common base so that one loop can read the counters, in the same order as the
  // expected values below.
  Counted* counted[] = {&world.CreateObject("a").AddComponent<PublicUpdate>(),
                        &world.CreateObject("b").AddComponent<InheritedUpdate>(),
                        &world.CreateObject("c").AddComponent<PrivateUpdate>(),
                        &world.CreateObject("d").AddComponent<NoUpdate>()};
  Step(3);
  const int expected[] = {3, 3, 3, 0};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(counted[i]->updates, expected[i]) << counted[i]->gameObject().name;
  // Takes effect at the end of the next frame. Afterwards only b is read: 3 updates so far plus 2
  // more make 5.
  world.Destroy(counted[0]->gameObject());
  Step(2);
  EXPECT_EQ(counted[1]->updates, 5) << "the others go on after one is destroyed";
}

}  // namespace
}  // namespace velorand
