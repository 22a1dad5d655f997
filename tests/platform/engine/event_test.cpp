/*
 * Checks how an event keeps its list of listeners when they are removed, when their owner dies,
 * and when they alter the list or throw during a call. Listeners record what they saw in the
 * test's local variables, so the order and number of calls can be compared. The fixture's world
 * supplies owners to destroy and the captured log lines.
 */
#include "platform/engine/event.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/world_fixture.h"

namespace velorand {
namespace {

class Counter : public Component {
 public:
  int calls = 0;
};

using EventTest = testing::WorldTest;

TEST_F(EventTest, RemoveListenerTakesOutExactlyThatOne) {
  Event<int> event;
  std::vector<int> seen;
  ListenerHandle first = event.AddListener([&](int v) { seen.push_back(v); });
  event.AddListener([&](int v) { seen.push_back(v * 10); });
  event.Invoke(1);
  event.RemoveListener(first);
  event.RemoveListener(first);  // a second removal is harmless
  event.RemoveListener({});     // so is an empty handle
  event.Invoke(2);
  // The first call reaches both listeners, giving 1 and 10; the second only the one that
  // multiplies, giving 20.
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
  EXPECT_EQ(event.listenerCount(), 1u);
}

TEST_F(EventTest, ListenerBoundToAnOwnerIsSkippedOnceTheOwnerIsDestroyed) {
  Event<> event;
  GameObject& object = world.CreateObject("listener");
  Counter& counter = object.AddComponent<Counter>();
  int unbound = 0;
  // Writes through the raw pointer: after the destroy this would be a use after free if it ran.
  event.AddListener(counter, [c = &counter] { ++c->calls; });
  event.AddListener([&] { ++unbound; });
  event.Invoke();
  EXPECT_EQ(counter.calls, 1);
  world.Destroy(object);
  Step();
  // The bound listener has left the count before the event is invoked again.
  EXPECT_EQ(event.listenerCount(), 1u);
  event.Invoke();
  EXPECT_EQ(unbound, 2);
}

TEST_F(EventTest, ChangesDuringInvokeTakeEffectNextTimeAndAThrowStopsOnlyItsListener) {
  Event<> event;
  std::vector<std::string> seen;
  // Declared ahead of the first listener, which captures it by reference and reads the handle only
  // when the event is invoked.
  ListenerHandle second;
  event.AddListener([&] {
    seen.push_back("first");
    event.RemoveListener(second);
    event.AddListener([&] { seen.push_back("added"); });
  });
  second = event.AddListener([&] {
    seen.push_back("second");
    throw std::runtime_error("broken listener");
  });
  event.AddListener([&] { seen.push_back("third"); });
  event.Invoke();
  // The second listener still runs although the first removed it, the added one waits for a later
  // call, and the throw does not keep the third from running.
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "third"}));
  ASSERT_EQ(logLines.size(), 1u);
  EXPECT_NE(logLines[0].find("broken listener"), std::string::npos);
}

}  // namespace
}  // namespace velorand
