#include "platform/packages/motorbike/motorbike_controller.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/packages/motorbike/motorbike_sounds.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace velorand::motorbike {

namespace {

float Gravity() {
  return std::max(0.1f, -Physics::gravity().y);
}

constexpr float kFrontBrakeShare = 0.6f;
// Left by its rider beyond either of these, the bike falls instead of going onto its stand.
constexpr float kStandLeanDeg = 20;
constexpr float kStandSpeedKmh = 15;
// How fast a crashed bike is tipped over, rad/s, so it falls rather than balancing on its tyres.
constexpr float kFallKick = 1.2f;
constexpr float kLeanLag = 0.15f;      // s: how far behind the turn the shown lean follows
constexpr float kReverseDelay = 0.6f;  // s of brake held at a standstill before it rolls backwards

}  // namespace

MotorbikeSettings MotorbikeSettings::Checked() const {
  const MotorbikeSettings d;
  MotorbikeSettings s;
  s.maxSpeedKmh = mathf::ValidOr(maxSpeedKmh, 10, 400, d.maxSpeedKmh);
  s.driveForce = mathf::ValidOr(driveForce, 0, 50000, d.driveForce);
  s.enginePowerKw = mathf::ValidOr(enginePowerKw, 1, 1000, d.enginePowerKw);
  s.brakeForce = mathf::ValidOr(brakeForce, 0, 50000, d.brakeForce);
  s.reverseSpeedKmh = mathf::ValidOr(reverseSpeedKmh, 0, 30, d.reverseSpeedKmh);
  s.maxSteerDeg = mathf::ValidOr(maxSteerDeg, 1, 60, d.maxSteerDeg);
  s.maxLeanDeg = mathf::ValidOr(maxLeanDeg, 1, 55, d.maxLeanDeg);
  s.steerRate = mathf::ValidOr(steerRate, 0.1f, 100, d.steerRate);
  s.leanStiffness = mathf::ValidOr(leanStiffness, 1, 1000, d.leanStiffness);
  s.leanDamping = mathf::ValidOr(leanDamping, 0, 200, d.leanDamping);
  s.yawHold = mathf::ValidOr(yawHold, 0, 100, d.yawHold);
  s.crashSpeed = mathf::ValidOr(crashSpeed, 0.5f, 100, d.crashSpeed);
  s.wheelRadius = mathf::ValidOr(wheelRadius, 0.1f, 1, d.wheelRadius);
  s.suspensionTravel = mathf::ValidOr(suspensionTravel, 0.02f, 1, d.suspensionTravel);
  s.grip = mathf::ValidOr(grip, 0.1f, 5, d.grip);
  s.airDrag = mathf::ValidOr(airDrag, 0, 10, d.airDrag);
  s.idleRpm = mathf::ValidOr(idleRpm, 100, 5000, d.idleRpm);
  s.redlineRpm = mathf::ValidOr(redlineRpm, s.idleRpm + 100, 30000, std::max(d.redlineRpm, s.idleRpm + 100));
  return s;
}

Quaternion BikeRotation(float headingDeg, float leanDeg) {
  const float h = headingDeg * kDeg2Rad, l = leanDeg * kDeg2Rad;
  const Vector3 forward{std::sin(h), 0, std::cos(h)};
  const Vector3 right = Vector3::Cross(Vector3::Up(), forward);
  return Quaternion::LookRotation(forward, Vector3::Up() * std::cos(l) + right * std::sin(l));
}

MotorbikeController::MotorbikeController() = default;
MotorbikeController::~MotorbikeController() = default;

// ------------------------------------------------------------------------------------- lifecycle

void MotorbikeController::Awake() {
  Build();
  // A bike that starts unridden stands on its side stand with the brakes on.
  if (!enabled()) Park();
}

