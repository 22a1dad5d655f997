/*
 * Ties scene names to the functions that build them, so that a scene can later be loaded by name.
 * The core scenes are listed directly, while the galleries and the tests add theirs through their
 * own functions. Map scenes come last and are skipped when the application has no persistent data
 * path.
 */
#include "content/scenes/scene_registry.h"

#include "content/scenes/airplane_gallery_scene.h"
#include "content/scenes/car_contact_sheet_scene.h"
#include "content/scenes/car_look_gallery_scene.h"
#include "content/scenes/flight_gallery_scene.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/map_scene.h"
#include "content/scenes/motorbike_gallery_scene.h"
#include "content/scenes/parachute_drop_scene.h"
#include "content/scenes/people_gallery_scene.h"
#include "content/scenes/tank_gallery_scene.h"
#include "content/scenes/ui_gallery_scene.h"
#include "platform/engine/application.h"
#include "platform/engine/world.h"

namespace velorand::content {

void RegisterScenes(SceneManager& scenes) {
  // This name and the next repeat kStartScene and kLoadingScene from the header as plain literals,
  // so renaming either one means changing both places.
  scenes.RegisterScene("Intro", BuildIntroScene);
  scenes.RegisterScene("Loading", BuildLoadingScene);
  scenes.RegisterScene("City_v2", BuildCityScene);
  scenes.RegisterScene("Garage", BuildGarageScene);
  scenes.RegisterScene(kUiGallerySceneName, BuildUiGalleryScene);
  RegisterCarLookGalleryScenes(scenes);
  RegisterFlightGalleryScenes(scenes);
  RegisterMotorbikeGalleryScenes(scenes);
  RegisterParachuteDropScene(scenes);
  RegisterTankGalleryScene(scenes);
  RegisterAirplaneGalleryScene(scenes);
  RegisterCarContactSheetScenes(scenes);
  RegisterPeopleGalleryScenes(scenes);
  // Downloaded maps; a map downloaded later in the run is added by the map panel.
  if (!Application::persistentDataPath().empty())
    RegisterMapScenes(scenes, Application::persistentDataPath() / "Maps");
}

}  // namespace velorand::content
