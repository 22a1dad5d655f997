#include "game/city/taq_controller.h"

#include "game/shell/data.h"
#include "platform/prefs/preference_store.h"

namespace velorand::game {

void TaqController::Start() {
  // A car built with no save open (a tool, a test) keeps the bar as it was built.
  if (prefs::PreferenceStore::FindCurrent()) Bar(DATA::GetBool("NissanBar"));
}

}  // namespace velorand::game
