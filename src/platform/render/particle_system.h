// Particle effects: smoke, fire, flames and sparks. Particles are simulated on game time in Update and
// drawn as camera-facing quads, one draw call per system. The quality level scales how many are born.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace velorand::render {

struct ParticleSettings {
  bool looping = true;
  bool playOnAwake = true;
  float duration = 5;       // seconds of emission of one non-looping play
  float emissionRate = 10;  // particles per second
  int burst = 0;            // particles born at once when play starts
  int maxParticles = 200;
  float lifetimeMin = 1, lifetimeMax = 2;
  float speedMin = 0.5f, speedMax = 1.5f;
  float sizeStart = 0.3f, sizeEnd = 1.0f;  // metres, over the particle's life
  Color colorStart{1, 1, 1, 1}, colorEnd{1, 1, 1, 0};
  float gravity = 0;         // metres per second squared downwards (negative rises)
  float drag = 0;            // share of the speed lost per second
  float coneAngle = 15;      // degrees around the emitter's up (+y)
  float shapeRadius = 0.1f;  // particles are born within this distance of the emitter
  float spin = 0;            // degrees per second, random sign
  bool additive = false;     // glowing (fire, sparks) rather than covering (smoke)

  static ParticleSettings Smoke();
  static ParticleSettings Fire();
  static ParticleSettings Flame();  // a jet (exhaust, rocket) along +y
  static ParticleSettings Sparks();
};

struct Particle {
  Vector3 position, velocity;
  float age = 0, lifetime = 1;
  float rotation = 0, spin = 0;
};

class ParticleSystem : public Component {
 public:
  ParticleSettings settings;
  // A particle material; one is made from the settings (soft disc, additive or alpha) when unset.
  MaterialPtr material;

  void Play();
  // Stops emitting; live particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Tints every particle ("_TintColor" of its material, which becomes its own).
  void SetTint(Color c);
  const std::vector<Particle>& particles() const { return particles_; }
  // World-space box around the live particles.
  Bounds bounds() const { return bounds_; }
  // The colour and size of a particle at the current point of its life.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Advances the simulation by `dt` seconds (Update passes the frame's game time).
  void Simulate(float dt);

 private:
  friend class Graphics;
  // Makes the default material, again when `settings.additive` changed since it was made.
  void EnsureMaterial();
  float Random01();
  void Spawn(int count);

  std::vector<Particle> particles_;
  bool playing_ = false;
  float elapsed_ = 0;
  float emitDebt_ = 0;  // fractional particles owed by the emission rate
  uint32_t rng_ = 0;
  Bounds bounds_;
  int slot_ = -1;
  bool ownMaterial_ = false;
  bool madeAdditive_ = false;
};

}  // namespace velorand::render