void MotorbikeController::Build() {
  if (vehicle_) return;
  settings = settings.Checked();
  if (!body) body = gameObject().GetComponent<Rigidbody>();
  if (!body) {
    log::Error("MotorbikeController on \"" + gameObject().name + "\" needs a Rigidbody");
    return;
  }
  const float r = settings.wheelRadius, travel = settings.suspensionTravel;
  frontRest_ = frontWheel ? frontWheel->localPosition() : Vector3{0, r, 0.72f};
  rearRest_ = rearWheel ? rearWheel->localPosition() : Vector3{0, r, -0.72f};
  if (steeringHead && !headRestKnown_) {
    headRest_ = steeringHead->localRotation();
    headRestKnown_ = true;
  }
  const float com = body->centerOfMass().z;
  const float span = std::max(0.1f, frontRest_.z - rearRest_.z);
  const float frontShare = std::clamp((com - rearRest_.z) / span, 0.2f, 0.8f);

  vehicle_ = std::make_unique<RaycastVehicle>(*body);
  for (bool front : {true, false}) {
    const float share = front ? frontShare : 1 - frontShare;
    WheelSetup s;
    s.mountPoint = (front ? frontRest_ : rearRest_) + Vector3{0, travel * 0.5f, 0};
    s.radius = r;
    s.restLength = travel;
    // Sprung so the bike settles at half the travel; the dampers at about half of critical.
    s.stiffness = share * Gravity() / (travel * 0.5f);
    const float critical = 2 * std::sqrt(s.stiffness * share);
    s.dampingCompression = 0.4f * critical;
    s.dampingRelaxation = 0.55f * critical;
    s.grip = settings.grip;
    s.maxSuspensionForce = 8 * share * body->mass() * Gravity();
    // The frame stays upright and the lean is shown (see Balance): side forces must not roll it.
    s.rollInfluence = 0;
    s.front = front;
    (front ? frontSetup_ : rearSetup_) = s;
    (front ? front_ : rear_) = vehicle_->AddWheel(s);
  }
  carrying_ = true;
}

void MotorbikeController::OnEnable() {
  Build();
  if (!vehicle_) return;
  ReadState();
  SetStand(false);
  Hold(false);
  // Getting back on a bike that fell (or lies far over) first stands it up.
  if (crashed_ || std::fabs(leanDeg_) > 35) Right();
  steer_ = 0;
  reversing_ = false;
  reverseTimer_ = 0;
  rpm_ = settings.idleRpm;
  soundBand_ = -1;
}

void MotorbikeController::OnDisable() {
  Park();
}

void MotorbikeController::OnDestroy() {
  vehicle_.reset();
}

void MotorbikeController::Park() {
  throttleInput = brakeInput = steerInput = rearBrakeInput = 0;
  steer_ = steerDeg_ = 0;
  rpm_ = 0;
  if (engineSound) engineSound->Stop();
  soundBand_ = -1;
  if (vehicle_) {
    for (int w : {front_, rear_})
      vehicle_->SetControls(w, 0, settings.brakeForce, 0);
  }
  ReadState();
  // Left at a walk and nearly upright it goes onto its stand; left riding fast or deep in a lean,
  // nobody holds it and it goes down.
  if (!crashed_ && (std::fabs(leanDeg_) > kStandLeanDeg || speedKmh() > kStandSpeedKmh))
    Fall(leanDeg_ >= 0 ? 1 : -1);
  shownLeanDeg_ = 0;
  if (!crashed_ && body && std::fabs(frameLeanDeg_) > 0.5f) {
    const Vector3 f = Vector3::ProjectOnPlane(transform().forward(), Vector3::Up());
    if (f.SqrMagnitude() > 1e-4f) transform().SetRotation(BikeRotation(std::atan2(f.x, f.z) * kRad2Deg, 0));
    frameLeanDeg_ = 0;
  }
  leanDeg_ = frameLeanDeg_;
  ShowLean();
  SetStand(!crashed_);
  Hold(!crashed_);
}

void MotorbikeController::Fall(float side) {
  crashed_ = true;
  throttleInput = brakeInput = steerInput = rearBrakeInput = 0;
  steer_ = 0;
  if (engineSound) engineSound->Stop();
  soundBand_ = -1;
  // Its wheels stop carrying it, so it settles onto its tyres' round sides and the frame and tips
  // over to `side` (+1 right, -1 left).
  SetWheelsCarry(false);
  if (body) body->AddTorque(transform().forward() * (-side * kFallKick), ForceMode::kVelocityChange);
}

void MotorbikeController::Hold(bool upright) {
  if (!body) return;
  // On its stand the bike may turn about the vertical (pushed by a passing car) and bounce on its
  // springs, but not tip over: that is what the stand is for.
  body->SetConstraints(upright
                           ? RigidbodyConstraints::kFreezeRotationX | RigidbodyConstraints::kFreezeRotationZ
                           : RigidbodyConstraints::kNone);
  if (upright) body->SetAngularVelocity(Vector3::Up() * body->angularVelocity().y);
}

