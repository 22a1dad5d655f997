#include "content/art/motorbike_meshes.h"

#include <cmath>
#include <vector>

#include "content/art/mesh_pieces.h"
#include "platform/render/mesh_library.h"

namespace velorand::content {

namespace {

namespace meshes = render::meshes;

const Color kPaint{0.8f, 0.12f, 0.1f, 1};  // racing red
const Color kStripe{0.95f, 0.93f, 0.88f, 1};
const Color kSeat{0.1f, 0.1f, 0.11f, 1};
const Color kFrame{0.18f, 0.18f, 0.2f, 1};
const Color kEngine{0.32f, 0.33f, 0.35f, 1};
const Color kChrome{0.78f, 0.8f, 0.83f, 1};
const Color kRubber{0.07f, 0.07f, 0.08f, 1};
const Color kRim{0.85f, 0.62f, 0.12f, 1};  // gold rims
const Color kLamp{1.0f, 0.96f, 0.78f, 1};
const Color kTailLamp{0.9f, 0.08f, 0.06f, 1};
const Color kAmber{1.0f, 0.6f, 0.1f, 1};

// A round bar from `a` to `b`.
MeshPiece Tube(Vector3 a, Vector3 b, float radius, Color color, int segments = 8) {
  const Vector3 d = b - a;
  const float length = d.Magnitude();
  const Vector3 euler = Quaternion::FromToRotation(Vector3::Up(), d / length).EulerAngles();
  return {meshes::Cylinder(radius, length, segments), (a + b) * 0.5f, color, euler};
}

MotorbikeShape MakeMotorbike() {
  MotorbikeShape s;
  s.wheelRadius = 0.32f;
  s.frontWheel = {0, s.wheelRadius, 0.72f};
  s.rearWheel = {0, s.wheelRadius, -0.72f};
  s.steeringHead = {0, 0.98f, 0.5f};
  const Vector3 fork = s.frontWheel - s.steeringHead;
  s.forkRakeDeg = std::atan2(fork.z, -fork.y) * kRad2Deg;
  s.steeringRotation = Quaternion::AngleAxis(-s.forkRakeDeg, Vector3::Right());
  s.seat = {0, 0.86f, -0.15f};
  s.rightPeg = {0.2f, 0.34f, -0.12f};
  s.leftPeg = {-0.2f, 0.34f, -0.12f};
  s.standPivot = {-0.13f, 0.36f, -0.08f};

  const Vector3 swingPivot{0, 0.46f, -0.14f};
  std::vector<MeshPiece> body = {
      // Tank with a stripe, seat, tail and the side covers under the seat.
      {meshes::RoundedBox({0.34f, 0.22f, 0.52f}, 0.09f), {0, 0.94f, 0.22f}, kPaint, {-6, 0, 0}},
      {meshes::Box({0.08f, 0.225f, 0.5f}), {0, 0.945f, 0.22f}, kStripe, {-6, 0, 0}},
      {meshes::RoundedBox({0.3f, 0.1f, 0.62f}, 0.04f), {0, 0.85f, -0.24f}, kSeat},
      {meshes::RoundedBox({0.24f, 0.12f, 0.36f}, 0.04f), {0, 0.86f, -0.62f}, kPaint, {-10, 0, 0}},
      {meshes::Box({0.32f, 0.18f, 0.22f}), {0, 0.72f, -0.2f}, kPaint},
      // Tail lamp, the plate under it and the indicators.
      {meshes::Box({0.14f, 0.06f, 0.04f}), {0, 0.9f, -0.81f}, kTailLamp, {-10, 0, 0}},
      {meshes::Box({0.18f, 0.12f, 0.01f}), {0, 0.74f, -0.84f}, kStripe, {15, 0, 0}},
      {meshes::Box({0.05f, 0.04f, 0.05f}), {0.13f, 0.82f, -0.78f}, kAmber},
      {meshes::Box({0.05f, 0.04f, 0.05f}), {-0.13f, 0.82f, -0.78f}, kAmber},
      // The rear fender over the tyre.
      {meshes::Box({0.14f, 0.02f, 0.4f}), {0, 0.7f, -0.86f}, kFrame, {30, 0, 0}},
      // The twin engine with its finned cylinders and the gearbox behind.
      {meshes::RoundedBox({0.3f, 0.28f, 0.34f}, 0.04f), {0, 0.5f, 0.12f}, kEngine},
      {meshes::RoundedBox({0.26f, 0.22f, 0.24f}, 0.03f), {0, 0.48f, -0.12f}, kEngine},
      {meshes::Cylinder(0.07f, 0.04f, 10), {0.16f, 0.48f, 0.14f}, kChrome, {0, 0, 90}},
  };
  for (int i = 0; i < 4; ++i)
    body.push_back({meshes::Box({0.34f, 0.015f, 0.2f}), {0, 0.66f + 0.04f * i, 0.22f}, kEngine, {-20, 0, 0}});
  // The frame: backbone from the steering head over the engine to the swingarm pivot, down tubes,
  // and the subframe under the seat.
  for (float x : {-0.07f, 0.07f}) {
    body.push_back(Tube(s.steeringHead + Vector3{x * 0.5f, 0, 0}, {x, 0.78f, -0.05f}, 0.025f, kFrame));
    body.push_back(Tube({x, 0.78f, -0.05f}, {x, 0.46f, -0.14f}, 0.025f, kFrame));
    body.push_back(Tube(s.steeringHead + Vector3{x * 0.5f, -0.05f, 0}, {x, 0.34f, 0.2f}, 0.022f, kFrame));
    body.push_back(Tube({x, 0.8f, -0.1f}, {x * 1.3f, 0.82f, -0.6f}, 0.018f, kFrame));
    // The swingarm to the rear axle, and the shock from it up to the subframe.
    body.push_back(Tube({x * 1.4f, swingPivot.y, swingPivot.z}, {x * 1.4f, s.rearWheel.y, s.rearWheel.z},
                        0.024f, kFrame));
    body.push_back(Tube({x * 1.6f, 0.42f, -0.5f}, {x * 1.6f, 0.8f, -0.42f}, 0.03f, kTailLamp));
  }
  // Chain on the right: the two sprockets and the runs between them.
  const Vector3 front{0.13f, 0.45f, -0.1f}, back{0.13f, s.rearWheel.y, s.rearWheel.z};
  body.push_back({meshes::Cylinder(0.055f, 0.02f, 12), front, kChrome, {0, 0, 90}});
  body.push_back({meshes::Cylinder(0.1f, 0.02f, 16), back, kChrome, {0, 0, 90}});
  body.push_back(Tube(front + Vector3{0, 0.055f, 0}, back + Vector3{0, 0.1f, 0}, 0.008f, kRubber, 5));
  body.push_back(Tube(front - Vector3{0, 0.055f, 0}, back - Vector3{0, 0.1f, 0}, 0.008f, kRubber, 5));
  // Exhaust: headers from the cylinders down and back, into a chromed silencer on the right.
  body.push_back(Tube({0.09f, 0.55f, 0.3f}, {0.15f, 0.3f, 0.2f}, 0.022f, kChrome));
  body.push_back(Tube({0.15f, 0.3f, 0.2f}, {0.2f, 0.34f, -0.3f}, 0.025f, kChrome));
  body.push_back(Tube({0.2f, 0.36f, -0.32f}, {0.22f, 0.5f, -0.78f}, 0.055f, kChrome, 12));
  body.push_back(Tube({0.22f, 0.5f, -0.78f}, {0.222f, 0.505f, -0.8f}, 0.035f, kRubber, 12));
  // Foot pegs.
  for (const Vector3& peg : {s.rightPeg, s.leftPeg})
    body.push_back(
        Tube(peg - Vector3{peg.x * 0.4f, 0, 0}, peg + Vector3{peg.x * 0.3f, 0, 0}, 0.015f, kRubber));
  s.body = MergePieces(body);

  // A wheel: the tyre round the x axis, the gold rim and spokes, the hub and a brake disc.
  std::vector<MeshPiece> wheel = {
      {meshes::Torus(0.26f, 0.06f, 24, 8), {}, kRubber, {0, 0, 90}},
      {meshes::Torus(0.205f, 0.018f, 24, 6), {}, kRim, {0, 0, 90}},
      {meshes::Cylinder(0.05f, 0.14f, 12), {}, kChrome, {0, 0, 90}},
      {meshes::Cylinder(0.13f, 0.008f, 16), {-0.06f, 0, 0}, kChrome, {0, 0, 90}},
  };
  for (int i = 0; i < 10; ++i) {
    const float a = 36.0f * i;
    wheel.push_back({meshes::Box({0.012f, 0.16f, 0.012f}),
                     Quaternion::Euler(a, 0, 0) * Vector3{0, 0.125f, 0},
                     kRim,
                     {a, 0, 0}});
  }
  s.wheel = MergePieces(wheel);

  // The steering in its own frame: up along the fork (towards the steering head), forward ahead.
  const float forkLength = fork.Magnitude();
  std::vector<MeshPiece> steering = {
      // Clamps at the head, the bars across with grips and levers, the mirrors.
      {meshes::Box({0.26f, 0.04f, 0.08f}), {0, 0.02f, 0}, kFrame},
      {meshes::Box({0.26f, 0.04f, 0.08f}), {0, -0.12f, 0}, kFrame},
      Tube({-0.34f, 0.1f, -0.04f}, {0.34f, 0.1f, -0.04f}, 0.014f, kChrome),
      Tube({-0.36f, 0.1f, -0.04f}, {-0.26f, 0.1f, -0.04f}, 0.022f, kRubber),
      Tube({0.26f, 0.1f, -0.04f}, {0.36f, 0.1f, -0.04f}, 0.022f, kRubber),
      Tube({-0.1f, 0.04f, 0}, {-0.1f, 0.1f, -0.04f}, 0.014f, kFrame),
      Tube({0.1f, 0.04f, 0}, {0.1f, 0.1f, -0.04f}, 0.014f, kFrame),
      Tube({-0.22f, 0.1f, -0.04f}, {-0.26f, 0.22f, -0.02f}, 0.006f, kChrome),
      Tube({0.22f, 0.1f, -0.04f}, {0.26f, 0.22f, -0.02f}, 0.006f, kChrome),
      {meshes::Box({0.09f, 0.05f, 0.01f}), {-0.26f, 0.23f, -0.02f}, kFrame},
      {meshes::Box({0.09f, 0.05f, 0.01f}), {0.26f, 0.23f, -0.02f}, kFrame},
      // Headlamp in its shell, with the indicators beside it.
      {meshes::Cylinder(0.09f, 0.1f, 14), {0, -0.08f, 0.15f}, kFrame, {90, 0, 0}},
      {meshes::Cylinder(0.075f, 0.02f, 14), {0, -0.08f, 0.205f}, kLamp, {90, 0, 0}},
      {meshes::Box({0.05f, 0.04f, 0.05f}), {0.14f, -0.06f, 0.1f}, kAmber},
      {meshes::Box({0.05f, 0.04f, 0.05f}), {-0.14f, -0.06f, 0.1f}, kAmber},
  };
  // The front fender hugs the top of the tyre, level with the ground whatever the rake: placed in
  // the bike's frame and carried into the steering's.
  const Quaternion toSteering = Quaternion::Inverse(s.steeringRotation);
  for (float a : {-45.0f, -22.5f, 0.0f, 22.5f}) {
    const Vector3 at = s.frontWheel + Quaternion::Euler(a, 0, 0) * Vector3{0, s.wheelRadius + 0.04f, 0};
    steering.push_back({meshes::Box({0.14f, 0.015f, 0.16f}), toSteering * (at - s.steeringHead), kPaint,
                        (toSteering * Quaternion::Euler(a, 0, 0)).EulerAngles()});
  }
  // The fork legs, chromed stanchions into black sliders down to the axle.
  for (float x : {-0.09f, 0.09f}) {
    steering.push_back(Tube({x, 0.02f, 0}, {x, -forkLength * 0.55f, 0}, 0.025f, kChrome));
    steering.push_back(Tube({x, -forkLength * 0.55f, 0}, {x, -forkLength, 0}, 0.032f, kFrame));
  }
  s.steering = MergePieces(steering);
  s.rightGrip = {0.31f, 0.1f, -0.04f};
  s.leftGrip = {-0.31f, 0.1f, -0.04f};

  // The stand: a bar from its pivot down and out to a flat foot on the ground.
  const Vector3 foot = Vector3{-0.3f, 0.01f, -0.02f} - s.standPivot;
  s.sideStand =
      MergePieces({Tube({}, foot, 0.015f, kFrame), {meshes::Box({0.07f, 0.015f, 0.05f}), foot, kFrame}});
  return s;
}

}  // namespace

const MotorbikeShape& MotorbikeMesh() {
  static const MotorbikeShape shape = MakeMotorbike();
  return shape;
}

}  // namespace velorand::content
