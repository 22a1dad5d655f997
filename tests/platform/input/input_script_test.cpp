/*
 * Checks the parser that turns the text of an input script into a list of timed events. Good
 * scripts must give events in time order with their names and values filled in; bad ones must give
 * no script and an error that names the offending line. The parser takes the whole source at once
 * and reports through its return value and the error string passed in, so each case is a single
 * call with no state carried over.
 */
#include <gtest/gtest.h>

#include "platform/core/math.h"
#include "platform/input/input_script.h"

namespace velorand::input {
namespace {

TEST(InputScriptTest, ParsesEveryEventKindSortedByTime) {
  std::string error;
  auto script = ParseInputScript(
      "# drive, then press the garage button\n"
      "2.0 key W up\n"
      "0.5 key W down\n"
      "1 axis Horizontal -0.5\n"
      "3 click 960 540\n"
      "4 click-object Garage Button\n",
      error);
  ASSERT_TRUE(script) << error;
  // Six lines give five events, as the comment line yields none. They come out by time, so the key
  // press at 0.5 is first although it is written after the release at 2.0, which lands at index 2.
  ASSERT_EQ(script->events.size(), 5u);
  const auto& e = script->events;
  EXPECT_EQ(e[0].name, "W");
  EXPECT_TRUE(e[0].down);
  EXPECT_EQ(e[1].kind, ScriptEvent::Kind::kAxis);
  EXPECT_FLOAT_EQ(e[1].value, -0.5f);
  EXPECT_FALSE(e[2].down);
  EXPECT_FLOAT_EQ(e[3].x, 960);
  EXPECT_EQ(e[4].name, "Garage Button");
}

TEST(InputScriptTest, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  // Each source is paired with the number of events it must give. A mark with nothing after it is
  // still a valid script, an empty one.
  const std::pair<const char*, size_t> cases[] = {
      {"\xEF\xBB\xBF"
       "0.5 key W down\n",
       1},
      {"\xEF\xBB\xBF"
       "# a comment first\n1 key W up\n",
       1},
      {"\xEF\xBB\xBF", 0},
  };
  for (auto [source, events] : cases) {
    std::string error;
    auto script = ParseInputScript(source, error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->events.size(), events);
  }
  // Only at the very start: elsewhere it is a stray character, as any other.
  std::string error;
  EXPECT_FALSE(
      ParseInputScript("0.5 key W down\n\xEF\xBB\xBF"
                       "1 key W up\n",
                       error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

TEST(InputScriptTest, BadLinesNameTheirLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"1 key W sideways", "line 1"},
      {"\nx key W down", "line 2"},
      {"1 axis Horizontal", "line 1"},
      {"1 jump", "line 1"},
      {"-1 key W down", "line 1"},
      // Times and durations are finite and not negative.
      {"nan key W down", "line 1"},
      {"inf key W down", "line 1"},
      {"1 click 1e39 540", "line 1"},  // finite as a double, infinite as the event's float
      {"1 drag 0 0 10 10 -1", "line 1"},
      {"1 drag 0 0 10 10 nan", "line 1"},
      {"1 hold-object Corner inf", "line 1"},
      {"1 wheel nan", "line 1"},
      {"1 click 0 inf", "line 1"},
      {"1 axis Horizontal nan", "line 1"},
      // Names no key or axis has, and names still written with their spaces.
      {"# ok\n1 key LeftShfit down", "line 2"},
      {"1 key Left Shift down", "line 1"},
      {"1 axis Sideways 1", "line 1"},
  };
  // Only the line number is looked for in the message, so its wording can change freely.
  for (auto [source, where] : cases) {
    std::string error;
    EXPECT_FALSE(ParseInputScript(source, error)) << source;
    EXPECT_NE(error.find(where), std::string::npos) << source << " -> " << error;
  }
}

TEST(InputScriptTest, NamesWithoutSpacesGestureLinesAndTheirValues) {
  std::string error;
  auto script = ParseInputScript(
      "0 key LeftShift down\n"
      "0.1 key space down\n"
      "0.2 key GamepadStart down\n"
      "0.3 axis MouseScrollWheel 0.5\n"
      "1 drag 400 300 900 310 0.5\n"
      "2 wheel -3\n"
      "3 hold-object Developer Corner 5.5\n",
      error);
  ASSERT_TRUE(script) << error;
  const auto& e = script->events;
  ASSERT_EQ(e.size(), 7u);
  // Key and axis names written without spaces come back in their spaced form, and "space" gets its
  // capital. Names of objects are different: they may contain spaces, and in "hold-object
  // Developer Corner 5.5" the last word is taken as the duration and the rest as the name.
  EXPECT_EQ(e[0].name, "Left Shift");
  EXPECT_EQ(e[1].name, "Space");
  EXPECT_EQ(e[2].name, "Gamepad Start");
  EXPECT_EQ(e[3].name, "Mouse ScrollWheel");
  EXPECT_EQ(e[4].kind, ScriptEvent::Kind::kDrag);
  // A drag keeps its start in x and y and its end in x2 and y2.
  EXPECT_EQ((Vector2{e[4].x, e[4].y}), (Vector2{400, 300}));
  EXPECT_EQ((Vector2{e[4].x2, e[4].y2}), (Vector2{900, 310}));
  EXPECT_DOUBLE_EQ(e[4].duration, 0.5);
  EXPECT_EQ(e[5].kind, ScriptEvent::Kind::kWheel);
  EXPECT_FLOAT_EQ(e[5].value, -3);
  EXPECT_EQ(e[6].kind, ScriptEvent::Kind::kHoldObject);
  EXPECT_EQ(e[6].name, "Developer Corner");
  EXPECT_DOUBLE_EQ(e[6].duration, 5.5);
}

}  // namespace
}  // namespace velorand::input
