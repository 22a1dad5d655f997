// The lifecycle contract: a callback may change the hierarchy (re-parent, create, destroy, add
// components) even while its own object is being disabled or destroyed, and the engine stays
// memory-safe and consistent. Each case was once a fault; under the dev preset ASan checks the memory
// side, the expectations the rest.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/animation/animator.h"
#include "platform/animation/humanoid.h"
#include "platform/core/log.h"
#include "platform/engine/world.h"
#include "platform/packages/car/car_builder.h"
#include "platform/packages/traffic/traffic_car.h"
#include "platform/packages/traffic/traffic_registry.h"
#include "platform/packages/traffic/traffic_spawner.h"

namespace velorand {
namespace {

// A component whose callbacks run whatever the case gives it.
struct Hook : Component {
  // An empty callback is skipped. On an active object the component is enabled before AddComponent
  // returns, so a callback set on the result misses that first OnEnable; a case that needs it
  // hides the object first.
  std::function<void(Hook&)> awake, onEnable, onDisable, onDestroy;
  void Awake() override {
    if (awake) awake(*this);
  }
  void OnEnable() override {
    if (onEnable) onEnable(*this);
  }
  void OnDisable() override {
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy(*this);
  }
};

struct Plain : Component {};

// Keeps a world's log out of the test output and counts its error lines.
struct QuietLog {
  QuietLog() {
    log::SetConsole(false);
    // The sink holds a raw pointer to this object, so it has to be removed before the object goes
    // away, which the destructor does.
    token = log::AddSink(
        [](log::Level level, std::string_view, void* self) {
          if (level == log::Level::kError) ++static_cast<QuietLog*>(self)->errors;
        },
        this);
  }
  ~QuietLog() {
    log::RemoveSink(token);
    log::SetConsole(true);
  }
  int token = 0;
  int errors = 0;
};

void Frame(World& world) {
  world.Tick(1.0f / 60.0f);
}

// An animator controller of one looping state whose clip raises `event` as it starts.
anim::ControllerPtr OneStateController(const std::string& state, const std::string& event) {
  auto clip = std::make_shared<anim::Clip>();
  clip->name = state;
  clip->events = {{0.0f, event}};
  // Poses nothing: the clip is there only for its event.
  clip->sample = [](float, anim::Pose&) {};
  auto controller = std::make_shared<anim::AnimatorController>();
  controller->name = state;
  anim::AnimatorLayer layer;
  // The default state is found by name, so this must match the name given to the state below.
  layer.defaultState = state;
  anim::AnimState s;
  s.name = state;
  s.clip = clip;
  layer.states = {s};
  controller->layers = {layer};
  return controller;
}

// A traffic spawner for `cars` on the streets round one block, with no camera to hide from.
traffic::TrafficSpawner& Traffic(World& world, TemplateRef car, int cars,
                                 std::shared_ptr<traffic::RoadGraph> graph = nullptr) {
  // Without a graph of its own, a case gets a grid of a single block.
  if (!graph) {
    traffic::GridRoadLayout layout;
    layout.blocksX = layout.blocksZ = 1;
    graph = std::make_shared<traffic::RoadGraph>(layout);
  }
  // The graph belongs to the world's registry, not to the spawner, and is in place before the
  // spawner is created.
  world.System<traffic::TrafficRegistry>().graph = graph;
  auto& spawner = world.CreateObject("Traffic").AddComponent<traffic::TrafficSpawner>();
  spawner.carTemplates = {std::move(car)};
  spawner.numberOfCars = cars;
  spawner.minSpawnDistance = 0;
  spawner.maxDistance = 1000;
  return spawner;
}

// One case of the table. A failed ASSERT returns only from the case's own function, so the cleanup
// in the test at the end still runs.
struct Contract {
  const char* name;
  std::function<void(World& world, QuietLog& log)> run;
};

const Contract kContracts[] = {
    {"a child its dying parent's OnDestroy moves under a live object survives there",
     [](World& world, QuietLog&) {
       GameObject& rig = world.CreateObject("rig");
       GameObject& car = world.CreateObject("car");
       GameObject& camera = world.CreateObject("camera", &car.transform());
       Ref<GameObject> cameraRef = &camera;
       // This runs while the car is already being destroyed. A list of children taken before the
       // callback would still name the camera and take it down too.
       car.AddComponent<Hook>().onDestroy = [&](Hook&) { camera.transform().SetParent(&rig.transform()); };
       world.Destroy(car);
       Frame(world);
       ASSERT_TRUE(cameraRef);
       EXPECT_EQ(cameraRef->transform().parent(), &rig.transform());
       // Asserted, not just expected, because the next line reads child 0.
       ASSERT_EQ(rig.transform().childCount(), 1);
       EXPECT_EQ(rig.transform().GetChild(0)->gameObject().name, "camera");
       EXPECT_TRUE(cameraRef->activeInHierarchy());
     }},
    {"a child its dying parent's OnDisable detaches to the root survives, enabled again",
     [](World& world, QuietLog&) {
       GameObject& car = world.CreateObject("car");
       GameObject& driver = world.CreateObject("driver", &car.transform());
       Hook& seat = driver.AddComponent<Hook>();
       int enables = 0, disables = 0, destroys = 0;
       seat.onEnable = [&](Hook&) { ++enables; };
       seat.onDisable = [&](Hook&) { ++disables; };
       seat.onDestroy = [&](Hook&) { ++destroys; };
       // The driver leaves in the middle of the car being disabled, when it may or may not have
       // been disabled itself.
       car.AddComponent<Hook>().onDisable = [&](Hook&) { driver.transform().SetParent(nullptr); };
       Ref<Hook> seatRef = &seat;
       world.Destroy(car);
       Frame(world);
       ASSERT_TRUE(seatRef);
       EXPECT_EQ(seatRef->transform().parent(), nullptr);
       EXPECT_TRUE(seatRef->isActiveAndEnabled());
       EXPECT_EQ(destroys, 0);
       // Both counts may be 0 or both higher: what matters is that a driver which was disabled on
       // the way out is enabled again.
       EXPECT_EQ(enables, disables) << "(hooked after its first OnEnable) every OnDisable is undone";
     }},
    {"an object created under a dying object in its OnDestroy goes to the root",
     [](World& world, QuietLog& log) {
       GameObject& car = world.CreateObject("car");
       Ref<GameObject> wreck;
       car.AddComponent<Hook>().onDestroy = [&](Hook& h) {
         // The object is still made, but the dying parent is refused: it ends up at the root with
         // one error logged.
         wreck = &h.world().CreateObject("wreck", &h.transform());
       };
       world.Destroy(car);
       Frame(world);
       ASSERT_TRUE(wreck);
       EXPECT_EQ(wreck->transform().parent(), nullptr);
       EXPECT_EQ(log.errors, 1) << "the refusal is logged";
       Frame(world);
       // A second frame shows that it was not merely destroyed later than its would-be parent.
       EXPECT_TRUE(wreck);
     }},
    {"SetParent under a dying object is refused the same way",
     [](World& world, QuietLog& log) {
       GameObject& car = world.CreateObject("car");
       GameObject& loose = world.CreateObject("loose");
       car.AddComponent<Hook>().onDisable = [&](Hook& h) { loose.transform().SetParent(&h.transform()); };
       Ref<GameObject> looseRef = &loose;
       world.Destroy(car);
       Frame(world);
       ASSERT_TRUE(looseRef);
       // It was at the root before the call, so the refused move leaves it where it was.
       EXPECT_EQ(looseRef->transform().parent(), nullptr);
       EXPECT_EQ(log.errors, 1);
     }},
    {"AddComponent in OnDisable and OnDestroy of a dying object",
     [](World& world, QuietLog&) {
       GameObject& car = world.CreateObject("car");
       Hook& hook = car.AddComponent<Hook>();
       Ref<Plain> added;
       auto add = [&](Hook& h) {
         // Enough components that the list must grow while the engine walks it.
         for (int i = 0; i < 16; ++i)
           added = &h.gameObject().AddComponent<Plain>();
       };
       hook.onDisable = add;
       hook.onDestroy = add;
       world.Destroy(car);
       Frame(world);
       // The handle refers to the last component added, which comes from the later of the two
       // callbacks.
       EXPECT_FALSE(added) << "what was added goes with the object";
       EXPECT_EQ(world.objectCount(), 0u);
     }},
    {"a sibling an earlier child's OnDisable detaches is not deactivated",
     [](World& world, QuietLog&) {
       GameObject& panel = world.CreateObject("panel");
       GameObject& first = world.CreateObject("first", &panel.transform());
       GameObject& second = world.CreateObject("second", &panel.transform());
       // The first child is disabled before the second, so the second is already at the root when
       // its turn would come and must keep its active state.
       first.AddComponent<Hook>().onDisable = [&](Hook&) { second.transform().SetParent(nullptr); };
       panel.SetActive(false);
       EXPECT_TRUE(second.activeSelf());
       EXPECT_TRUE(second.activeInHierarchy()) << "at the root and active, so active in the hierarchy";
       EXPECT_FALSE(first.activeInHierarchy());
     }},
    {"Awake does not run on an object an earlier component's OnEnable has hidden",
     [](World& world, QuietLog&) {
       GameObject& panel = world.CreateObject("panel");
       // Hidden first so that both components are added without waking and their callbacks are in
       // place for SetActive(true).
       panel.SetActive(false);
       bool secondAwoke = false;
       // Hides the panel again after the first component is enabled but before the second has had
       // its Awake.
       panel.AddComponent<Hook>().onEnable = [&](Hook& h) { h.gameObject().SetActive(false); };
       panel.AddComponent<Hook>().awake = [&](Hook&) { secondAwoke = true; };
       panel.SetActive(true);
       EXPECT_FALSE(panel.activeInHierarchy());
       EXPECT_FALSE(secondAwoke);
       // The second try meets the same callback, so the other component still never wakes.
       panel.SetActive(true);
       EXPECT_FALSE(secondAwoke) << "hidden again by the first component's OnEnable";
     }},
    {"an animation event whose listener swaps the animator's controller",
     [](World& world, QuietLog&) {
       GameObject& figure = world.CreateObject("figure");
       anim::BuildHumanoidSkeleton(figure);
       auto& animator = figure.AddComponent<anim::Animator>();
       animator.SetController(OneStateController("Walk", "step"));  // held by the animator alone
       const anim::ControllerPtr fall = OneStateController("Fall", "thud");
       std::vector<std::string> heard;
       // Twice, so that the second listener reads the event's name after the first freed its clip.
       for (int i = 0; i < 2; ++i)
         animator.onEvent.AddListener([&](const std::string& e) {
           heard.push_back(e);
           // The swap drops the last reference to the old controller and its clip. The name passed
           // as e has to outlive that, since the next listener still reads it.
           if (e == "step") animator.SetController(fall);
         });
       Frame(world);
       EXPECT_EQ(animator.controller(), fall);
       EXPECT_EQ(animator.currentState(), "Fall");
       Frame(world);
       // Both listeners hear "step" in the first frame although the first has already swapped the
       // controller, and both hear "thud" in the second.
       EXPECT_EQ(heard, (std::vector<std::string>{"step", "step", "thud", "thud"}))
           << "the new controller starts from its default state on the next frame";
       // The listeners write to the case's locals, and the world runs more frames after the case
       // has returned.
       animator.onEvent.RemoveAllListeners();
     }},
    {"a throwing onCarCreated leaves no car behind, awake or registered",
     [](World& world, QuietLog& log) {
       static TemplateRef van = MakeTemplate("Van", [](GameObject&) {});
       traffic::TrafficSpawner& spawner = Traffic(world, van, 3);
       // The throw comes when the car already exists as an object, so the spawner has to undo a
       // half-made car.
       spawner.onCarCreated = [](GameObject&) { throw std::runtime_error("no paint for this car"); };
       for (int i = 0; i < 40; ++i)
         Frame(world);
       EXPECT_GE(log.errors, 1);
       // Forty frames with three cars wanted: a retry on every frame would log far more than three
       // errors.
       EXPECT_LE(log.errors, 3) << "a maker that fails is not asked again every frame";
       EXPECT_TRUE(spawner.pool().empty());
       EXPECT_TRUE(world.System<traffic::TrafficRegistry>().cars().empty());
       int halfMade = 0;
       for (const auto& object : world.objects())
         halfMade += !object->destroyed() && object->name == "Van(Clone)";
       EXPECT_EQ(halfMade, 0);
       // The frames run after the case would otherwise call the throwing maker again.
       spawner.onCarCreated = nullptr;
     }},
    {"a pooled car taken back inside a brake zone comes back at full torque",
     [](World& world, QuietLog&) {
       static TemplateRef sedan = car::MakeCarTemplate("Sedan", car::CarDefinition{});
       traffic::GridRoadLayout layout;
       layout.blocksX = layout.blocksZ = 1;
       auto graph = std::make_shared<traffic::RoadGraph>(layout);
       const traffic::Lane& lane = graph->lanes()[0];
       // The zone sits at the middle of lane 0 with a torque limit of 100; the car is put on the
       // same spot below.
       graph->AddBrakeZone(lane.start + lane.direction * (lane.length / 2), {6, 0, 6}, 100);
       traffic::TrafficSpawner& spawner = Traffic(world, sedan, 1, graph);
       // Gives the spawner up to five frames to put its car on the road, and the assertion after
       // it stops the case if none came.
       for (int i = 0; i < 5 && spawner.activeCount() == 0; ++i)
         Frame(world);
       ASSERT_EQ(spawner.activeCount(), 1);
       traffic::TrafficCar& car = *spawner.activeCars()[0];
       car.PlaceOnLane(0, lane.length / 2);
       car.SetEngineTorque(100);  // what an enter trigger gives; the exit never comes once it is hidden
       for (int i = 0; i < 3; ++i)
         Frame(world);
       EXPECT_EQ(car.currentTorque(), 100);
       // Switching off sends the car back to the pool and switching on takes it out again, without
       // it ever driving out of the zone.
       spawner.SetOn(false);
       spawner.SetOn(true);
       for (int i = 0; i < 5 && spawner.activeCount() == 0; ++i)
         Frame(world);
       for (int i = 0; i < 3; ++i)
         Frame(world);  // a physics step on its new lane
       ASSERT_EQ(spawner.activeCars().size(), 1u);
       // Compared by address, since a newly built car would have full torque anyway and prove
       // nothing.
       ASSERT_EQ(spawner.activeCars()[0], &car) << "the same car, reused";
       // The reduced value of 100 set above must not survive the stay in the pool.
       EXPECT_EQ(car.engineTorque, traffic::TrafficCar::kFullTorque);
       float along = 0;
       graph->Project(car.lane(), car.transform().position(), &along);
       // The car may land on any lane, even inside the zone, so the expected torque is worked out
       // from where it stands now: the smaller of full torque and the road's limit there.
       EXPECT_EQ(car.currentTorque(),
                 std::min(traffic::TrafficCar::kFullTorque, graph->TorqueLimit(car.lane(), along)))
           << "the road's brake stretch, where it was placed, and nothing of its last drive";
     }},
    {"worlds destroyed out of order leave the current one alive",
     [](World& world, QuietLog&) {
       // The newest living world is the current one. Removing the older must not disturb that, and
       // removing the newer must fall back to the case's world, not to the one already gone.
       auto older = std::make_unique<World>();
       auto newer = std::make_unique<World>();
       older.reset();
       EXPECT_EQ(&World::Current(), newer.get());
       newer.reset();
       EXPECT_EQ(&World::Current(), &world);
     }},
    {"routine waits are timed on the owner's world, not the current one",
     [](World& world, QuietLog&) {
       GameObject& owner = world.CreateObject("timer");
       Plain& plain = owner.AddComponent<Plain>();
       bool done = false;
       // A coroutine made from a lambda refers back to that lambda for its captures, so the lambda
       // is kept in a variable that lives as long as the routine.
       auto wait = [&]() -> Routine {
         co_await Seconds(1);
         done = true;
       };
       Frame(world);
       {
         World other;  // current now, with a clock far ahead
         other.clock().time = 1000;
         // Started while the other world is current. A wait measured on that clock would run until
         // about 1001, which the owner's clock never reaches here.
         plain.StartRoutine(wait());
       }
       Frame(world);
       EXPECT_FALSE(done) << "one frame of the owner's world is not a second";
       // 70 frames at 1/60 s are about 1.17 s, enough for the wait of 1 s to end.
       for (int i = 0; i < 70; ++i)
         Frame(world);
       EXPECT_TRUE(done);
     }},
    {"a throwing Until condition ends its routine, logged once",
     [](World& world, QuietLog& log) {
       Plain& plain = world.CreateObject("waiter").AddComponent<Plain>();
       bool resumed = false;
       auto wait = [&]() -> Routine {
         // The condition throws whenever it is asked. Five frames with a single error show that
         // the routine ended and is not tried again.
         co_await Until([]() -> bool { throw std::runtime_error("no condition"); });
         resumed = true;
       };
       RoutineHandle handle = plain.StartRoutine(wait());
       for (int i = 0; i < 5; ++i)
         Frame(world);
       EXPECT_EQ(log.errors, 1);
       EXPECT_FALSE(resumed);
       EXPECT_FALSE(handle);
     }},
    {"a routine handle reads empty once its routine ended, however it ended",
     [](World& world, QuietLog&) {
       GameObject& object = world.CreateObject("owner");
       Plain& plain = object.AddComponent<Plain>();
       auto frames = [](int n) -> Routine {
         for (int i = 0; i < n; ++i)
           co_await NextFrame();
       };
       RoutineHandle finished = plain.StartRoutine(frames(1));
       // With a count of 0 the loop body is skipped, so the routine runs to its end without ever
       // waiting.
       RoutineHandle immediate = plain.StartRoutine(frames(0));
       RoutineHandle stopped = plain.StartRoutine(frames(100));
       RoutineHandle deactivated = plain.StartRoutine(frames(100));
       EXPECT_TRUE(finished);
       EXPECT_FALSE(immediate) << "ended before StartRoutine returned";
       plain.StopRoutine(stopped);
       EXPECT_FALSE(stopped);
       Frame(world);
       // This routine waited for one frame only, so it has ended, while the one with 100 frames
       // goes on.
       EXPECT_FALSE(finished);
       EXPECT_TRUE(deactivated);
       object.SetActive(false);
       // Hiding the object ends its routines at once: no frame runs between the call and this
       // check.
       EXPECT_FALSE(deactivated);
     }},
    {"a time-scale lease ends with its owner, hidden, disabled or destroyed mid-lease",
     [](World& world, QuietLog&) {
       // Each way a slow motion's owner can stop before its routine gives the scale back.
       const std::pair<const char*, std::function<void(Plain&)>> ends[] = {
           {"object hidden", [](Plain& p) { p.gameObject().SetActive(false); }},
           {"parent hidden", [](Plain& p) { p.transform().parent()->gameObject().SetActive(false); }},
           {"component disabled", [](Plain& p) { p.SetEnabled(false); }},
           {"object destroyed", [](Plain& p) { p.world().Destroy(p.gameObject()); }},
       };
       for (auto& [how, end] : ends) {
         SCOPED_TRACE(how);
         // The rig gets a parent of its own because one of the endings hides the parent.
         GameObject& rig = world.CreateObject("rig", &world.CreateObject("car").transform());
         Plain& owner = rig.AddComponent<Plain>();
         // Shared so that the case can still ask about the lease once the routine is gone. As this
         // copy keeps the lease object alive, its end has to come from the owner stopping, not
         // from its destructor.
         auto lease = std::make_shared<TimeScaleLease>(TimeScaleLease::Acquire(owner, 0.1f));
         // The lease comes in as a parameter, which the routine keeps for itself. A capture would
         // be lost, since this lambda is gone after the statement.
         owner.StartRoutine([](std::shared_ptr<TimeScaleLease> held) -> Routine {
           for (int i = 0; i < 600; ++i)
             co_await NextFrame();
           held->Release();  // never reached: the owner goes first
         }(lease));
         Frame(world);
         EXPECT_FLOAT_EQ(world.clock().timeScale, 0.1f);
         // The physics step shrinks with the time scale, 0.02 * 0.1 = 0.002, and must go back to
         // 0.02 along with it.
         EXPECT_FLOAT_EQ(world.clock().fixedDeltaTime, 0.002f);
         end(owner);
         Frame(world);
         EXPECT_FLOAT_EQ(world.clock().timeScale, 1);
         EXPECT_FLOAT_EQ(world.clock().fixedDeltaTime, 0.02f);
         EXPECT_FALSE(lease->held());
       }
       // Two leases: the lowest holds the clock; the base returns only when both have ended, and a
       // base set meanwhile is the one it returns to.
       GameObject& a = world.CreateObject("a");
       TimeScaleLease slow = TimeScaleLease::Acquire(a.AddComponent<Plain>(), 0.3f);
       // Taken on the clock instead of a component, so no owner can end it and it lasts until its
       // Release.
       TimeScaleLease slower = TimeScaleLease::Acquire(world.clock(), 0.1f);
       EXPECT_FLOAT_EQ(world.clock().timeScale, 0.1f);
       // Changes only the base while leases are held: the next check still reads 0.3 from the
       // remaining lease, and 0.5 appears once that one ends too.
       Time::SetTimeScale(0.5f);
       slower.Release();
       EXPECT_FLOAT_EQ(world.clock().timeScale, 0.3f);
       a.SetActive(false);
       Frame(world);
       EXPECT_FLOAT_EQ(world.clock().timeScale, 0.5f);
       EXPECT_FALSE(slow.held());
       // A scene change ends every lease, even one a surviving object holds.
       Time::SetTimeScale(1);
       GameObject& keeper = world.CreateObject("keeper");
       // The keeper survives the scene change, so the lease cannot have ended through its owner
       // being destroyed.
       world.DontDestroyOnLoad(keeper);
       TimeScaleLease kept = TimeScaleLease::Acquire(keeper.AddComponent<Plain>(), 0.2f);
       world.scenes().RegisterScene("Next", [](World&) {});
       world.scenes().LoadScene("Next");
       Frame(world);
       EXPECT_FLOAT_EQ(world.clock().timeScale, 1);
       EXPECT_FALSE(kept.held());
       // A lease may outlive its world.
       auto other = std::make_unique<World>();
       TimeScaleLease orphan = TimeScaleLease::Acquire(other->clock(), 0.5f);
       other.reset();
       // The clock went with its world, so Release must notice that and leave it alone.
       orphan.Release();
     }},
};

TEST(LifecycleContractTest, CallbacksThatChangeTheHierarchyLeaveTheEngineConsistent) {
  for (const Contract& contract : kContracts) {
    SCOPED_TRACE(contract.name);
    // Declared before the world, so it is destroyed after it and errors logged while the world
    // goes down are still kept off the console.
    QuietLog log;
    World world;
    contract.run(world, log);
    // The hooks' callbacks refer to the case's locals, which are gone now: the frames and the
    // shutdown that follow run without them.
    for (const auto& object : world.objects())
      for (Hook* hook : object->GetComponents<Hook>())
        hook->awake = hook->onEnable = hook->onDisable = hook->onDestroy = nullptr;
    // Work that a case left for a later frame, such as pending destroys, happens here.
    for (int i = 0; i < 3; ++i)
      Frame(world);
    // Shut down inside the trace, so that a failure at this point is reported under the case's
    // name.
    world.Shutdown();
  }
}

}  // namespace
}  // namespace velorand
