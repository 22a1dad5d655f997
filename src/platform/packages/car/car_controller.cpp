#include "platform/packages/car/car_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/packages/car/car_drivetrain.h"
#include "platform/packages/car/car_scene_manager.h"
#include "platform/packages/car/car_settings.h"
#include "platform/packages/car/deformable_mesh.h"
#include "platform/packages/car/skidmark_renderer.h"
#include "platform/packages/car/skidmarks.h"
#include "platform/physics/collision.h"
#include "platform/physics/raycast_vehicle.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/graphics.h"

namespace velorand::car {

namespace {

// Off the throttle in gear, the engine holds the car back by this share of its weight at the rev
// limit, less at low revs (with drag and rolling, 100 km/h coasts down by about 15 km/h in 5 s).
constexpr float kEngineBraking = 0.05f;
constexpr float kReverseTopSpeed = 35;  // km/h
// The tyre: full grip up to the peak slip angle, falling to the sliding share of it by the slide
// angle and staying there. A locked wheel slides at that share too.
constexpr float kPeakSlipAngle = 7;    // degrees
constexpr float kSlideSlipAngle = 20;  // degrees
constexpr float kSlideGrip = 0.75f;
constexpr float kSlipAngleSpeed = 2;  // m/s; below it there is no slip angle worth the name
// Anti-lock keeps each wheel's brake this far under its tyre's grip, which leaves the tyre most of its
// side grip for steering.
constexpr float kAntiLockShare = 0.95f;
// Below this speed a locked tyre's friction fades with its sliding speed, so a car held on its
// handbrake stands still instead of shivering.
constexpr float kLockCreep = 0.5f;     // m/s
constexpr float kReverseDelay = 0.3f;  // s of brake at a standstill before the automatic reverses
constexpr float kSteerRate = 200;      // degrees per second the front wheels turn at most
constexpr float kSkidThreshold = 0.25f;
constexpr float kSkidSpacing = 0.3f;        // m between skid-mark sections
constexpr float kSkidLift = 0.05f;          // m of skid mark above the contact
constexpr float kDentPerSpeed = 0.015f;     // m of dent per m/s of impact at strength 1
constexpr float kRollInfluence = 0.12f;     // how much the tyres' side forces roll the body
constexpr BehaviorPreset kDefaultPreset{};  // grip as the car's own, before settings exist

}  // namespace

Vector3 CarWheel::mountPoint() {
  if (!mountKnown_) {
    mount_ = transform().localPosition();
    mountKnown_ = true;
  }
  return mount_;
}

CarController::CarController() = default;
CarController::~CarController() = default;

void CarController::ApplyDefinition(const CarDefinition& d) {
  maxspeed = d.maxspeed;
  engineTorque = d.engineTorque;
  minEngineRPM = d.minEngineRPM;
  maxEngineRPM = d.maxEngineRPM;
  totalGears = d.gears;
  driveType = d.drive;
  brakeTorque = d.brakeTorque;
  frontBrakeShare = mathf::Clamp01(d.frontBrakeShare);
  handbrakeTorque = d.handbrakeTorque;
  airDrag = std::max(0.0f, d.airDrag);
  maxSteerAngle = d.maxSteerAngle;
  highSpeedSteerAngle = d.highSpeedSteerAngle;
  steeringWheelAngleMultiplier = d.steeringWheelAngleMultiplier;
}

// ------------------------------------------------------------------------------------------ set-up

void CarController::Awake() {
  settings_ = &world().System<CarSettings>();
  skidmarks_ = &world().System<Skidmarks>();
  if (runEngineAtAwake && fuelTank > 0) engineRunning = true;
  BuildVehicle();
}

void CarController::BuildVehicle() {
  if (vehicle_) return;
  Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
  if (!rb) {
    log::Error("CarController on \"" + gameObject().name + "\" needs a Rigidbody on the same object");
    return;
  }
  rigidbody_ = rb;
  Vector3 com = rb->centerOfMass();
  std::vector<CarWheel*> found;
  for (Transform* child : transform().children())
    if (CarWheel* w = child->gameObject().GetComponent<CarWheel>()) found.push_back(w);
  if (found.empty()) {
    log::Error("CarController on \"" + gameObject().name + "\" has no CarWheel children");
    return;
  }
  for (CarWheel* w : found) {
    Vector3 m = w->mountPoint();
    w->front_ = m.z > com.z;
    w->left_ = m.x < 0;
  }
  auto pick = [&](Ref<CarWheel>& slot, bool front, bool left) {
    if (slot) return;
    for (CarWheel* w : found)
      if (w->front_ == front && w->left_ == left) {
        slot = w;
        return;
      }
  };
  pick(FrontLeftWheel, true, true);
  pick(FrontRightWheel, true, false);
  pick(RearLeftWheel, false, true);
  pick(RearRightWheel, false, false);
  for (Ref<CarWheel>* named : {&FrontLeftWheel, &FrontRightWheel, &RearLeftWheel, &RearRightWheel})
    if (*named) wheels_.push_back(*named);
  for (CarWheel* w : found)
    if (std::find(wheels_.begin(), wheels_.end(), w) == wheels_.end()) wheels_.push_back(w);

  // Share of the weight on the front axle, from where the centre of mass sits between the axles.
  float frontZ = 0, rearZ = 0;
  int fronts = 0, rears = 0;
  float driveRadius = 0;
  int driven = 0;
  for (auto& ref : wheels_) {
    CarWheel* w = ref.get();
    (w->front_ ? frontZ : rearZ) += w->mountPoint().z;
    ++(w->front_ ? fronts : rears);
  }
  if (fronts && rears) {
    frontZ /= fronts;
    rearZ /= rears;
    frontLoadShare_ = std::clamp((com.z - rearZ) / (frontZ - rearZ), 0.2f, 0.8f);
  }
  vehicle_ = std::make_unique<RaycastVehicle>(*rb);
  for (auto& ref : wheels_) {
    CarWheel* w = ref.get();
    w->index_ = vehicle_->AddWheel(Setup(*w));
    w->tunedDistance_ = w->suspensionDistance;
    w->state_.suspensionLength = w->suspensionDistance * 0.5f;
    if (Driven(*w)) {
      driveRadius += w->radius;
      ++driven;
    }
  }
  drivenWheels_ = driven;
  driveRadius_ = driven ? driveRadius / driven : 0.33f;
}

bool CarController::Driven(const CarWheel& w) const {
  switch (driveType) {
    case DriveType::kFrontWheels:
      return w.front_;
    case DriveType::kRearWheels:
      return !w.front_;
    case DriveType::kAllWheels:
      return true;
  }
  return false;
}

WheelSetup CarController::Setup(const CarWheel& w) const {
  // The spring is tuned so the car settles at half the travel whatever the distance; the dampers
  // stay at the same fraction of critical damping.
  float distance = std::max(0.05f, w.suspensionDistance);
  float share = w.front_ ? frontLoadShare_ : 1 - frontLoadShare_;
  float wheelShare = share * 0.5f;
  WheelSetup s;
  s.mountPoint = w.mount_;
  s.radius = w.radius;
  s.restLength = distance;
  s.stiffness = wheelShare * kGravity / (distance * 0.5f);
  float critical = 2 * std::sqrt(s.stiffness * wheelShare);
  s.dampingCompression = 0.35f * critical;
  s.dampingRelaxation = 0.5f * critical;
  s.grip = WheelGrip(w);
  s.maxSuspensionForce = 8 * wheelShare * (rigidbody_ ? rigidbody_->mass() : 1000) * kGravity;
  s.rollInfluence = kRollInfluence;
  s.front = w.front_;
  return s;
}

// The tyre's peak grip as the behaviour preset makes it.
float CarController::WheelGrip(const CarWheel& w) const {
  const BehaviorPreset& preset = settings_ ? settings_->behavior() : kDefaultPreset;
  return w.grip * (w.front_ ? preset.frontGrip : preset.rearGrip);
}

void CarController::TuneWheels() {
  // The grip Bullet holds changes every step with the slip (DriveWheels); the suspension only when
  // its travel is changed.
  for (auto& ref : wheels_) {
    CarWheel* w = ref.get();
    if (!w || w->suspensionDistance == w->tunedDistance_) continue;
    w->tunedDistance_ = w->suspensionDistance;
    w->tunedGrip_ = -1;
    vehicle_->TuneWheel(w->index_, Setup(*w));
  }
}

// ------------------------------------------------------------------------------------- lifecycle

void CarController::OnEnable() {
  world().System<CarSceneManager>().Add(*this);
}

void CarController::Start() {
  if (registerAsPlayerVehicle) world().System<CarSceneManager>().RegisterPlayerVehicle(*this);
  if (headLightsAtNight && world().System<render::Graphics>().environment().night) headLightsOn = true;
}

void CarController::OnDisable() {
  Park();
  braking_ = false;
  world().System<CarSceneManager>().Remove(*this);
}

void CarController::OnDestroy() {
  vehicle_.reset();
}

void CarController::Park() {
  if (!vehicle_) return;
  for (auto& ref : wheels_) {
    if (!ref) continue;
    vehicle_->SetEngineForce(ref->index_, 0);
    vehicle_->SetBrake(ref->index_, brakeTorque / std::max(0.1f, ref->radius));
  }
}

void CarController::Update() {
  if (repairNow) Repair();
  ShowParts();
}

void CarController::FixedUpdate() {
  if (!vehicle_) BuildVehicle();
  if (!vehicle_ || !rigidbody_) return;
  float dt = Time::fixedDeltaTime();
  preStepVelocity_ = rigidbody_->velocity();
  preStepAngularVelocity_ = rigidbody_->angularVelocity();
  UpdateWheelStates(dt);
  TuneWheels();
  Drive(dt);
}

void CarController::LateUpdate() {
  PlaceWheels();
}

// --------------------------------------------------------------------------------------- driving

float CarController::GearRatio(int gear) const {
  return car::GearRatio(maxspeed, maxEngineRPM, totalGears, gear, driveRadius_);
}

float CarController::EngineCurve(float rpm) const {
  return car::EngineCurve(rpm, maxEngineRPM);
}

float CarController::SteerAngleLimit() const {
  return mathf::Lerp(maxSteerAngle, highSpeedSteerAngle, speed / 120.0f);
}

void CarController::Drive(float dt) {
  Rigidbody& rb = *rigidbody_;
  Transform& self = transform();
  Vector3 velocity = rb.velocity();
  forwardSpeed_ = vehicle_->forwardSpeed();
  // The speedometer ignores the body's bounce on its springs: Bullet pushes the body up after each
  // step, so even a car at rest reads about g·dt upwards between steps.
  Vector3 local = self.InverseTransformDirection(velocity);
  float planar = std::hypot(local.x, local.z);
  speed = planar * 3.6f;
  slipAngle_ = planar > 1 ? std::atan2(local.x, std::fabs(local.z)) * kRad2Deg : 0;

  float throttle = 0, brake = 0, steer = 0, handbrake = 0, boost = 1;
  if (canControl) {
    throttle = mathf::Clamp01(throttleInput);
    brake = mathf::Clamp01(brakeInput);
    steer = mathf::Clamp(steerInput, -1.0f, 1.0f);
    handbrake = mathf::Clamp01(handbrakeInput);
    boost = mathf::Clamp(boostInput, 1.0f, 3.0f);
  }
  float forwardKmh = forwardSpeed_ * 3.6f;

  // Direction: the automatic gearbox reverses when the brake is held at a standstill, and goes
  // forward again when the throttle is held at a standstill in reverse.
  bool automatic = settings_->useAutomaticGear;
  if (automatic) {
    bool wantsOtherWay = currentGear >= 0 ? (forwardKmh < 1 && brake > 0.1f && throttle < 0.1f)
                                          : (forwardKmh > -1 && throttle > 0.1f && brake < 0.1f);
    reverseTimer_ = wantsOtherWay ? reverseTimer_ + dt : 0;
    if (reverseTimer_ > kReverseDelay) {
      currentGear = currentGear >= 0 ? -1 : 0;
      reverseTimer_ = 0;
    }
  }
  bool reverse = currentGear < 0;
  float drive = reverse && automatic ? brake : throttle;
  float pedalBrake = reverse && automatic ? throttle : brake;
  if (!engineRunning) drive = 0;

  // Engine speed follows the driven wheels through the gearbox; at a standstill the clutch slips
  // and the throttle revs it freely.
  float ratio = GearRatio(reverse ? 0 : currentGear);
  float wheelRPM = std::fabs(forwardSpeed_) / driveRadius_ * 60 / (2 * kPi);
  float rpmFromWheels = wheelRPM * ratio;
  float targetRPM = 0;
  if (engineRunning)
    targetRPM = std::min(
        maxEngineRPM, std::max(rpmFromWheels, minEngineRPM + drive * 0.3f * (maxEngineRPM - minEngineRPM)));
  engineRPM += (targetRPM - engineRPM) * std::min(1.0f, dt * 10);

  if (shiftTimer_ > 0) shiftTimer_ -= dt;
  if (automatic && !reverse && shiftTimer_ <= 0) {
    if (drive > 0 && rpmFromWheels > 0.92f * maxEngineRPM && currentGear < totalGears - 1) {
      ++currentGear;
      shiftTimer_ = kShiftTime;
    } else if (currentGear > 0 && rpmFromWheels * GearRatio(currentGear - 1) / ratio < 0.72f * maxEngineRPM) {
      --currentGear;
    }
  }

  float engineForce = 0;
  if (drive > 0 && shiftTimer_ <= 0 && rpmFromWheels < maxEngineRPM) {
    float torque = engineTorque * EngineCurve(std::max(rpmFromWheels, minEngineRPM));
    engineForce =
        torque * ratio / driveRadius_ * drive * boost * AccelerationShare(rb.mass(), ratio, driveRadius_);
    float cap = reverse ? std::min(kReverseTopSpeed, maxspeed) : maxspeed;
    float along = reverse ? -forwardKmh : forwardKmh;
    engineForce *= mathf::Clamp01((cap - along) / std::max(1.0f, cap * kLimiterBand));
    if (reverse) engineForce = -engineForce;
  }
  appliedThrottle_ = drive;
  // The foot brake, or the hand brake holding the car still (as a driver waiting at a light holds
  // the pedal); the hand brake pulled at speed is a slide, which lights no brake lamp.
  braking_ = pedalBrake > 0.05f || (handbrake > 0.5f && std::fabs(forwardKmh) < 2);

  float limit = SteerAngleLimit();
  // Counter-steer (drift preset): the wheels follow the direction of travel, which keeps a slide
  // from turning into a spin.
  float wanted = steer * limit + settings_->behavior().counterSteer * slipAngle_;
  wanted = mathf::Clamp(wanted, -maxSteerAngle, maxSteerAngle);
  steerAngle_ = mathf::MoveTowards(steerAngle_, wanted, kSteerRate * dt);
  DriveWheels(engineForce, pedalBrake, handbrake, engineRunning && drive == 0 && shiftTimer_ <= 0);
  rb.AddForce(velocity * (-airDrag * velocity.Magnitude()));
  // Drift stability: as the slide nears the preset's limit, take away yaw that would deepen it.
  const BehaviorPreset& preset = settings_->behavior();
  if (preset.slipLimit > 0 && std::fabs(slipAngle_) > preset.slipLimit * 0.5f) {
    Vector3 up = self.up();
    float yawRate = Vector3::Dot(rb.angularVelocity(), up);
    if (yawRate * slipAngle_ < 0) {
      float excess =
          mathf::Clamp01((std::fabs(slipAngle_) - preset.slipLimit * 0.5f) / (preset.slipLimit * 0.5f));
      rb.AddTorque(up * (-yawRate * excess * 0.25f), ForceMode::kVelocityChange);
    }
  }

  if (engineRunning && useFuelConsumption) {
    fuelTank -= (idleFuelConsumption + fuelConsumption * drive * engineRPM / maxEngineRPM) * dt;
    if (fuelTank <= 0) {
      fuelTank = 0;
      KillEngine();
    }
  }
}

namespace {

// Grip falls from its peak once the tyre's slip angle passes the peak angle, down to the sliding share.
float LateralGrip(float slipDegrees) {
  float past = (slipDegrees - kPeakSlipAngle) / (kSlideSlipAngle - kPeakSlipAngle);
  return 1 - (1 - kSlideGrip) * mathf::Clamp01(past);
}

}  // namespace

void CarController::DriveWheels(float engineForce, float pedalBrake, float handbrake, bool engineBraking) {
  Rigidbody& rb = *rigidbody_;
  const Vector3 up = transform().up();
  const Vector3 forward = transform().forward();
  const Quaternion steer = Quaternion::AngleAxis(steerAngle_, up);
  const float weight = rb.mass() * kGravity;
  const float revs = mathf::Clamp01(engineRPM / std::max(1.0f, maxEngineRPM));
  const float engineDrag =
      engineBraking && drivenWheels_ ? kEngineBraking * (0.4f + 0.6f * revs) * weight / drivenWheels_ : 0;
  for (auto& ref : wheels_) {
    CarWheel* w = ref.get();
    if (!w) continue;
    const float radius = std::max(0.1f, w->radius);
    const bool driven = Driven(*w);
    const float load = w->state_.grounded ? w->state_.suspensionForce : 0;
    const float peak = WheelGrip(*w);
    const float hold = peak * load;  // the most the tyre gives before it lets go, N
    const float share = w->front_ ? frontBrakeShare : 1 - frontBrakeShare;
    const float service = pedalBrake * brakeTorque / radius * 2 * share;
    const float hand = w->front_ ? 0 : handbrake * handbrakeTorque / radius;
    const float steerAngle = w->front_ ? steerAngle_ : 0;
    // A brake stronger than the tyre stops the wheel turning: a slide, which anti-lock never lets the
    // service brakes start. The handbrake always may.
    w->locked_ = load > 0 && (hand > hold || (!antiLock && service > hold));
    if (w->locked_) {
      vehicle_->SetControls(w->index_, 0, 0, steerAngle);
      if (w->tunedGrip_ != 0) vehicle_->SetGrip(w->index_, w->tunedGrip_ = 0);
      SlideLockedWheel(*w, peak * kSlideGrip);
      continue;
    }
    w->slideSpeed_ = 0;
    float force = driven && drivenWheels_ ? engineForce / static_cast<float>(drivenWheels_) : 0;
    float brake = (antiLock ? std::min(service, hold * kAntiLockShare) : service) + hand;
    float resistance = kRollingResistance * (load > 0 ? load : weight / 4) + (driven ? engineDrag : 0);
    // Bullet lets an engine force override the brake on the same wheel.
    vehicle_->SetControls(w->index_, force, force != 0 ? 0 : std::max(brake, resistance), steerAngle);

    // The slip angle between where the wheel points and where its patch goes sets the side grip.
    float grip = peak;
    if (w->state_.grounded) {
      Vector3 patch = rb.GetPointVelocity(w->state_.contactPoint);
      Vector3 heading = w->front_ ? steer * forward : forward;
      Vector3 side = Vector3::Cross(up, heading);
      float along = Vector3::Dot(patch, heading), across = Vector3::Dot(patch, side);
      if (std::hypot(along, across) > kSlipAngleSpeed)
        grip *= LateralGrip(std::atan2(std::fabs(across), std::fabs(along)) * kRad2Deg);
    }
    if (grip != w->tunedGrip_) vehicle_->SetGrip(w->index_, w->tunedGrip_ = grip);
  }
}

void CarController::SlideLockedWheel(CarWheel& w, float slideGrip) {
  // The patch slides: friction against its motion over the ground, at the sliding grip. It acts
  // raised towards the centre of mass as Bullet's own tyre forces do, so a slide rolls the body no
  // more than a turn.
  Rigidbody& rb = *rigidbody_;
  const WheelState& s = w.state_;
  Vector3 patch = rb.GetPointVelocity(s.contactPoint);
  patch = patch - s.contactNormal * Vector3::Dot(patch, s.contactNormal);
  float sliding = patch.Magnitude();
  w.slideSpeed_ = sliding;
  if (sliding < 1e-4f) return;
  Vector3 friction = patch * (-slideGrip * s.suspensionForce / std::max(sliding, kLockCreep));
  Vector3 toCentre = rb.worldCenterOfMass() - s.contactPoint;
  Vector3 at =
      s.contactPoint + s.contactNormal * (Vector3::Dot(toCentre, s.contactNormal) * (1 - kRollInfluence));
  rb.AddForceAtPosition(friction, at);
}

void CarController::UpdateWheelStates(float dt) {
  bool marks = settings_->useSkidmarks && useSkidmarks;
  for (auto& ref : wheels_) {
    CarWheel* w = ref.get();
    if (!w) continue;
    vehicle_->ReadWheel(w->index_, w->state_);
    // A locked tyre's grip is out of Bullet's hands: it skids as fast as its patch slides.
    if (w->locked_) w->state_.skid = w->state_.grounded ? mathf::Clamp01(w->slideSpeed_ / 4) : 0;
    if (w->state_.grounded && !w->locked_) {
      // fmod leaves a value inside (-360, 360) exactly as it is, so it only runs once a turn.
      float spin = w->spin_ + forwardSpeed_ / w->radius * dt * kRad2Deg;
      w->spin_ = std::fabs(spin) < 360.0f ? spin : std::fmod(spin, 360.0f);
    }
    if (marks && w->state_.grounded && w->state_.skid > kSkidThreshold) {
      if (w->skidmark_ < 0 ||
          Vector3::Distance(w->lastSkidPosition_, w->state_.contactPoint) > kSkidSpacing) {
        if (!skidmarkRenderer_) skidmarkRenderer_ = &SkidmarkRenderer::In(world());
        Vector3 side = transform().right() * (w->width * 0.5f);
        // Lifted clear of a drawn road that stands a little proud of the surface the wheels touch.
        w->skidmark_ = skidmarks_->Add(w->state_.contactPoint + w->state_.contactNormal * kSkidLift,
                                       w->state_.contactNormal, side, mathf::Clamp01(w->state_.skid * 1.5f),
                                       w->skidmark_);
        w->lastSkidPosition_ = w->state_.contactPoint;
      }
    } else {
      w->skidmark_ = -1;
    }
  }
}

void CarController::PlaceWheels() {
  for (auto& ref : wheels_) {
    CarWheel* w = ref.get();
    if (!w || w->transform().parent() != &transform()) continue;
    float steer = w->front_ ? steerAngle_ : 0;
    float camber = w->left_ ? w->camber : -w->camber;
    if (steer != w->shownSteer_ || camber != w->shownCamber_) {
      w->shownSteer_ = steer;
      w->shownCamber_ = camber;
      w->steerAndCamber_ =
          Quaternion::AngleAxis(steer, Vector3::Up()) * Quaternion::AngleAxis(camber, Vector3::Forward());
    }
    float half = w->spin_ * kDeg2Rad * 0.5f;
    w->transform().SetLocalPosition(w->mount_ + Vector3{0, -w->state_.suspensionLength, 0});
    w->transform().SetLocalRotation(w->steerAndCamber_ * Quaternion{std::sin(half), 0, 0, std::cos(half)});
  }
  if (Transform* wheel = steeringWheel.get()) {
    if (!steeringWheelRestKnown_) {
      steeringWheelRest_ = wheel->localRotation();
      steeringWheelRestKnown_ = true;
    }
    // Clockwise, seen from the driver's seat, for a right turn.
    wheel->SetLocalRotation(
        steeringWheelRest_ *
        Quaternion::AngleAxis(-steerAngle_ * steeringWheelAngleMultiplier, Vector3::Forward()));
  }
}

void CarController::ShowParts() {
  // Lamps follow the switch when it changes (or lamps are added), so that whoever shows or hides one
  // lamp in between (a flasher alternating the two beams) keeps it so until the next switch.
  const int switchState = headLightsOn ? 1 : 0;
  if (switchState != shownHeadLights_ || headLights.size() != shownLampCount_) {
    for (auto& light : headLights)
      if (light && light->activeSelf() != headLightsOn) light->SetActive(headLightsOn);
    shownHeadLights_ = switchState;
    shownLampCount_ = headLights.size();
  }
  for (auto& flame : exhaustFlames)
    if (flame && flame->activeSelf() != useExhaustFlame) flame->SetActive(useExhaustFlame);
}

// ------------------------------------------------------------------------------------ operations

void CarController::StartEngine() {
  if (fuelTank > 0) engineRunning = true;
}

void CarController::KillEngine() {
  engineRunning = false;
}

void CarController::GearShiftUp() {
  if (currentGear < 0) {
    currentGear = 0;
  } else if (currentGear < totalGears - 1) {
    ++currentGear;
  } else {
    return;
  }
  shiftTimer_ = kShiftTime;
}

void CarController::GearShiftDown() {
  if (currentGear > 0) {
    --currentGear;
  } else if (currentGear == 0 && std::fabs(forwardSpeed_) * 3.6f < 5) {
    currentGear = -1;
  } else {
    return;
  }
  shiftTimer_ = kShiftTime;
}

void CarController::SetFrontSuspensionDistance(float metres) {
  for (Ref<CarWheel>* w : {&FrontLeftWheel, &FrontRightWheel})
    if (*w) (*w)->suspensionDistance = std::max(0.05f, metres);
}

void CarController::SetRearSuspensionDistance(float metres) {
  for (Ref<CarWheel>* w : {&RearLeftWheel, &RearRightWheel})
    if (*w) (*w)->suspensionDistance = std::max(0.05f, metres);
}

void CarController::SetFrontCamber(float degrees) {
  for (Ref<CarWheel>* w : {&FrontLeftWheel, &FrontRightWheel})
    if (*w) (*w)->camber = degrees;
}

void CarController::SetRearCamber(float degrees) {
  for (Ref<CarWheel>* w : {&RearLeftWheel, &RearRightWheel})
    if (*w) (*w)->camber = degrees;
}

float CarController::EngineSoundPitch() const {
  float range = std::max(1.0f, maxEngineRPM - minEngineRPM);
  return 0.6f + 1.4f * mathf::Clamp01((engineRPM - minEngineRPM) / range);
}

float CarController::EngineSoundVolume() const {
  return engineRunning ? 0.35f + 0.65f * appliedThrottle_ : 0.0f;
}

// ---------------------------------------------------------------------------------------- damage

float CarController::TakeImpact(const Collision& collision, Vector3 normal) {
  // Closing speed along the normal (which points into this car).
  float closing = -Vector3::Dot(collision.relativeVelocity, normal);
  const Rigidbody* other = collision.rigidbody;
  if (closing <= 0 || !rigidbody_) return std::max(0.0f, closing);
  if (!other) return closing;  // the ground, a wall, a building: as hard as the car came
  // Meeting a free body, the car's speed along the normal changes by the share of the closing speed
  // the other's mass takes (both moving on together: nothing bounces in a crash).
  float mass = rigidbody_->mass(), otherMass = std::max(0.0f, other->mass());
  float change = closing * otherMass / (mass + otherMass);
  if (!other->isKinematic()) return change;  // the solver shared the impulse by mass already
  // A kinematic body meets the solver as a wall, which stops the car dead. One heavier than the car
  // stays a wall; a light one (a person the city walks about) gets back what a body of its mass could
  // not have taken: the whole of the step's change (the push, the pitch and the lift it gave) shrinks
  // alike, as from a smaller impulse.
  if (otherMass >= mass) return closing;
  Vector3 v = rigidbody_->velocity();
  float pushed = Vector3::Dot(v - preStepVelocity_, normal);
  if (pushed > change && pushed > 1e-3f) {
    float kept = change / pushed;
    rigidbody_->SetVelocity(preStepVelocity_ + (v - preStepVelocity_) * kept);
    Vector3 w = rigidbody_->angularVelocity();
    rigidbody_->SetAngularVelocity(preStepAngularVelocity_ + (w - preStepAngularVelocity_) * kept);
  }
  return change;
}

void CarController::OnCollisionEnter(const Collision& collision) {
  if (collision.contacts.empty()) return;
  Vector3 point, normal;
  for (const ContactPoint& c : collision.contacts) {
    point += c.point;
    normal += c.normal;
  }
  point = point / static_cast<float>(collision.contacts.size());
  normal = normal.Normalized();
  // The car's own change of speed, which is also how hard the impact dents it.
  float impact = TakeImpact(collision, normal);
  if (!useDamage || impact < minImpactSpeed) return;
  float depth = std::min(maxDeformation, damageStrength * impact * kDentPerSpeed);
  for (DeformableMesh* mesh : gameObject().GetComponentsInChildren<DeformableMesh>(true)) {
    Transform& t = mesh->transform();
    mesh->Dent(t.InverseTransformPoint(point), t.InverseTransformDirection(normal).Normalized(), depth,
               damageReach, damageSmoothing, maxDeformation);
  }
}

void CarController::Repair() {
  for (DeformableMesh* mesh : gameObject().GetComponentsInChildren<DeformableMesh>(true))
    mesh->Restore();
  repairNow = false;
}

}  // namespace velorand::car
