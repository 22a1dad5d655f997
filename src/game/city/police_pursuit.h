// Police in the city: the spawner that puts police cars next to the player's car and removes them
// all, the flashing lights and alternating sirens of each police car, a speed trap that calls the
// police, the watch that calls them off once the player has got away, and the one that books the
// player who stops beside a police car.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/world.h"

namespace velorand::game {

class SpawnPoliceAI : public Component {
 public:
  static constexpr int kMaxPolice = 5;  // between two removals

  TemplateRef PoliceAiTemplate;
  std::vector<Ref<GameObject>> AIIS;  // the cars made since the last removal, in creation order
  int32_t SpawnCount = 0;

  // One more police car 10 to 19 m along +x and +z from the player's car, while fewer than five
  // were made since the last removal.
  void AddPoliceToScene();
  // Calls off every police car of this spawner and starts counting again. The cars are taken away one
  // a frame: each is a few hundred objects, and five at once would stall a frame. They are out of the
  // player's reach by then (the police lost the car) and no longer count.
  void GoneAllPolice();
  // Police cars of this spawner that still exist.
  int livePolice() const;

  void Update() override;
  void OnDisable() override;

 private:
  std::vector<Ref<GameObject>> leaving_;  // called off, still to be destroyed
};

// On each police car, beside its audio source: red and blue lights taking turns every 0.1 s, and
// the two siren sounds taking turns every 15 s.
class Police_AI_siren : public Component {
 public:
  static constexpr float kFlashSeconds = 0.1f;
  static constexpr float kSirenSeconds = 15;

  Ref<GameObject> BlueFlares;
  Ref<GameObject> RedFlares;
  audio::AudioClipPtr Siren1;
  audio::AudioClipPtr Siren2;

  void Start() override;
  // Starts one more light alternation beside any that already runs.
  void ActivePoliceAiFlare();

 private:
  Routine Flash();
  Routine Sirens();
};

// A speed trap on a trigger volume: the player's car passing faster than the limit calls a police car.
class PoliceSpeedTrap : public Component {
 public:
  Ref<SpawnPoliceAI> Spawner;
  float SpeedLimit = 60;   // km/h
  std::string CalledText;  // the notice when the police are called

  void OnTriggerEnter(Collider& other) override;
};

// Calls the police off once every police car has stayed far from the player's car for a while.
class PoliceEscape : public Component {
 public:
  Ref<SpawnPoliceAI> Spawner;
  float LoseDistance = 90;  // metres
  float LoseSeconds = 3;
  std::string LostText;  // the notice when the player got away

  void Update() override;
  float farSeconds() const { return farFor_; }

 private:
  float farFor_ = 0;
};

// Stopping close to a police car ends the chase the other way: the player is booked. Standing (slower
// than StopSpeed) within CatchDistance of any police car for CatchSeconds costs Fine from "Bank" (all
// that is left when the balance is smaller; never below 0), says so, and calls the police off.
class PoliceBust : public Component {
 public:
  Ref<SpawnPoliceAI> Spawner;
  // Metres between the two cars' middles: a police car pulled up behind (its driver stops 8 m from
  // the car it chases) or beside the player, some 5 m of road between the bumpers.
  float CatchDistance = 10;
  float CatchSeconds = 3;
  float StopSpeed = 3;  // km/h; slower than this counts as stopped
  int32_t Fine = 5000;
  std::string BustedText;  // the notice, before the amount taken

  void Update() override;
  float nearSeconds() const { return nearFor_; }
  // The amount the last booking took (less than Fine when the balance was short).
  int32_t lastFine() const { return lastFine_; }

 private:
  float nearFor_ = 0;
  int32_t lastFine_ = 0;
};

}  // namespace velorand::game
