/*
 * Moves the game between scenes through one long-lived loading object. Its Start stores the launch
 * settings and loads the first scene; later the scene buttons and the developer panel look that
 * object up and call LoadLevel, which resets per-scene state, starts the load and leaves a routine
 * to feed the bar. The first-play panel is tied to it only through the stored "ShowStart" value.
 */
#include "game/shell/scene_flow.h"

#include "game/shell/data.h"
#include "platform/core/mathf.h"
#include "platform/device/links.h"
#include "platform/input/input.h"
#include "platform/prefs/preference_store.h"
#include "platform/ui/graphic.h"
#include "platform/ui/toast.h"

namespace velorand::game {

namespace {

LoadingScript* FindLoadingScreen() {
  return FindObjectOfType<LoadingScript>();
}

}  // namespace

// ------------------------------------------------------------------------------------ LoadingScript

void LoadingScript::Start() {
  // The ShowProgress routine runs on this object, so it must outlive the scene it is replacing.
  world().DontDestroyOnLoad(gameObject());
  // These values are written on every start, over whatever was stored; only the traffic settings
  // keep an earlier choice.
  DATA::SetFloat("CameraFar", 500);
  DATA::SetBool("ParticleEffects", true);
  DATA::SetBool("SkidMark", true);
  DATA::SetFloat("MenuVol", 1);
  DATA::SetFloat("EffectVol", 1);
  DATA::SetFloat("MusicVol", 1);
  DATA::SetInt("ControlWith", 2);
  DATA::SetInt("Gear", 2);
  DATA::SetInt("Pedal", 2);
  DATA::SetFloat("Sensor", 2);
  DATA::SetInt("RaceMode", 1);
  DATA::SetFloat("PenoCharge", 1);
  DATA::SetFloat("NosCharge", 1);
  // Makes the first-play panel open again after each launch, until StartTheGame stores 1.
  prefs::PlayerPrefs::SetInt("ShowStart", 0);
  WriteFirstRunTraffic();
  LoadLevel(developmentStartScene.empty() ? "City_v2" : developmentStartScene);
}

// "TrafficState" alone marks a save as set up: when it exists, the other two values are not filled
// in either.
void LoadingScript::WriteFirstRunTraffic() {
  // The traffic settings read 0 (no traffic) until someone writes them, and a new player has no way to
  // do so before the settings panel exists: a fresh save starts with the middle choices instead. A
  // stored choice, "off" included, is never touched.
  if (DATA::Exist("TrafficState")) return;
  DATA::SetInt("TrafficState", 1);
  DATA::SetInt("TrafficMuch", 15);
  DATA::SetInt("TrafficDis", 200);
}

void LoadingScript::ResetForSceneChange(World& world) {
  world.clock().EndAllLeases(1, 1 * TimeScaleLease::kNormalFixedStep);
  // The key is built from the car selected now, so the other cars' timers keep their stored
  // values.
  DATA::SetInt(DATA::CAR + DATA::Car_Selected() + DATA::Option_HeadLightTimerActive + "0", 0);
}

void LoadingScript::LoadLevel(const std::string& levelName) {
  ResetForSceneChange(world());
  StartRoutine(ShowProgress(world().scenes().LoadSceneAsync(levelName)));
}

void LoadingScript::ChangeScene(World& world, const std::string& levelName) {
  // A disabled loading screen is passed over, and the scene then loads without a bar.
  for (LoadingScript* loading : world.FindObjectsOfType<LoadingScript>())
    if (loading->isActiveAndEnabled()) return loading->LoadLevel(levelName);
  ResetForSceneChange(world);
  world.scenes().LoadSceneAsync(levelName);
}

Routine LoadingScript::ShowProgress(std::shared_ptr<AsyncOperation> load) {
  while (true) {
    // A null load ends here too, with the panel hidden.
    if (!load || load->isDone()) {
      SetActive(LoadingPanel, false);
      co_return;
    }
    SetActive(LoadingPanel, true);
    // The bar is full at a progress of 0.9: 0.45 shows as one half.
    if (loadingBar) loadingBar->SetValue(mathf::Clamp01(load->progress() / 0.9f));
    co_await NextFrame();
  }
}

// ----------------------------------------------------------------------------------- scene buttons

void GoToCity::Start() {
  LoadingScript = FindLoadingScreen();
}

void GoToCity::LoadCity() {
  SetActive(GarageUI, false);
  if (LoadingScript) LoadingScript->LoadLevel("City_v2");
}

void GoToGarage::Start() {
  // The objects are collected once, at Start; any that appear later are not hidden by LoadGarage.
  for (GameObject* o : world().FindGameObjectsWithTag("Player"))
    Player.emplace_back(o);
  for (GameObject* o : world().FindGameObjectsWithTag("Destroy"))
    gameObjects.emplace_back(o);
  LoadingScript = FindLoadingScreen();
}

void GoToGarage::LoadGarage() {
  for (auto& o : gameObjects)
    SetActive(o, false);
  for (auto& o : Player)
    SetActive(o, false);
  if (LoadingScript) LoadingScript->LoadLevel("Garage");
}

// -------------------------------------------------------------------------------- first-play panel

void ShowPlayFirstGamePanel::Start() {
  if (prefs::PlayerPrefs::GetInt("ShowStart") == 0) SetActive(PanelGame, true);
}

void ShowPlayFirstGamePanel::StartTheGame() {
  SetActive(PanelGame, false);
  prefs::PlayerPrefs::SetInt("ShowStart", 1);
}

void ShowPlayFirstGamePanel::Rating() {
  device::OpenUrl(device::StorePageUrl());
}

// ---------------------------------------------------------------------------------- developer mode

void DeveloperMode::PressStarted() {
  holding_ = true;
  heldSince_ = Time::time();
}

void DeveloperMode::Update() {
  if (!holding_ || Time::time() - heldSince_ <= kHoldSeconds) return;
  // Ending the hold here makes the mode fire once per press rather than on every later frame.
  holding_ = false;
  active_ = true;
  ui::Toast::Show("DEVELOPER MODE ACTIVED !");
  SetActive(DeveloperPanel, true);
}

void DeveloperPanel::Update() {
  static const char* const kKeys[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",
                                      "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X",
                                      "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  const bool shift = Input::GetKey("Left Shift") || Input::GetKey("Right Shift");
  for (const char* key : kKeys) {
    if (!Input::GetKeyDown(key)) continue;
    char c = key[0];
    // Letters go in as lower case unless Shift is held: the C key gives "c", or "C" with Shift.
    typed += (c >= 'A' && c <= 'Z' && !shift) ? static_cast<char>(c - 'A' + 'a') : c;
  }
  if (Input::GetKeyDown("-")) typed += shift ? '_' : '-';
  if (Input::GetKeyDown(".")) typed += '.';
  if (Input::GetKeyDown("Backspace") && !typed.empty()) typed.pop_back();
  if (Input::GetKeyDown("Return")) LoadTyped();
  if (NameText) NameText->text = typed;
}

void DeveloperPanel::LoadTyped() {
  if (typed.empty()) return;
  // A downloaded map may be typed by its name alone.
  std::string scene = typed;
  const std::string map = typed + ".vexel3d";
  // The exact name wins; typing "desert" loads "desert.vexel3d" only when no scene is called
  // "desert".
  if (!world().scenes().HasScene(scene) && world().scenes().HasScene(map)) scene = map;
  if (LoadingScript* loading = FindLoadingScreen()) loading->LoadLevel(scene);
}

}  // namespace velorand::game
