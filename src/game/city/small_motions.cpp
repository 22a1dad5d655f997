/*
 * Small independent components that set their own object from the game time, the main camera or
 * saved data, and share no state.
 */
#include "game/city/small_motions.h"

#include <cmath>
#include <string>

#include "game/shell/data.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/ui/graphic.h"

namespace velorand::game {

void FixRotate::Update() {
  // Scaled by frame time, so the turn rate does not depend on the frame rate: a frame of 1/60 s
  // adds 6 degrees.
  rotateEular.z += 360 * Time::deltaTime();
  transform().SetEulerAngles(rotateEular);
}

void ObjLookAtCamera::Start() {
  if (render::Camera* main = render::Camera::main()) cam = &main->transform();
}

void ObjLookAtCamera::Update() {
  if (!cam) return;
  Vector3 c = cam->position();
  // Aims at the camera's x and z but at the object's own height, so it turns without tilting up or
  // down.
  transform().LookAt({c.x, transform().position().y, c.z});
}

void ArrowPark::Start() {
  Vector3 p = transform().position();
  Uper = p + Vector3{0, 0.5f, 0};
  Downer = p - Vector3{0, 0.5f, 0};
}

void ArrowPark::Update() {
  // Ping-pong of the game time over one second each way.
  float t = std::fmod(Time::time(), 2.0f);
  // Blend 0 is the top and 1 the bottom: t = 0.25 gives 0.25 on the way down, t = 1.5 gives 0.5,
  // halfway back up.
  float blend = t < 1 ? t : 2 - t;
  transform().SetPosition(Vector3::Lerp(Uper, Downer, blend));
}

void ParkingHelpBox::Start() {
  if (DATA::GetBool("ParkingHelpBox")) gameObject().SetActive(false);
}

void ParkingHelpBox::Ok_I_Agreed() {
  DATA::SetBool("ParkingHelpBox", true);
}

void CurrentLevelAsPassed::Start() {
  if (!label) label = gameObject().GetComponent<ui::Label>();
  if (!label) return;
  // The saved level counts from 0, so a stored 0 is shown as 1.
  label->text = "( 60 ﺯﺍ " + std::to_string(DATA::GetInt("CurrentParkLevel") + 1) + " ) ﻪﻠﺣﺮﻣ";
}

}  // namespace velorand::game
