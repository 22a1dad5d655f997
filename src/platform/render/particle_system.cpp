/*
 * Runs particle effects on the CPU: presets fill the settings, Update passes the frame's time to
 * Simulate, and Spawn adds particles either from the emission rate or from Play's burst and Emit.
 * A step ages and moves the live particles first, then emits, then rebuilds the bounds, so
 * newborns are inside the box but have not moved yet. Awake seeds the random stream that Spawn
 * draws from and makes the material. Graphics holds the system only while it is enabled and
 * supplies the quality factor that scales both the rate and the cap.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/render/graphics.h"

namespace velorand::render {

namespace {

// One soft disc shared by every particle material made from settings.
TexturePtr ParticleTexture() {
  static TexturePtr texture = [] {
    auto t = textures::SoftDisc(64, 0.15f);
    t->filter = FilterMode::kBilinear;
    return t;
  }();
  return texture;
}

uint32_t gSeed = 0x9e3779b9u;

}  // namespace

// Negative gravity makes the puffs rise while they grow and fade to zero alpha. At 14 a second and
// 3.25 s of average life about 45 are alive, well under the cap.
ParticleSettings ParticleSettings::Smoke() {
  ParticleSettings s;
  s.emissionRate = 14;
  s.maxParticles = 120;
  s.lifetimeMin = 2.5f;
  s.lifetimeMax = 4.0f;
  s.speedMin = 0.6f;
  s.speedMax = 1.2f;
  s.sizeStart = 0.4f;
  s.sizeEnd = 2.4f;
  s.colorStart = {0.42f, 0.42f, 0.44f, 0.6f};
  s.colorEnd = {0.75f, 0.75f, 0.78f, 0};
  s.gravity = -0.25f;
  s.drag = 0.3f;
  s.coneAngle = 12;
  s.shapeRadius = 0.15f;
  s.spin = 30;
  return s;
}

ParticleSettings ParticleSettings::Fire() {
  ParticleSettings s;
  s.emissionRate = 45;
  s.maxParticles = 160;
  s.lifetimeMin = 0.5f;
  s.lifetimeMax = 1.0f;
  s.speedMin = 0.8f;
  s.speedMax = 1.6f;
  s.sizeStart = 0.7f;
  s.sizeEnd = 0.15f;
  s.colorStart = {1.0f, 0.72f, 0.25f, 0.9f};
  s.colorEnd = {0.9f, 0.12f, 0.02f, 0};
  s.gravity = -1.5f;
  s.coneAngle = 10;
  s.shapeRadius = 0.3f;
  s.spin = 60;
  s.additive = true;
  return s;
}

ParticleSettings ParticleSettings::Flame() {
  ParticleSettings s;
  s.emissionRate = 90;
  s.maxParticles = 120;
  s.lifetimeMin = 0.15f;
  s.lifetimeMax = 0.3f;
  s.speedMin = 6;
  s.speedMax = 9;
  s.sizeStart = 0.3f;
  s.sizeEnd = 0.06f;
  s.colorStart = {0.55f, 0.75f, 1.0f, 1};
  s.colorEnd = {1.0f, 0.4f, 0.05f, 0};
  s.coneAngle = 4;
  s.shapeRadius = 0.05f;
  s.additive = true;
  return s;
}

ParticleSettings ParticleSettings::Sparks() {
  ParticleSettings s;
  s.emissionRate = 30;
  s.maxParticles = 120;
  s.lifetimeMin = 0.3f;
  s.lifetimeMax = 0.8f;
  s.speedMin = 3;
  s.speedMax = 6;
  s.sizeStart = 0.08f;
  s.sizeEnd = 0.03f;
  s.colorStart = {1.0f, 0.92f, 0.55f, 1};
  s.colorEnd = {1.0f, 0.4f, 0.1f, 0};
  s.gravity = 9.81f;
  s.coneAngle = 50;
  s.shapeRadius = 0.05f;
  s.additive = true;
  return s;
}

// Keeps the low 24 bits, which a float holds exactly, so the result can be 0 but never 1. The
// state must not be zero, since xorshift would then stay at zero.
float ParticleSystem::Random01() {
  // xorshift32: each system has its own stream, so effects never disturb the game's random source.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ & 0xffffff) / 16777216.0f;
}

void ParticleSystem::EnsureMaterial() {
  // Keeps a material that was supplied from outside; one made here is replaced only when the blend
  // mode changed.
  if (material && !(ownMaterial_ && madeAdditive_ != settings.additive)) return;
  ownMaterial_ = true;
  madeAdditive_ = settings.additive;
  material = std::make_shared<Material>(settings.additive ? "Particles/Additive" : "Particles/Alpha Blended");
  material->SetTexture("_MainTex", ParticleTexture());
}

void ParticleSystem::Awake() {
  // Steps the shared seed so that systems woken one after another get different streams.
  rng_ = gSeed = gSeed * 1664525u + 1013904223u;
  if (rng_ == 0) rng_ = 1;
  EnsureMaterial();
  if (settings.playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
  world().System<Graphics>().Register(*this);
}

void ParticleSystem::OnDisable() {
  if (auto* g = world().FindSystem<Graphics>()) g->Unregister(*this);
}

// Playing again while already playing keeps the elapsed time and the emission debt, but still
// fires the burst.
void ParticleSystem::Play() {
  if (!playing_) {
    elapsed_ = 0;
    emitDebt_ = 0;
  }
  playing_ = true;
  if (settings.burst > 0) Emit(settings.burst);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::SetTint(Color c) {
  EnsureMaterial();
  // The tint is this system's own: copy a material that others may share.
  if (material.use_count() > 1) material = material->Clone();
  // No longer counts as made here, so EnsureMaterial will not replace it and lose the tint, even
  // if `settings.additive` changes later.
  ownMaterial_ = false;
  material->SetColor(Material::kTintColor, c);
}

void ParticleSystem::Emit(int count) {
  Spawn(count);
}

void ParticleSystem::Spawn(int count) {
  float factor = 1;
  if (auto* g = world().FindSystem<Graphics>()) factor = g->quality().particleFactor;
  // The quality factor shrinks the cap too, but at least one particle is allowed: 120 at 0.25
  // gives 30.
  int cap = std::max(1, static_cast<int>(settings.maxParticles * factor));
  Vector3 origin = transform().position();
  Quaternion rot = transform().rotation();
  float cone = std::tan(settings.coneAngle * kDeg2Rad);
  // Particles beyond the cap are dropped, not owed for later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < cap; ++i) {
    Particle p;
    // The square root spreads births evenly over the disc's area; a plain random radius would
    // crowd the centre.
    float a = Random01() * 2 * kPi, r = std::sqrt(Random01()) * settings.shapeRadius;
    p.position = origin + rot * Vector3{std::cos(a) * r, 0, std::sin(a) * r};
    float ca = Random01() * 2 * kPi, cr = std::sqrt(Random01()) * cone;
    // Picks a point on a disc one unit up whose radius is the cone's tangent, so the direction
    // stays within `coneAngle` of the emitter's up.
    Vector3 dir = Vector3{std::cos(ca) * cr, 1, std::sin(ca) * cr}.Normalized();
    p.velocity = rot * dir * mathf::LerpUnclamped(settings.speedMin, settings.speedMax, Random01());
    // The floor keeps the age / lifetime divisions in ColorOf and SizeOf from dividing by zero.
    p.lifetime =
        std::max(0.01f, mathf::LerpUnclamped(settings.lifetimeMin, settings.lifetimeMax, Random01()));
    p.rotation = Random01() * 360;
    p.spin = settings.spin * (Random01() < 0.5f ? -1.0f : 1.0f);
    particles_.push_back(p);
  }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  return Color::Lerp(settings.colorStart, settings.colorEnd, p.age / p.lifetime);
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return mathf::Lerp(settings.sizeStart, settings.sizeEnd, p.age / p.lifetime);
}

void ParticleSystem::Update() {
  Simulate(world().clock().deltaTime);
}

// A `dt` of zero or less moves and emits nothing, but still refreshes the bounds.
void ParticleSystem::Simulate(float dt) {
  if (dt > 0) {
    Vector3 fall = Vector3::Down() * settings.gravity * dt;
    // Clamped at zero so that strong drag or a long frame stops a particle instead of reversing
    // it.
    float keep = std::max(0.0f, 1 - settings.drag * dt);
    for (size_t i = 0; i < particles_.size();) {
      Particle& p = particles_[i];
      p.age += dt;
      if (p.age >= p.lifetime) {
        // Fills the gap with the last particle, so removal is cheap but order is not kept. `i`
        // stays put because the moved particle has not been stepped yet.
        p = particles_.back();
        particles_.pop_back();
        continue;
      }
      p.velocity = (p.velocity + fall) * keep;
      p.position += p.velocity * dt;
      p.rotation += p.spin * dt;
      ++i;
    }
    if (playing_) {
      elapsed_ += dt;
      // The step that reaches the duration emits nothing; live particles carry on.
      if (!settings.looping && elapsed_ >= settings.duration) {
        playing_ = false;
      } else {
        float factor = 1;
        if (auto* g = world().FindSystem<Graphics>()) factor = g->quality().particleFactor;
        emitDebt_ += settings.emissionRate * factor * dt;
        int n = static_cast<int>(emitDebt_);
        // Carries the fraction over, so low rates still emit: 14 a second at 60 frames owes 0.23 a
        // frame, and the fifth frame spawns one and keeps 0.17.
        emitDebt_ -= n;
        Spawn(n);
      }
    }
  }
  if (particles_.empty()) {
    bounds_ = {transform().position(), {}};
    return;
  }
  Vector3 lo = particles_[0].position, hi = lo;
  for (auto& p : particles_) {
    lo = Vector3::Min(lo, p.position);
    hi = Vector3::Max(hi, p.position);
  }
  // Positions are only the quads' centres, so the box grows by the larger of the two sizes on
  // every side.
  float pad = std::max(settings.sizeStart, settings.sizeEnd);
  bounds_ = Bounds::FromMinMax(lo - Vector3::One() * pad, hi + Vector3::One() * pad);
}

}  // namespace velorand::render