void MotorbikeController::SetStand(bool down) {
  if (sideStand && sideStand->activeSelf() != down) sideStand->SetActive(down);
}

void MotorbikeController::SetWheelsCarry(bool carry) {
  if (!vehicle_ || carry == carrying_) return;
  carrying_ = carry;
  // Fallen, the wheel rays would reach the ground sideways and their springs prop the bike up on
  // its tyres. Cutting the suspension's force lets it lie on its colliders instead.
  for (auto [w, setup] : {std::pair{front_, frontSetup_}, std::pair{rear_, rearSetup_}}) {
    if (!carry) {
      setup.maxSuspensionForce = 0;
      setup.grip = 0;
    }
    vehicle_->TuneWheel(w, setup);
  }
}

void MotorbikeController::Right() {
  if (!body) return;
  Build();
  Transform& self = transform();
  Vector3 forward = Vector3::ProjectOnPlane(self.forward(), Vector3::Up());
  if (forward.SqrMagnitude() < 1e-4f) forward = Vector3::ProjectOnPlane(-self.up(), Vector3::Up());
  if (forward.SqrMagnitude() < 1e-4f) forward = Vector3::Forward();
  forward = forward.Normalized();
  const float heading = std::atan2(forward.x, forward.z) * kRad2Deg;

  // Onto the ground below where it lies (anything but the bike itself), a little above it.
  Vector3 at = self.position();
  float groundY = at.y;
  for (const RaycastHit& hit : world().System<PhysicsWorld>().RaycastAll(
           at + Vector3::Up() * 2, Vector3::Down(), 10, kAllLayers, QueryTriggers::kIgnore)) {
    if (hit.collider && hit.collider->attachedRigidbody() == body.get()) continue;
    groundY = hit.point.y;
    break;
  }
  self.SetPosition({at.x, groundY + 0.05f, at.z});
  self.SetRotation(BikeRotation(heading, 0));
  body->SetVelocity({});
  body->SetAngularVelocity({});
  crashed_ = false;
  SetWheelsCarry(true);
  leanDeg_ = frameLeanDeg_ = frameLeanRate_ = shownLeanDeg_ = targetLeanDeg_ = 0;
}

// --------------------------------------------------------------------------------------- physics

void MotorbikeController::ReadState() {
  if (!vehicle_ || !body) return;
  Transform& self = transform();
  forwardSpeed_ = vehicle_->forwardSpeed();
  frameLeanDeg_ = std::asin(std::clamp(-Vector3::Dot(self.right(), Vector3::Up()), -1.0f, 1.0f)) * kRad2Deg;
  // Turning about the bike's own forward axis leans it to the left.
  frameLeanRate_ = -Vector3::Dot(body->angularVelocity(), self.forward());
  leanDeg_ = frameLeanDeg_ + shownLeanDeg_;
  grounded_ = vehicle_->wheel(front_).grounded && vehicle_->wheel(rear_).grounded;
}

void MotorbikeController::FixedUpdate() {
  if (!vehicle_ || !body || body->isKinematic()) return;
  const float dt = Time::fixedDeltaTime();
  ReadState();
  Balance(dt);
  Drive(dt);
}

void MotorbikeController::Balance(float dt) {
  if (crashed_) {
    targetLeanDeg_ = shownLeanDeg_ = 0;
    leanDeg_ = frameLeanDeg_;
    return;
  }
  // The frame is held upright on its two wheels and the lean is shown by turning the model about
  // the tyres' line: a frame that truly leaned would swing its wheel rays sideways and fight the
  // steering. The lean shown is the one that balances the turn the bike makes: tan(lean) = v·ω / g.
  const float yawRate = Vector3::Dot(body->angularVelocity(), Vector3::Up());
  const float balance =
      grounded_ ? std::atan2(forwardSpeed_ * yawRate, Gravity()) * kRad2Deg : targetLeanDeg_;
  targetLeanDeg_ = mathf::Clamp(balance, -settings.maxLeanDeg, settings.maxLeanDeg);
  shownLeanDeg_ += (targetLeanDeg_ - shownLeanDeg_) * std::min(1.0f, dt / kLeanLag);
  leanDeg_ = frameLeanDeg_ + shownLeanDeg_;

  const float error = -frameLeanDeg_ * kDeg2Rad;
  const float accel = settings.leanStiffness * error - settings.leanDamping * frameLeanRate_;
  body->AddTorque(transform().forward() * (-accel * dt), ForceMode::kVelocityChange);
}

