#include "game/customization/category_framing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/customization/customizeation_v3.h"
#include "platform/engine/game_object.h"
#include "platform/packages/car/car_controller.h"
#include "platform/render/mesh_renderer.h"

namespace velorand::game {

namespace {

using P = FramedPart;

// Sides, in the car's frame. The driver sits on the left (-x), so the left is the side the wheel,
// the whole car and the glass are seen from; the panel on the right then covers the open road.
constexpr Vector3 kSide{-1, 0.32f, 0.18f};
constexpr Vector3 kFrontWheelSide{-1, 0.22f, 0.5f};
constexpr Vector3 kRearQuarter{-0.5f, 0.45f, -1};
constexpr Vector3 kRearLow{-0.3f, 0.22f, -1};
constexpr Vector3 kAboveFront{-0.45f, 0.95f, 1};
constexpr Vector3 kGlassAngle{-1, 0.28f, 0.75f};
constexpr Vector3 kFrontQuarter{-0.55f, 0.28f, 1};
constexpr Vector3 kLowSide{-1, 0.22f, 0.45f};
// Inside, `from` places the eye from the driver's: x as a multiple of the driver's (-1: the
// passenger's seat, 0: between the seats), y and z in metres.
constexpr Vector3 kPassengerSeat{-1, 0, -0.15f};

const CategoryFraming kFramings[kCategoryFramingCount] = {
    {"BodyColor", P::kWholeCar, kSide, 45, false, false, false},
    {"Ring", P::kFrontWheel, kFrontWheelSide, 45, false, false, false},
    {"Spoiler", P::kSpoiler, kRearQuarter, 45, false, false, false},
    {"FarmoonCover", P::kSteeringWheel, kPassengerSeat, 60, true, false, false},
    {"Pelak", P::kRearPlate, kRearLow, 40, false, false, false},
    {"Horn", P::kSteeringWheel, kPassengerSeat, 60, true, false, false},
    {"RimColor", P::kFrontWheel, kFrontWheelSide, 45, false, false, false},
    {"SpoilerColor", P::kSpoiler, kRearQuarter, 45, false, false, false},
    {"InteriorColor", P::kDashboard, kPassengerSeat, 70, true, false, false},
    {"WindowColor", P::kWindows, kGlassAngle, 45, false, false, false},
    {"Suspension", P::kWholeCar, kSide, 45, false, false, false},
    {"HeadLightColor", P::kHeadLights, kFrontQuarter, 50, false, true, true},
    {"HeadLightTimer", P::kHeadLights, kFrontQuarter, 50, false, true, true},
    {"Decal", P::kWholeCar, kSide, 45, false, false, false},
    {"DecalColor", P::kWholeCar, kSide, 45, false, false, false},
    {"Egzoz", P::kExhaust, kRearLow, 45, false, false, false},
    {"BehindWindow", P::kRearWindow, kRearQuarter, 45, false, false, false},
    {"BokselBand", P::kRearBumper, kRearLow, 45, false, false, false},
    {"Hood", P::kHood, kAboveFront, 45, false, false, false},
    {"Roof", P::kRoof, kAboveFront, 45, false, false, false},
    {"PolicyLight", P::kLightBar, kAboveFront, 45, false, false, false},
    {"PolicySiren", P::kLightBar, kAboveFront, 45, false, false, false},
    {"NeonLight", P::kUnderglow, kLowSide, 45, false, true, true},
    {"GhabPelak", P::kRearPlate, kRearLow, 40, false, false, false},
    {"InstallDoodza", P::kSmokeKit, kRearQuarter, 45, false, false, false},
    {"DoodzaColor", P::kSmokeKit, kRearQuarter, 45, false, false, false},
    {"EmojiDashboard", P::kDashboardEmoji, kPassengerSeat, 60, true, false, false},
    {"AvizAyneh", P::kMirrorPendant, kPassengerSeat, 60, true, false, false},
};

const CategoryFraming kList{"", P::kWholeCar, kSide, 45, false, false, false};

// Where a part sits on the car's box when the car shows nothing for it: corners in box units
// (-1..1 from the centre along each half-size).
struct Region {
  Vector3 lo, hi;
};
Region RegionOf(FramedPart part) {
  switch (part) {
    case P::kFrontWheel:
      return {{-1, -1, 0.45f}, {-0.6f, -0.2f, 0.85f}};
    case P::kSpoiler:
      return {{-0.8f, 0.1f, -1}, {0.8f, 0.55f, -0.75f}};
    case P::kExhaust:
    case P::kSmokeKit:
    case P::kRearBumper:
      return {{-0.7f, -0.9f, -1}, {0.7f, -0.35f, -0.85f}};
    case P::kRearPlate:
      return {{-0.3f, -0.55f, -1}, {0.3f, -0.15f, -0.92f}};
    case P::kRearWindow:
      return {{-0.6f, 0.2f, -0.9f}, {0.6f, 0.8f, -0.45f}};
    case P::kHood:
      return {{-0.9f, -0.05f, 0.35f}, {0.9f, 0.3f, 1}};
    case P::kRoof:
    case P::kLightBar:
      return {{-0.8f, 0.7f, -0.45f}, {0.8f, 1, 0.2f}};
    case P::kWindows:
      return {{-1, 0.15f, -0.6f}, {1, 1, 0.45f}};
    case P::kHeadLights:
      return {{-0.95f, -0.35f, 0.88f}, {0.95f, 0.1f, 1}};
    default:
      return {{-1, -1, -1}, {1, 1, 1}};
  }
}

Vector3 Scale(Vector3 a, Vector3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// Adds the boxes of the drawn renderers under `object` (a container shows only its chosen variant),
// taken into the frame `toFrame` maps world points into.
void AddRenderers(GameObject* object, const Matrix4x4& toFrame, render::Bounds& box, bool& any) {
  if (!object || !object->activeInHierarchy()) return;
  for (render::MeshRenderer* r : object->GetComponentsInChildren<render::MeshRenderer>()) {
    if (!r->enabled() || !r->visible || !r->mesh) continue;
    const render::Bounds b = r->mesh->bounds().Transformed(toFrame * r->transform().localToWorldMatrix());
    if (any) {
      box.Encapsulate(b);
    } else {
      box = b;
      any = true;
    }
  }
}

// Where a container's parts sit when its shown variant draws nothing (the stock "none"): the first
// variant that draws something, shown or not.
void AddMount(GameObject* container, render::Bounds& box, bool& any) {
  if (!container || any) return;
  for (Transform* variant : container->transform().children()) {
    for (render::MeshRenderer* r :
         variant->gameObject().GetComponentsInChildren<render::MeshRenderer>(true)) {
      if (!r->mesh) continue;
      const render::Bounds b = r->mesh->bounds().Transformed(r->transform().localToWorldMatrix());
      if (any) {
        box.Encapsulate(b);
      } else {
        box = b;
        any = true;
      }
    }
    if (any) return;
  }
}

void AddPoint(const Vector3& p, float half, render::Bounds& box, bool& any) {
  const render::Bounds b{p, {half, half, half}};
  if (any) {
    box.Encapsulate(b);
  } else {
    box = b;
    any = true;
  }
}

// The driver's eye, in the car's frame.
Vector3 DriverEye(const Customizeation_V3& car, const render::Bounds& carBox) {
  if (auto* controller = car.gameObject().GetComponent<car::CarController>();
      controller && controller->hoodCamera)
    return car.transform().InverseTransformPoint(controller->hoodCamera->position());
  return carBox.center + Scale(carBox.extents, {-0.45f, 0.3f, 0.1f});
}

}  // namespace

const CategoryFraming* CategoryFramings() {
  return kFramings;
}

const CategoryFraming& FramingOf(std::string_view category) {
  for (const CategoryFraming& f : kFramings)
    if (category == f.category) return f;
  return kList;
}

const CategoryFraming& ListFraming() {
  return kList;
}

render::Bounds CarBoxOf(const Customizeation_V3& car) {
  const Matrix4x4 toCar = car.transform().worldToLocalMatrix();
  render::Bounds box;
  bool any = false;
  for (const Ref<render::MeshRenderer>& r : car.BodyRendrers)
    if (r) AddRenderers(&r->gameObject(), toCar, box, any);
  for (const Ref<GameObject>* wheel : {&car.Default_FL, &car.Default_FR, &car.Default_RL, &car.Default_RR,
                                       &car.FL_Tire, &car.FR_Tire, &car.RL_Tire, &car.RR_Tire})
    if (*wheel) AddRenderers(wheel->get(), toCar, box, any);
  if (!any) box = {{0, 0.7f, 0}, {0.9f, 0.7f, 2.2f}};  // a car-sized box
  return box;
}

render::Bounds PartBoundsOf(const Customizeation_V3& car, FramedPart part) {
  const Transform& frame = car.transform();
  const Matrix4x4 toWorld = Matrix4x4::Identity();
  const render::Bounds carBox = CarBoxOf(car);
  render::Bounds box;
  bool any = false;
  auto objects = [&](std::initializer_list<GameObject*> list) {
    for (GameObject* o : list)
      AddRenderers(o, toWorld, box, any);
  };
  auto renderers = [&](const std::vector<Ref<render::MeshRenderer>>& list) {
    for (const Ref<render::MeshRenderer>& r : list)
      if (r) AddRenderers(&r->gameObject(), toWorld, box, any);
  };
  auto around = [&](const Ref<GameObject>& o, float half) {
    if (o && !any) AddPoint(o->transform().position(), half, box, any);
  };
  auto mount = [&](const Ref<GameObject>& container) { AddMount(container.get(), box, any); };
  switch (part) {
    case P::kWholeCar:
    case P::kUnderglow:
      break;
    case P::kFrontWheel:
      objects({car.FL_Tire.get(), car.Default_FL.get()});
      break;
    case P::kSpoiler:
      objects({car.Spoilers.get()});
      mount(car.Spoilers);
      break;
    case P::kExhaust:
      objects({car.Egzozs.get(), car.Default_Exhust.get()});
      mount(car.Egzozs);
      break;
    case P::kRearPlate:
      if (car.PelakRear) objects({&car.PelakRear->gameObject()});
      break;
    case P::kRearBumper:
      objects({car.BokselBands.get()});
      mount(car.BokselBands);
      break;
    case P::kRearWindow:
      if (car.BehindWindowSprite) objects({&car.BehindWindowSprite->gameObject()});
      break;
    case P::kSmokeKit:
      if (car.Doodza) AddPoint(car.Doodza->transform().position(), 0.25f, box, any);
      objects({car.Egzozs.get(), car.Default_Exhust.get()});
      break;
    case P::kHood:
      objects({car.Hoods.get()});
      mount(car.Hoods);
      break;
    case P::kRoof:
      objects({car.Roofs.get(), car.CargoBars.get()});
      mount(car.Roofs);
      break;
    case P::kLightBar:
      objects({car.PolicyLightParent.get()});
      mount(car.PolicyLightParent);
      break;
    case P::kWindows:
      renderers(car.WindowRendrers);
      break;
    case P::kHeadLights:
      for (const Ref<render::Projector>* light : {&car.HeadLight1, &car.HeadLight2})
        if (*light) AddPoint((*light)->transform().position(), 0.15f, box, any);
      // And the road ahead, where the beams fall.
      if (any)
        AddPoint(frame.TransformPoint({carBox.center.x, carBox.min().y, carBox.max().z + 1.5f}), 0.5f, box,
                 any);
      break;
    case P::kSteeringWheel:
      // The wheel and its cover together: a stock cover draws nothing.
      if (car.Covers && car.Covers->transform().parent())
        objects({&car.Covers->transform().parent()->gameObject()});
      around(car.Covers, 0.2f);
      break;
    case P::kDashboard: {
      // The dashboard is the part of the cabin ahead of the front seats; the seats behind are the
      // same mesh but not what the eye looks at.
      const Matrix4x4 toCar = frame.worldToLocalMatrix();
      render::Bounds cabin;
      bool found = false;
      for (const Ref<render::MeshRenderer>& r : car.DashboardRendrers)
        if (r) AddRenderers(&r->gameObject(), toCar, cabin, found);
      if (found) {
        Vector3 lo = cabin.min(), hi = cabin.max();
        lo.z = std::min(hi.z - 0.1f, std::max({lo.z, DriverEye(car, carBox).z + 0.25f, hi.z - 0.35f}));
        lo.y = std::max(lo.y, hi.y - 0.45f);
        // From the steering wheel to the middle: the whole width does not fit a view from a seat.
        const float driverX = DriverEye(car, carBox).x;
        lo.x = std::max(lo.x, std::min(driverX, -driverX) - 0.2f);
        hi.x = std::min(hi.x, std::max(lo.x + 0.1f, 0.15f));
        box = render::Bounds::FromMinMax(lo, hi).Transformed(frame.localToWorldMatrix());
        any = true;
      }
      break;
    }
    case P::kDashboardEmoji:
      if (car.Emoji) {
        objects({&car.Emoji->gameObject()});
        if (!any) AddPoint(car.Emoji->transform().position(), 0.08f, box, any);
      }
      break;
    case P::kMirrorPendant:
      objects({car.AvizAyneh.get()});
      mount(car.AvizAyneh);
      break;
  }
  if (any) return box;
  const Region region = RegionOf(part);
  const render::Bounds local = render::Bounds::FromMinMax(carBox.center + Scale(carBox.extents, region.lo),
                                                          carBox.center + Scale(carBox.extents, region.hi));
  return local.Transformed(frame.localToWorldMatrix());
}

Vector3 ViewportPoint(const CameraPose& pose, float aspect, Vector3 world) {
  const Vector3 local = Quaternion::Inverse(pose.rotation) * (world - pose.position);
  const float tanV = std::tan(pose.fieldOfView * 0.5f * kDeg2Rad);
  if (local.z <= 1e-4f) return {0.5f, 0.5f, local.z};
  return {0.5f + 0.5f * local.x / (local.z * tanV * aspect), 0.5f + 0.5f * local.y / (local.z * tanV),
          local.z};
}

bool BoxInFreeView(const CameraPose& pose, const FreeView& view, const render::Bounds& box, float margin) {
  const Vector3 lo = box.min(), hi = box.max();
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
    const Vector3 v = ViewportPoint(pose, view.aspect, p);
    if (v.z < 0.05f || v.x < margin || v.x > view.freeShare - margin || v.y < view.freeBottom + margin ||
        v.y > 1 - margin)
      return false;
  }
  return true;
}

namespace {

// Looks from `eye` at `target`, turned so that the target lands in the middle of the free part of
// the screen instead of the middle of the screen: about the up axis for the panel's side, about the
// view's own right axis for the strip along the bottom.
Quaternion LookIntoFreeShare(Vector3 eye, Vector3 target, float fieldOfView, const FreeView& view) {
  const Quaternion straight = Quaternion::LookRotation(target - eye);
  const float tanV = std::tan(fieldOfView * 0.5f * kDeg2Rad), tanH = tanV * view.aspect;
  // The middle of the free share, as tangents from the view's axis (negative: left, down).
  const float middleX = (view.freeShare - 1) * tanH;
  const float middleY = view.freeBottom * tanV;
  const float turn = -std::atan(middleX) * kRad2Deg;  // turning right puts the target left
  const float tilt = std::atan(middleY) * kRad2Deg;   // looking down puts the target higher
  return Quaternion::AngleAxis(turn, Vector3::Up()) * straight *
         Quaternion::AngleAxis(tilt, Vector3::Right());
}

// How far from `from` along `dir` (unit, in the car's frame) the box is left, plus `margin`: the
// nearest face the ray passes out of.
float LeaveBox(const render::Bounds& box, Vector3 from, Vector3 dir, float margin) {
  float exit = 1e9f;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::fabs(dir[axis]) < 1e-5f) continue;
    const float edge = dir[axis] > 0 ? box.max()[axis] : box.min()[axis];
    exit = std::min(exit, (edge - from[axis]) / dir[axis]);
  }
  return std::max(exit, 0.0f) + margin;
}

