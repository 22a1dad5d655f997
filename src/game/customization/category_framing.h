// Where the camera stands while a tuning category is open: one row per category of the panel, saying
// which part of the car the category changes, from which side it is seen and with what lens, and
// whether the car's lights are shown against a darkened scene. Rows are written in the car's own
// box (its size and facing), so one table suits every model; the pose is worked out from the car
// and the part as they stand, so a tall hood or a wide spoiler still fits the view.
#pragma once

#include <string_view>

#include "platform/core/math.h"
#include "platform/render/mesh.h"

namespace velorand::game {

class Customizeation_V3;

// The part of the car a category changes, as the camera frames it.
enum class FramedPart {
  kWholeCar,
  kFrontWheel,  // the front wheel on the driver's side, tyre and rim
  kSpoiler,
  kExhaust,
  kRearPlate,   // the rear plate and its frame
  kRearBumper,  // what the bumper parts hang from the rear
  kRearWindow,  // the sticker on the rear window
  kSmokeKit,
  kHood,
  kRoof,      // roof items and cargo bars
  kLightBar,  // the police light bar and its siren
  kWindows,
  kHeadLights,
  kUnderglow,
  kSteeringWheel,
  kDashboard,
  kDashboardEmoji,
  kMirrorPendant,
};

struct CategoryFraming {
  const char* category;  // the category's button name in the panel
  FramedPart part;
  // The side the part is seen from, in the car's frame (x to its right, y up, z forward); the
  // distance follows from the part's size. Inside the car: where the eye sits from the driver's.
  Vector3 from;
  float fieldOfView;  // vertical, degrees
  bool inside;        // from the passenger's seat, looking at the dashboard
  bool lightsOn;      // the category's lights shown while it is open
  bool darkened;      // the scene darkened round the car while it is open
};

// The 28 rows, in the panel's order.
const CategoryFraming* CategoryFramings();
constexpr int kCategoryFramingCount = 28;
// The row of a category; the whole-car view (what the category list shows) for any other name.
const CategoryFraming& FramingOf(std::string_view category);
// The view beside the category list.
const CategoryFraming& ListFraming();

// The car's box in its own frame: what its body panels cover, wheels included.
render::Bounds CarBoxOf(const Customizeation_V3& car);
// The world box of the part as it stands now (the chosen variant); where the car shows nothing for
// it (a stock part with no mesh), the place on the car's box where it would be.
render::Bounds PartBoundsOf(const Customizeation_V3& car, FramedPart part);

struct CameraPose {
  Vector3 position;
  Quaternion rotation;
  float fieldOfView = 60;
};

// The screen the framing must leave the part in: the camera's aspect, the share of the width, from
// the left, that the panel leaves free, and the share of the height along the bottom that the
// scene's own buttons and gauges take.
struct FreeView {
  float aspect = 16.0f / 9.0f;
  float freeShare = 1;
  float freeBottom = 0;
};

// Where the point lands on screen: x and y from 0 (left, bottom) to 1 (right, top); z is the distance
// in front of the camera.
Vector3 ViewportPoint(const CameraPose& pose, float aspect, Vector3 world);
// True when all eight corners of `box` land in front of the camera and inside the free part of the
// screen, `margin` (a share of the screen) from its edges.
bool BoxInFreeView(const CameraPose& pose, const FreeView& view, const render::Bounds& box, float margin);

// The pose that frames the category's part on `car`: seen from its side, pulled back until the part
// fits the free share of the screen with a margin, turned so the part sits in the middle of that
// share. Outside the car the camera keeps clear of the car's box.
CameraPose FramePose(const Customizeation_V3& car, const CategoryFraming& framing, const FreeView& view);

}  // namespace velorand::game