void MotorbikeController::Drive(float dt) {
  Rigidbody& rb = *body;
  const bool control = !crashed_;
  const float throttle = control ? mathf::Clamp01(throttleInput) : 0;
  const float brake = control ? mathf::Clamp01(brakeInput) : 0;
  const float rearBrake = control ? mathf::Clamp01(rearBrakeInput) : 0;
  const float steerIn = control ? mathf::ControlAxis(steerInput) : 0;
  const float v = forwardSpeed_;

  // Steering: eased towards the input, and cut at speed so the turn never asks for more lean than
  // the bike may take.
  steer_ = mathf::MoveTowards(steer_, steerIn, settings.steerRate * dt);
  const float wheelbase = std::max(0.1f, frontRest_.z - rearRest_.z);
  const float leanLimit = std::tan(settings.maxLeanDeg * kDeg2Rad) * Gravity();
  const float steerLimit =
      std::min(settings.maxSteerDeg, std::atan(wheelbase * leanLimit / std::max(0.01f, v * v)) * kRad2Deg);
  steerDeg_ = steer_ * steerLimit;

  // On its wheels and rolling, the bike turns at the rate its steering asks for: the rear tyre,
  // light under hard braking, does not get to swing it round.
  if (control && grounded_ && std::fabs(v) > 1) {
    const Vector3 up = transform().up();
    const float wanted = v * std::tan(steerDeg_ * kDeg2Rad) / wheelbase;  // rad/s, to the right
    const float yaw = Vector3::Dot(rb.angularVelocity(), up);
    const float hold = mathf::Clamp01(settings.yawHold * dt);
    rb.AddTorque(up * ((wanted - yaw) * hold), ForceMode::kVelocityChange);
  }

  // Walking it backwards: the brake held at a standstill; the throttle ends it.
  if (!reversing_) {
    reverseTimer_ = (v < 0.3f && brake > 0.1f && throttle < 0.1f) ? reverseTimer_ + dt : 0;
    if (reverseTimer_ > kReverseDelay) reversing_ = true;
  } else if (throttle > 0.1f || brake < 0.05f) {
    reversing_ = false;
    reverseTimer_ = 0;
  }

  float engine = 0, frontBrake = 0, backBrake = 0;
  const float topSpeed = settings.maxSpeedKmh / 3.6f;
  if (reversing_) {
    if (v > -settings.reverseSpeedKmh / 3.6f) engine = -0.35f * settings.driveForce * brake;
  } else {
    if (throttle > 0 && v < topSpeed) {
      const float pull = std::min(settings.driveForce, settings.enginePowerKw * 1000 / std::max(1.0f, v));
      // The pull fades over the last few km/h so the top speed is held, not hunted.
      engine = throttle * pull * mathf::Clamp01((topSpeed - v) / 1.5f);
      // The pull eases off as the front wheel goes light, so full throttle does not lift it (a bike
      // on its back wheel cannot steer).
      const float frontLoad = vehicle_->wheel(front_).suspensionForce;
      const float frontStatic = frontSetup_.stiffness * settings.suspensionTravel * 0.5f * rb.mass();
      if (frontStatic > 0) engine *= mathf::Clamp01(frontLoad / (0.5f * frontStatic));
    }
    frontBrake = brake * settings.brakeForce * kFrontBrakeShare;
    backBrake = (brake * (1 - kFrontBrakeShare) + rearBrake * (1 - kFrontBrakeShare)) * settings.brakeForce;
  }
  // Standing with nothing held, both brakes hold it still, as a rider's foot would.
  if (engine == 0 && std::fabs(v) < 0.5f) {
    frontBrake = std::max(frontBrake, settings.brakeForce * kFrontBrakeShare);
    backBrake = std::max(backBrake, settings.brakeForce * (1 - kFrontBrakeShare));
  }
  if (crashed_) frontBrake = backBrake = settings.brakeForce * 0.3f;
  vehicle_->SetControls(front_, 0, frontBrake, steerDeg_);
  vehicle_->SetControls(rear_, engine, backBrake, 0);

  const Vector3 velocity = rb.velocity();
  rb.AddForce(velocity * (-settings.airDrag * velocity.Magnitude()));

  // Revolutions for the sound: five ratios spread over the speed range, the throttle revving it at a
  // standstill while the clutch slips.
  const float share = mathf::Clamp01(std::fabs(v) / topSpeed);
  const float inGear = std::fmod(share * 5, 1.0f);
  const float geared = settings.idleRpm + (settings.redlineRpm - settings.idleRpm) * (0.35f + 0.6f * inGear);
  const float wanted =
      crashed_ ? 0
               : std::max(std::fabs(v) < 1 ? settings.idleRpm : geared,
                          settings.idleRpm + throttle * 0.35f * (settings.redlineRpm - settings.idleRpm));
  rpm_ += (wanted - rpm_) * std::min(1.0f, dt * 8);
}

