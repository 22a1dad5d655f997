// The game clock of the current world. Every timed behaviour uses game time, which the time scale
// slows, speeds up or stops; the unscaled clock keeps running at time scale 0.
#pragma once

namespace velorand {

struct Clock {
  float deltaTime = 0;          // this frame's game-time delta (the fixed step inside FixedUpdate)
  float unscaledDeltaTime = 0;  // this frame's real delta, limited by maximumDeltaTime
  double time = 0;              // game time since the world started
  double unscaledTime = 0;
  double fixedTime = 0;  // game time of the last physics step
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // one long frame (a hitch, a debugger stop) counts as this much
  long frameCount = 0;
  bool inFixedStep = false;
};

// Static access to the current world's clock, the way game components read it.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float fixedDeltaTime();
  static float timeScale();
  static long frameCount();
  static void SetTimeScale(float scale);
  static void SetFixedDeltaTime(float step);
};

}  // namespace velorand
