// A fresh world with its log kept quiet, stepped on a simulated clock.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/engine/world.h"

namespace velorand::testing {

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() {
    log::SetConsole(false);
    sinkToken_ = log::AddSink([](log::Level level, std::string_view line,
                                 void* self) { static_cast<WorldTest*>(self)->logLines.emplace_back(line); },
                              this);
  }
  ~WorldTest() override {
    log::RemoveSink(sinkToken_);
    log::SetConsole(true);
  }

  // Runs `frames` frames of `delta` real seconds each.
  void Step(int frames = 1, float delta = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i)
      world.Tick(delta);
  }
  // Runs frames until `seconds` of unscaled time have passed.
  void RunFor(float seconds, float delta = 1.0f / 60.0f) {
    double end = world.clock().unscaledTime + seconds - 1e-6;
    while (world.clock().unscaledTime < end)
      world.Tick(delta);
  }

  World world;
  std::vector<std::string> logLines;

 private:
  int sinkToken_ = 0;
};

}  // namespace velorand::testing