void MotorbikeController::OnCollisionEnter(const Collision& collision) {
  if (crashed_ || collision.contacts.empty()) return;
  Vector3 normal;
  for (const ContactPoint& p : collision.contacts)
    normal += p.normal;
  if (normal.SqrMagnitude() < 1e-8f) return;
  normal = normal.Normalized();
  // The ground and roofs do not throw the rider: only what stands up in the bike's way.
  if (std::fabs(normal.y) > 0.7f) return;
  // The normal points from the other side towards the bike, so closing in reads negative.
  const float approach = -Vector3::Dot(collision.relativeVelocity, normal);
  if (approach >= settings.crashSpeed) Crash(normal);
}

void MotorbikeController::Crash(Vector3 normal) {
  // Over to the side it already leans, or away from a glancing wall, or to the left.
  float side = leanDeg_ > 2 ? 1.0f : leanDeg_ < -2 ? -1.0f : 0.0f;
  if (side == 0) side = Vector3::Dot(normal, transform().right()) > 0.2f ? 1.0f : -1.0f;
  Fall(side);
  onCrash.Invoke();
}

// ---------------------------------------------------------------------------------------- visuals

void MotorbikeController::Update() {
  PlaceParts(Time::deltaTime());
  Sound();
}

void MotorbikeController::PlaceParts(float dt) {
  if (!vehicle_) return;
  const float r = settings.wheelRadius;
  const float rolled = forwardSpeed_ * dt / r * kRad2Deg;
  frontSpin_ = std::fmod(frontSpin_ + rolled, 360.0f);
  rearSpin_ = std::fmod(rearSpin_ + rolled, 360.0f);
  auto place = [&](const Ref<Transform>& wheel, int index, Vector3 rest, float spin, float steer) {
    if (!wheel) return;
    const WheelState s = vehicle_->wheel(index);
    const float hang = carrying_ ? s.suspensionLength : settings.suspensionTravel * 0.5f;
    wheel->SetLocalPosition(rest + Vector3{0, settings.suspensionTravel * 0.5f - hang, 0});
    wheel->SetLocalRotation(Quaternion::AngleAxis(steer, Vector3::Up()) *
                            Quaternion::AngleAxis(spin, Vector3::Right()));
  };
  place(frontWheel, front_, frontRest_, frontSpin_, steerDeg_);
  place(rearWheel, rear_, rearRest_, rearSpin_, 0);
  if (steeringHead)
    steeringHead->SetLocalRotation(headRest_ * Quaternion::AngleAxis(steerDeg_, Vector3::Up()));
  ShowLean();
}

void MotorbikeController::ShowLean() {
  if (!leanPivot) {
    FollowMounts();
    return;
  }
  const float l = shownLeanDeg_ * kDeg2Rad;
  leanPivot->SetLocalRotation(
      Quaternion::LookRotation(Vector3::Forward(), Vector3{std::sin(l), std::cos(l), 0}));
  FollowMounts();
}

void MotorbikeController::FollowMounts() {
  for (const Mount& m : mounts)
    if (m.follower && m.anchor)
      m.follower->SetPositionAndRotation(m.anchor->position(), m.anchor->rotation());
}

void MotorbikeController::Sound() {
  if (!engineSound) return;
  if (crashed_) return;
  const int band = EngineBandOf(rpm_);
  if (band != soundBand_ || !engineSound->isPlaying()) {
    soundBand_ = band;
    engineSound->loop = true;
    engineSound->SetClip(EngineLoop(band));
    engineSound->Play();
  }
  engineSound->volume = 0.3f + 0.5f * mathf::Clamp01(throttleInput);
}

}  // namespace velorand::motorbike
