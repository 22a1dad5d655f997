// The game clock of the current world. Every timed behaviour uses game time, which the time scale
// slows, speeds up or stops; the unscaled clock keeps running at time scale 0.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace velorand {

class Component;

struct Clock {
  float deltaTime = 0;          // this frame's game-time delta (the fixed step inside FixedUpdate)
  float unscaledDeltaTime = 0;  // this frame's real delta, limited by maximumDeltaTime
  double time = 0;              // game time since the world started
  double unscaledTime = 0;
  double fixedTime = 0;  // game time of the last physics step
  // The scale and step the frame runs at: the base ones, or while time-scale leases are held the
  // lowest lease's (see TimeScaleLease).
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // one long frame (a hitch, a debugger stop) counts as this much
  long frameCount = 0;
  bool inFixedStep = false;

  struct Lease {
    uint64_t id;
    const Component* owner;            // null: held by code, released by its handle alone
    std::shared_ptr<bool> ownerAlive;  // the owner's life flag
    float scale, fixedStep;
  };
  std::vector<Lease> leases;  // in the order they were taken
  uint64_t nextLeaseId = 1;
  float baseTimeScale = 1, baseFixedDeltaTime = 0.02f;  // what the clock returns to when no lease is left
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);  // lets a lease outlive its world

  // Ends the leases whose owner is gone, disabled or on a hidden object. The frame calls it before it
  // reads the scale, so a slow motion never outlasts the component that asked for it.
  void EndOrphanedLeases();
  // Ends every lease: the clock goes back to its base scale and step (a scene change).
  void EndLeases();
  // Ends every lease and sets the base to `scale` and `fixedStep`.
  void EndAllLeases(float scale, float fixedStep);
  void ApplyLeases();
};

// A time-scale change that lasts only while it is held. The clock runs at the lowest scale among the
// leases held (each with its own physics step), and at its base scale when none is. A lease ends when
// its handle is released or destroyed, when its owner component is disabled, hidden or destroyed, and
// at a scene change; a routine that holds one ends it however the routine stops.
class TimeScaleLease {
 public:
  static constexpr float kNormalFixedStep = 0.02f;

  TimeScaleLease() = default;
  // Runs `owner`'s world at `scale`, with a physics step of `fixedStep` (by default the normal step
  // scaled the same way), until the lease ends.
  static TimeScaleLease Acquire(const Component& owner, float scale, float fixedStep = -1);
  static TimeScaleLease Acquire(Clock& clock, float scale, float fixedStep = -1);
  TimeScaleLease(TimeScaleLease&& other) noexcept;
  TimeScaleLease& operator=(TimeScaleLease&& other) noexcept;
  TimeScaleLease(const TimeScaleLease&) = delete;
  TimeScaleLease& operator=(const TimeScaleLease&) = delete;
  ~TimeScaleLease() { Release(); }

  void Release();
  // Whether the lease still holds the clock (false once it ended, whatever ended it).
  bool held() const;

 private:
  static TimeScaleLease Take(Clock& clock, const Component* owner, float scale, float fixedStep);
  Clock* clock_ = nullptr;
  std::weak_ptr<bool> clockAlive_;
  uint64_t id_ = 0;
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
  // Set the base scale and step; while leases are held they apply once the last one ends.
  static void SetTimeScale(float scale);
  static void SetFixedDeltaTime(float step);
  // Ends every time-scale lease and sets the base scale and step: what a scene change does.
  static void ResetTimeScale(float scale, float fixedStep);
};

}  // namespace velorand
