/*
 * Reconciles a clock's base time scale and physics step with the leases that temporarily override
 * them, and gives static access to the current world's clock. Taking, releasing or orphaning a
 * lease edits the clock's list, after which ApplyLeases chooses the running values again. The base
 * is saved when the first lease is taken, so an emptied list restores it. Handles find their entry
 * by id and check the clock's life flag before touching it.
 */
#include "platform/engine/time.h"

#include <algorithm>

#include "platform/engine/world.h"

namespace velorand {

namespace {
Clock& Now() {
  return World::Current().clock();
}
}  // namespace

// ----------------------------------------------------------------------------------- leases

void Clock::ApplyLeases() {
  if (leases.empty()) {
    timeScale = baseTimeScale;
    fixedDeltaTime = baseFixedDeltaTime;
    return;
  }
  // The first of the lowest wins ties, so the step does not depend on anything but the order taken.
  const Lease* lowest = &leases.front();
  for (const Lease& l : leases)
    if (l.scale < lowest->scale) lowest = &l;
  // Scale and step come from the same lease: with 0.5 (step 0.01) and 0.2 (step 0.004) held, the
  // clock runs at 0.2 and 0.004.
  timeScale = lowest->scale;
  fixedDeltaTime = lowest->fixedStep;
}

void Clock::EndOrphanedLeases() {
  const size_t before = leases.size();
  // The life flag is tested before the owner is dereferenced, as the pointer dangles once the
  // component is freed.
  std::erase_if(leases,
                [](const Lease& l) { return l.owner && (!*l.ownerAlive || !l.owner->isActiveAndEnabled()); });
  if (leases.size() != before) ApplyLeases();
}

void Clock::EndLeases() {
  if (leases.empty()) return;
  leases.clear();
  ApplyLeases();
}

void Clock::EndAllLeases(float scale, float fixedStep) {
  leases.clear();
  baseTimeScale = scale < 0 ? 0 : scale;
  if (fixedStep > 0) baseFixedDeltaTime = fixedStep;
  ApplyLeases();
}

TimeScaleLease TimeScaleLease::Take(Clock& clock, const Component* owner, float scale, float fixedStep) {
  // Only the first lease saves the base. By the second, the clock shows a leased scale, and saving
  // that would make it permanent.
  if (clock.leases.empty()) {
    // The clock's current values are its base: tests and tools may have set them directly.
    clock.baseTimeScale = clock.timeScale;
    clock.baseFixedDeltaTime = clock.fixedDeltaTime;
  }
  scale = std::max(scale, 0.0f);
  // The default of -1 lands here, and the negated test also catches NaN. Scale 0.25 gives a step
  // of 0.005; scale 0 gives 0 and falls through to the next line.
  if (!(fixedStep > 0)) fixedStep = kNormalFixedStep * scale;
  if (!(fixedStep > 0)) fixedStep = clock.baseFixedDeltaTime;  // a paused lease keeps a valid step
  TimeScaleLease lease;
  lease.clock_ = &clock;
  lease.clockAlive_ = clock.alive;
  lease.id_ = clock.nextLeaseId++;
  clock.leases.push_back(
      {lease.id_, owner, owner ? owner->lifeToken().flag() : std::shared_ptr<bool>(), scale, fixedStep});
  clock.ApplyLeases();
  return lease;
}

TimeScaleLease TimeScaleLease::Acquire(const Component& owner, float scale, float fixedStep) {
  return Take(owner.world().clock(), &owner, scale, fixedStep);
}

TimeScaleLease TimeScaleLease::Acquire(Clock& clock, float scale, float fixedStep) {
  return Take(clock, nullptr, scale, fixedStep);
}

TimeScaleLease::TimeScaleLease(TimeScaleLease&& other) noexcept
    : clock_(other.clock_), clockAlive_(std::move(other.clockAlive_)), id_(other.id_) {
  other.clock_ = nullptr;
  other.id_ = 0;
}

TimeScaleLease& TimeScaleLease::operator=(TimeScaleLease&& other) noexcept {
  if (this != &other) {
    // Without this, the lease held so far would stay in the clock's list with no handle left to
    // release it.
    Release();
    clock_ = other.clock_;
    clockAlive_ = std::move(other.clockAlive_);
    id_ = other.id_;
    other.clock_ = nullptr;
    other.id_ = 0;
  }
  return *this;
}

void TimeScaleLease::Release() {
  Clock* clock = clock_;
  clock_ = nullptr;
  // An expired flag means the clock is gone, so the raw pointer must not be followed.
  if (!clock || clockAlive_.expired()) return;
  clockAlive_.reset();
  const size_t before = clock->leases.size();
  std::erase_if(clock->leases, [&](const Clock::Lease& l) { return l.id == id_; });
  if (clock->leases.size() != before) clock->ApplyLeases();
}

// The owner is checked too, because an orphaned entry stays in the list until the next
// EndOrphanedLeases.
bool TimeScaleLease::held() const {
  if (!clock_ || clockAlive_.expired()) return false;
  for (const Clock::Lease& l : clock_->leases)
    if (l.id == id_) return !l.owner || (*l.ownerAlive && l.owner->isActiveAndEnabled());
  return false;
}

// ------------------------------------------------------------------------------------ Time

float Time::deltaTime() {
  const Clock& k = Now();
  return k.inFixedStep ? k.fixedDeltaTime : k.deltaTime;
}
float Time::unscaledDeltaTime() {
  return Now().unscaledDeltaTime;
}
float Time::time() {
  const Clock& k = Now();
  return static_cast<float>(k.inFixedStep ? k.fixedTime : k.time);
}
float Time::unscaledTime() {
  return static_cast<float>(Now().unscaledTime);
}
float Time::fixedDeltaTime() {
  return Now().fixedDeltaTime;
}
float Time::timeScale() {
  return Now().timeScale;
}
long Time::frameCount() {
  return Now().frameCount;
}
void Time::SetTimeScale(float scale) {
  Clock& k = Now();
  k.baseTimeScale = scale < 0 ? 0 : scale;
  if (k.leases.empty()) k.timeScale = k.baseTimeScale;
}
void Time::SetFixedDeltaTime(float step) {
  if (!(step > 0)) return;
  Clock& k = Now();
  k.baseFixedDeltaTime = step;
  if (k.leases.empty()) k.fixedDeltaTime = step;
}
void Time::ResetTimeScale(float scale, float fixedStep) {
  Now().EndAllLeases(scale, fixedStep);
}

}  // namespace velorand
