/*
 * Moves the camera to frame the open tuning category and brings it home afterwards. LateUpdate
 * picks the wanted framing; the first one makes Take save the camera and switch off the other
 * looks. Each change of framing goes through StartMove, after which PathPose places the camera
 * until the move ends and a smooth follow takes over. Lights, darkness and lens settings are saved
 * before they are changed, and Release puts them back, so every switch-on relies on its matching
 * switch-off.
 */
#include "game/customization/tuning_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/packages/car/car_camera.h"
#include "platform/render/graphics.h"
#include "platform/ui/rect_transform.h"

namespace velorand::game {

namespace {

constexpr float kInsideNear = 0.05f;  // the near plane inside the cabin: the wheel is half a metre away
constexpr float kEntryShare = 0.6f;   // of a move into or out of the cabin, the part spent outside

float Ease(float t) {
  t = mathf::Clamp01(t);
  // Starts and ends at zero speed: 0.25 gives about 0.16, 0.5 gives 0.5 and 0.75 gives about 0.84.
  return t * t * (3 - 2 * t);
}

// A place round the car's centre: heading and pitch in degrees (car frame), distance in metres.
struct Orbit {
  float yaw, pitch, radius;
};

Orbit OrbitOf(Vector3 offset) {
  const float radius = offset.Magnitude();
  // Too short to have a direction, and dividing by it would be unsound. The clamp below keeps
  // rounding from pushing the ratio past 1, where asin gives NaN.
  if (radius < 1e-4f) return {0, 0, 0};
  return {std::atan2(offset.x, offset.z) * kRad2Deg,
          std::asin(mathf::Clamp(offset.y / radius, -1.0f, 1.0f)) * kRad2Deg, radius};
}

Vector3 OffsetOf(const Orbit& o) {
  const float p = o.pitch * kDeg2Rad, y = o.yaw * kDeg2Rad;
  // The inverse of OrbitOf: yaw 0 points along +z and yaw 90 along +x, so yaw 90, pitch 0 and
  // radius 2 give (2, 0, 0).
  return Vector3{std::cos(p) * std::sin(y), std::sin(p), std::cos(p) * std::cos(y)} * o.radius;
}

// How far from the centre of `box` along `dir` (unit) its surface is.
float BoxReach(const render::Bounds& box, Vector3 dir) {
  float reach = 1e9f;
  // The nearest face wins. With extents (1, 0.7, 2) and direction (0.6, 0, 0.8), x gives 1.67 and
  // z gives 2.5, so the side is reached at 1.67. An axis the ray hardly moves along is skipped to
  // avoid dividing by nearly zero.
  for (int axis = 0; axis < 3; ++axis)
    if (std::fabs(dir[axis]) > 1e-5f) reach = std::min(reach, box.extents[axis] / std::fabs(dir[axis]));
  return reach;
}

}  // namespace

Customizeation_V3* TuningCamera::Car() const {
  return Tuning ? Tuning->Applier() : nullptr;
}

FreeView TuningCamera::View() const {
  FreeView view;
  view.freeBottom = BottomStrip;
  if (!Camera) return view;
  const Rect pixels = Camera->pixelRect();
  if (pixels.width > 0 && pixels.height > 0) view.aspect = pixels.width / pixels.height;
  if (Tuning && Tuning->CustomizePanel && Tuning->CustomizePanel->activeInHierarchy())
    if (auto* rect = Tuning->CustomizePanel->GetComponent<ui::RectTransform>(); rect && pixels.width > 0) {
      // The part of the picture left of the panel is free: a panel starting at pixel 600 of 1000
      // gives 0.6, and one starting at 100 is held at 0.3.
      const float left = rect->screenRect().x - pixels.x;
      if (rect->screenRect().width > 0) view.freeShare = mathf::Clamp(left / pixels.width, 0.3f, 1.0f);
    }
  return view;
}

CameraPose TuningCamera::FramedPose() const {
  Customizeation_V3* car = Car();
  if (!current_ || !car) return home_;
  return FramePose(*car, *current_, View());
}

bool TuningCamera::InsideCar(Vector3 world) const {
  Customizeation_V3* car = Car();
  if (!car) return false;
  const render::Bounds box = CarBoxOf(*car);
  // Tested in the car's own frame, so the box fits however the car is turned.
  const Vector3 p = car->transform().InverseTransformPoint(world) - box.center;
  return std::fabs(p.x) < box.extents.x && std::fabs(p.y) < box.extents.y && std::fabs(p.z) < box.extents.z;
}

void TuningCamera::Take() {
  holding_ = true;
  current_ = nullptr;
  home_ = {transform().position(), transform().rotation(), Camera ? Camera->fieldOfView : 60};
  homeNear_ = Camera ? Camera->nearClipPlane : 0.3f;
  // Emptied before HoldLooks, which fills it with the looks it switches off.
  given_.clear();
  HoldLooks();
  // No look was on, so home takes its position and rotation from Arriving instead of from where
  // the camera stands. The field of view stays the camera's own.
  if (given_.empty() && Arriving) {
    home_.position = Arriving->position();
    home_.rotation = Arriving->rotation();
  }
}

void TuningCamera::HoldLooks() {
  // A look another part of the scene switches on while the framing has the camera (the garage's
  // orbit on arriving) is held off too and given back with the others.
  for (const Ref<Component>& look : Looks)
    if (look && look->enabled()) {
      look->SetEnabled(false);
      // HoldLooks runs again every frame while the camera is held, so a look switched on twice
      // must not be listed twice.
      if (std::find(given_.begin(), given_.end(), look) == given_.end()) given_.push_back(look);
    }
}

void TuningCamera::Release(bool looks) {
  // Undone even when the camera is not held; both calls return at once if nothing was switched on.
  SetLights(false);
  SetDarkened(false);
  if (!holding_) return;
  holding_ = false;
  current_ = nullptr;
  if (Camera) {
    Camera->fieldOfView = home_.fieldOfView;
    Camera->nearClipPlane = homeNear_;
  }
  // Without looks they stay off, and the list is still cleared, so a later Release will not bring
  // them back either.
  if (looks)
    for (const Ref<Component>& look : given_)
      if (look) look->SetEnabled(true);
  given_.clear();
}

void TuningCamera::OnDisable() {
  // Once disabled, LateUpdate can no longer finish the way home, so everything is given back here.
  Release();
}

void TuningCamera::SetLights(bool on) {
  // Switching on twice would save the boosted strengths as the originals and lose the real ones.
  if (on == lightsOn_) return;
  Customizeation_V3* car = Car();
  GameObject* neon = car && car->NeonLight ? &car->NeonLight->gameObject() : nullptr;
  if (on) {
    neonWasShown_ = neon && neon->activeSelf();
    if (neon) neon->SetActive(true);
    savedBeams_.clear();
    auto boost = [&](const Ref<render::Projector>& light, float strength) {
      if (!light || !light->material) return;
      for (const SavedBeam& saved : savedBeams_)
        if (saved.material == light->material) return;  // the two beams share one material
      const float now = light->material->GetFloat(render::Material::kIntenceVal);
      savedBeams_.push_back({light->material, now});
      // Only ever raises: a beam already at 2 stays at 2 when the wanted strength is 1.5.
      light->material->SetFloat(render::Material::kIntenceVal, std::max(now, strength));
    };
    if (car) {
      boost(car->HeadLight1, BeamStrength);
      boost(car->HeadLight2, BeamStrength);
      boost(car->NeonLight, UnderglowStrength);
    }
  } else {
    if (neon) neon->SetActive(neonWasShown_);
    for (const SavedBeam& saved : savedBeams_)
      saved.material->SetFloat(render::Material::kIntenceVal, saved.strength);
    savedBeams_.clear();
  }
  lightsOn_ = on;
}

void TuningCamera::SetDarkened(bool on) {
  if (on == darkened_) return;
  render::Graphics& graphics = render::Graphics::Current();
  if (on) {
    // The whole environment is copied before any part is scaled, so restoring is one assignment
    // and repeated use does not drift.
    savedEnvironment_ = graphics.environment();
    savedLights_.clear();
    // The sun and the room's lamps alike: the garage is lit by its lamps.
    for (render::Light* light : world().FindObjectsOfType<render::Light>()) {
      savedLights_.push_back({light, light->color, light->intensity});
      light->intensity *= Darkening;
    }
    render::Environment& dark = graphics.environment();
    for (Color* c : {&dark.skyZenith, &dark.skyHorizon, &dark.skyGround, &dark.ambientSky,
                     &dark.ambientGround, &dark.fogColor})
      *c = {c->r * Darkening, c->g * Darkening, c->b * Darkening, c->a};
    dark.sunIntensity *= Darkening;
  } else {
    graphics.environment() = savedEnvironment_;
    // A light may have gone since it was saved, so each reference is tested.
    for (const SavedLight& saved : savedLights_)
      if (saved.light) {
        saved.light->color = saved.color;
        saved.light->intensity = saved.intensity;
      }
    savedLights_.clear();
  }
  darkened_ = on;
}

void TuningCamera::StartMove(const CategoryFraming* to) {
  // Starts from where the camera is now, even in the middle of another move, so a quick change of
  // category does not jump. A null framing means the way home, with lights and darkness off.
  from_ = {transform().position(), transform().rotation(), Camera ? Camera->fieldOfView : 60};
  current_ = to;
  elapsed_ = 0;
  SetLights(to && to->lightsOn);
  SetDarkened(to && to->darkened);
}

CameraPose TuningCamera::PathPose(const CameraPose& to, bool toInside, float e) const {
  CameraPose pose;
  pose.rotation = Quaternion::Slerp(from_.rotation, to.rotation, e);
  pose.fieldOfView = mathf::Lerp(from_.fieldOfView, to.fieldOfView, e);
  Customizeation_V3* car = Car();
  if (!car) {
    pose.position = Vector3::Lerp(from_.position, to.position, e);
    return pose;
  }
  const Transform& frame = car->transform();
  const render::Bounds box = CarBoxOf(*car);
  const Vector3 centre = frame.TransformPoint(box.center);
  // Judged from the real starting point, not the former category, so a move broken off in the
  // cabin still leaves through the windscreen.
  const bool fromInside = InsideCar(from_.position);
  // The cabin is entered and left through the windscreen, straight ahead of the seat.
  auto entry = [&](Vector3 seat) {
    Vector3 local = frame.InverseTransformPoint(seat);
    // Keeps the seat's height and side and moves only forward: a box front at 2.1 puts the point
    // at 2.7.
    local.z = box.max().z + 0.6f;
    return frame.TransformPoint(local);
  };
  // Round the car's centre, kept off its surface (by as much as the ends of the move are, up to a
  // quarter of a metre), and short of any wall.
  auto around = [&](Vector3 a, Vector3 b, float t) {
    const Orbit oa = OrbitOf(frame.InverseTransformPoint(a) - box.center);
    const Orbit ob = OrbitOf(frame.InverseTransformPoint(b) - box.center);
    // LerpAngle takes the short way round: from 170 to -170 degrees it turns 20, not 340.
    Orbit o{mathf::LerpAngle(oa.yaw, ob.yaw, t), mathf::Lerp(oa.pitch, ob.pitch, t),
            mathf::Lerp(oa.radius, ob.radius, t)};
    auto clearance = [&](const Orbit& end) {
      return end.radius - BoxReach(box, OffsetOf({end.yaw, end.pitch, 1}));
    };
    // End clearances of 0.1 and 0.5 give 0.3 halfway, which is cut to 0.25; a negative one, from
    // an end within the box, becomes 0.
    const float keep = std::max(0.0f, std::min(0.25f, mathf::Lerp(clearance(oa), clearance(ob), t)));
    // The mixed radius can cut through a long car's corner, so it is raised to the surface in this
    // direction plus that margin.
    o.radius = std::max(o.radius, BoxReach(box, OffsetOf({o.yaw, o.pitch, 1})) + keep);
    const Vector3 place = frame.TransformPoint(box.center + OffsetOf(o));
    return car::UnobstructedPlace(centre, place, WallRadius);
  };
  if (fromInside && toInside) {
    pose.position = Vector3::Lerp(from_.position, to.position, e);
  } else if (toInside) {
    const Vector3 door = entry(to.position);
    // At e 0.3 the camera is halfway round to the door, and at 0.8 halfway from door to seat.
    pose.position = e < kEntryShare ? around(from_.position, door, e / kEntryShare)
                                    : Vector3::Lerp(door, to.position, (e - kEntryShare) / (1 - kEntryShare));
  } else if (fromInside) {
    const Vector3 door = entry(from_.position);
    // The same split in reverse: the first 0.4 leads out to the door, the other 0.6 round the car.
    const float out = 1 - kEntryShare;
    pose.position = e < out ? Vector3::Lerp(from_.position, door, e / out)
                            : around(door, to.position, (e - out) / kEntryShare);
  } else {
    pose.position = around(from_.position, to.position, e);
  }
  return pose;
}

void TuningCamera::LateUpdate() {
  const bool panelOpen = Tuning && Tuning->CustomizePanel && Tuning->CustomizePanel->activeInHierarchy();
  Customizeation_V3* car = Car();
  const CategoryFraming* wanted = nullptr;
  if (panelOpen && car) {
    const std::string open = Tuning->OpenCategoryName();
    if (!open.empty()) {
      wanted = &FramingOf(open);
    } else if (FrameTheList) {
      wanted = &ListFraming();
    }
  }
  if (!holding_) {
    if (!wanted) return;
    Take();
  }
  // With nothing to frame and the view no longer kept, the camera is given up at once instead of
  // travelling home.
  if (!wanted && KeepsView && !KeepsView()) {
    Release(false);
    return;
  }
  HoldLooks();
  // Framings are compared by address, so FramingOf and ListFraming have to return the same lasting
  // object for the same choice; a fresh one each frame would restart the move forever.
  if (wanted != current_) StartMove(wanted);
  // Read before the time advances, so the last frame of a move still uses PathPose with e at 1 and
  // lands on the target before following begins.
  const bool settled = elapsed_ >= MoveSeconds;
  elapsed_ = std::min(MoveSeconds, elapsed_ + Time::deltaTime());
  const float e = Ease(MoveSeconds > 0 ? elapsed_ / MoveSeconds : 1);
  // Worked out anew each frame, so the target follows the car and the panel. A wanted framing
  // implies a car, which makes the dereference valid.
  const CameraPose to = wanted ? FramePose(*car, *wanted, View()) : home_;
  const bool toInside = wanted && wanted->inside;
  CameraPose pose;
  if (settled && wanted) {
    // Arrived: a part that changes size (the next spoiler) or a car that rises on its springs is
    // followed, not jumped to.
    const float k = 1 - std::exp(-FollowRate * Time::deltaTime());
    // k comes from the frame time, so two short frames close the same share of the gap as one long
    // frame. At a rate of 5 and 0.02 seconds it is about 0.095.
    pose.position = Vector3::Lerp(transform().position(), to.position, k);
    pose.rotation = Quaternion::Slerp(transform().rotation(), to.rotation, k);
    pose.fieldOfView = mathf::Lerp(Camera ? Camera->fieldOfView : to.fieldOfView, to.fieldOfView, k);
  } else {
    pose = PathPose(to, toInside, e);
  }
  transform().SetPositionAndRotation(pose.position, pose.rotation);
  if (Camera) {
    Camera->fieldOfView = pose.fieldOfView;
    // The near plane is small for the whole way in, and on the way out until the camera has left
    // the box; otherwise nearby cabin parts would be cut away.
    Camera->nearClipPlane =
        InsideCar(pose.position) || toInside ? std::min(homeNear_, kInsideNear) : homeNear_;
  }
  // The camera has reached home by now, so the looks take over from the saved pose.
  if (!wanted && elapsed_ >= MoveSeconds) Release();
}

}  // namespace velorand::game
