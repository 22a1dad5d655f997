#include <gtest/gtest.h>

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

TEST(InputScriptTest, KeyAndAxisNamesMayHaveSeveralWords) {
  std::string error;
  auto script = ParseInputScript("1 key Left Shift down\n2 key mouse 0 up\n3 axis Mouse X -0.2\n", error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->events[0].name, "Left Shift");
  EXPECT_TRUE(script->events[0].down);
  EXPECT_EQ(script->events[1].name, "mouse 0");
  EXPECT_FALSE(script->events[1].down);
  EXPECT_EQ(script->events[2].name, "Mouse X");
  EXPECT_FLOAT_EQ(script->events[2].value, -0.2f);
}

TEST(InputScriptTest, BadLinesNameTheirLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"1 key W sideways", "line 1"}, {"\nx key W down", "line 2"}, {"1 axis Horizontal", "line 1"},
      {"1 jump", "line 1"},           {"-1 key W down", "line 1"},
  };
  for (auto [source, where] : cases) {
    std::string error;
    EXPECT_FALSE(ParseInputScript(source, error)) << source;
    EXPECT_NE(error.find(where), std::string::npos) << source << " -> " << error;
  }
}

}  // namespace
}  // namespace velorand::input
