#include "game/city/horn.h"

#include "game/shell/data.h"
#include "platform/engine/game_object.h"
#include "platform/ui/widgets.h"

namespace velorand::game {

audio::AudioSource* Horn::Source() {
  return gameObject().GetComponent<audio::AudioSource>();
}

void Horn::Start() {
  Call_From_TuningHandler();
  if (auto* button = gameObject().GetComponent<ui::Button>())
    button->onPointerDown.AddListener(*this, [this] { PointerDown(); });
}

void Horn::Call_From_TuningHandler() {
  index = DATA::GetInt(DATA::CAR + DATA::Car_Selected() + DATA::Option_Horn);
  if (audio::AudioSource* source = Source()) source->volume = DATA::GetFloat("EffectVol");
}

void Horn::PointerDown() {
  audio::AudioSource* source = Source();
  // A horn the list does not have is a content fault: silence rather than a crash.
  if (!source || index < 0 || index >= static_cast<int>(Horns.size())) return;
  source->SetClip(Horns[index]);
  source->Play();
}

}  // namespace velorand::game