constexpr float kMargin = 0.04f;  // share of the screen kept clear round the part
constexpr float kContext = 0.5f;  // the least of the car shown round a part, as a share of its size

}  // namespace

CameraPose FramePose(const Customizeation_V3& car, const CategoryFraming& framing, const FreeView& view) {
  const Transform& frame = car.transform();
  const render::Bounds carBox = CarBoxOf(car);
  const render::Bounds part = framing.part == P::kWholeCar || framing.part == P::kUnderglow
                                  ? carBox.Transformed(frame.localToWorldMatrix())
                                  : PartBoundsOf(car, framing.part);
  CameraPose pose;
  pose.fieldOfView = framing.fieldOfView;
  if (framing.inside) {
    // From beside or behind the driver's eye: the driver's seat has the driver in it.
    const Vector3 driver = DriverEye(car, carBox);
    const Vector3 eye{driver.x * framing.from.x, driver.y + framing.from.y, driver.z + framing.from.z};
    pose.position = frame.TransformPoint(eye);
    // Widen the lens, then move back in the cabin, until the part fits.
    const float backmost = carBox.min().z + 0.3f;
    for (float back = 0; eye.z - back >= backmost; back += 0.1f) {
      pose.position = frame.TransformPoint(eye - Vector3{0, 0, back});
      for (pose.fieldOfView = framing.fieldOfView; pose.fieldOfView <= 80; pose.fieldOfView += 5) {
        pose.rotation = LookIntoFreeShare(pose.position, part.center, pose.fieldOfView, view);
        if (BoxInFreeView(pose, view, part, kMargin)) return pose;
      }
    }
    pose.fieldOfView = 80;
    return pose;
  }
  // A part is shown with some of the car round it, so the player sees where on the car it sits.
  render::Bounds shown = part;
  if (framing.part != P::kWholeCar && framing.part != P::kUnderglow) {
    const Vector3 around = carBox.Transformed(frame.localToWorldMatrix()).extents * kContext;
    shown.extents = Vector3::Max(part.extents, around);
  }
  const Vector3 dirLocal = framing.from.Normalized();
  const Vector3 dir = frame.TransformDirection(dirLocal);
  const Vector3 partInCar = frame.InverseTransformPoint(part.center);
  // Start just outside the car's box on the way out from the part, then back off until it fits.
  float distance = std::max(0.8f, LeaveBox(carBox, partInCar, dirLocal, 0.45f));
  for (int i = 0; i < 40; ++i) {
    pose.position = part.center + dir * distance;
    pose.rotation = LookIntoFreeShare(pose.position, part.center, pose.fieldOfView, view);
    if (BoxInFreeView(pose, view, shown, kMargin)) break;
    distance *= 1.08f;
  }
  return pose;
}

}  // namespace velorand::game
