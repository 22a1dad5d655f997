#include "platform/engine/time.h"

#include "platform/engine/world.h"

namespace velorand {

namespace {
Clock& Now() {
  return World::Current().clock();
}
}  // namespace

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
  Now().timeScale = scale < 0 ? 0 : scale;
}
void Time::SetFixedDeltaTime(float step) {
  if (step > 0) Now().fixedDeltaTime = step;
}

}  // namespace velorand
