// The horn button of the driving screen: pressing it sounds the car's chosen horn from the start
// (again, if it still sounds); the sound plays to its end after release.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"

namespace velorand::game {

class Horn : public Component {
 public:
  std::vector<audio::AudioClipPtr> Horns;  // by the horn option
  int32_t index = 0;                       // the chosen horn

  // Reads the option and the effect volume; binds the press of a button on the same object.
  void Start() override;
  // The press of the horn button (or its key).
  void PointerDown();
  // Re-reads the chosen horn and the effect volume (after the tuning panel changed them).
  void Call_From_TuningHandler();

 private:
  audio::AudioSource* Source();
};

}  // namespace velorand::game
