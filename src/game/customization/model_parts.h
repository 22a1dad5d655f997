// The parts a model of the garage's catalogue can take, by car number: the off-roader (13), the
// pickup (21) and the supercar (24) have nowhere for a spoiler or a roof item, the electric car (23)
// has no exhaust. The garage's catalogue and the tuning panel keep those categories shut for them.
#pragma once

namespace velorand::game {

struct ModelParts {
  bool spoiler = true;  // the spoiler, spoiler colour and roof categories
  bool exhaust = true;
};

constexpr ModelParts PartsOfModel(int car) {
  return {car != 13 && car != 21 && car != 24, car != 23};
}

}  // namespace velorand::game
