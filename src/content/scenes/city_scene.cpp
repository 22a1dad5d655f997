// "City_v2": the procedural city, the player's car, the chase camera, the HUD and the city's panels.
#include "content/prefabs/car_catalogue.h"
#include "content/prefabs/car_prefab.h"
#include "content/scenes/city_builder.h"
#include "content/scenes/city_gadgets.h"
#include "content/scenes/city_on_foot.h"
#include "content/scenes/city_services_scene.h"
#include "content/scenes/city_vehicles.h"
#include "content/scenes/city_world_services.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/scene_ads.h"
#include "content/scenes/scene_kit.h"
#include "content/scenes/settings_panel.h"
#include "game/city/city_session.h"
#include "game/city/city_start.h"
#include "game/city/driving_mode.h"
#include "game/city/hud.h"
#include "game/city/light_bar.h"
#include "game/city/out_map_reset.h"
#include "game/garage/car_selection.h"
#include "game/settings/frame_rate.h"
#include "game/settings/settings.h"
#include "game/settings/touch_driving_settings.h"
#include "game/shell/scene_flow.h"
#include "platform/packages/car/car_camera.h"
#include "platform/packages/car/car_touch_controls.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/graphics.h"
#include "platform/render/light.h"
#include "platform/ui/event_system.h"
#include "platform/ui/layout_group.h"

namespace velorand::content {

namespace {

// Built on the first call and kept for later loads of the city. Each template is named by its
// position in CityCars(), "0" for the first, so the list and the names follow the catalogue's
// order.
const std::vector<TemplateRef>& CityCarTemplates() {
  static const std::vector<TemplateRef> templates = [] {
    std::vector<TemplateRef> list;
    int i = 0;
    for (const CarModel& m : CityCars())
      list.push_back(MakeCarPrefab(m, std::to_string(i++), CarRole::kPlayer));
    return list;
  }();
  return templates;
}

// The pause menu's car button: a label on a button, cloned once per city model.
TemplateRef CarMenuButton() {
  // Made once and shared by later calls. It carries no action and an empty label; both are left to
  // whoever clones it. The label is inset by 10 at the left and right so a long name keeps clear
  // of the rounded ends.
  static TemplateRef t = MakeTemplate("CarMenuButton", [](GameObject& root) {
    root.AddComponent<ui::RectTransform>();
    auto& image = root.AddComponent<ui::Image>(ui::DefaultTheme().button);
    image.shape = ui::ImageShape::kRounded;
    root.AddComponent<ui::Button>();
    ui::Label& label = ui::CreateLabel(root, "Text", "", 30);
    ui::UiRect(label.gameObject()).Stretch(10, 0, 10, 0);
  });
  return t;
}

// The reset volume: four slabs beyond the boundary wall and one under the ground, so whatever gets
// over the wall or through the ground is put back at the start.
void PlaceOutMapReset(World& world, const CityPlaces& places, Transform& start) {
  GameObject& o = world.CreateObject("OutMapReset");
  // With a boundary of 300, inner is 303 and outer 700, so a side slab is 397 deep, centred at
  // 501.5, and 1400 long. The gap of 3 keeps the trigger off the wall itself, so a car scraping
  // along the inside is not reset. Vertically the slabs run from -30 to 200.
  const float inner = places.boundary + 3, outer = places.boundary + 400, span = 2 * outer;
  const float bottom = -30, top = 200, height = top - bottom, middle = (top + bottom) / 2;
  const float depth = outer - inner, mid = (inner + outer) / 2;
  // The five boxes sit on one object, beside the single OutMapReset added below, so they act as
  // one volume. They are triggers: a car passes into them instead of being stopped.
  auto volume = [&](Vector3 center, Vector3 size) {
    auto& c = o.AddComponent<BoxCollider>();
    c.isTrigger = true;
    c.center = center;
    c.size = size;
  };
  // Each pass adds one slab on the x axis and one on the z axis. Both have the full span as their
  // length, so they overlap at the corners and leave no gap on the diagonal.
  for (float side : {-1.0f, 1.0f}) {
    volume({side * mid, middle, 0}, {depth, height, span});
    volume({0, middle, side * mid}, {span, height, depth});
  }
  // Reaches from -30 to -10, so a car has to fall ten below ground level before it counts as lost,
  // and the floor meets the bottom of the side slabs.
  volume({0, -20, 0}, {span, 20, span});
  auto& reset = o.AddComponent<game::OutMapReset>();
  reset.StartPos = &start;
}

}  // namespace

// The order matters. BuildCityPlay creates the canvas named "HUD", which the later steps look up
// and dereference without a check. The service step also searches the world for the tuning panel's
// controller and the HUD for the payment notice, so both should exist by then. Sibling order on
// the canvas decides what covers what, so the settings window and then the cover are raised only
// after the last builder has added its panels.
void BuildCityScene(World& world) {
  const CityPlaces places = BuildCity(world);
  BuildCityPlay(world, places);
  BuildCityWorldServices(world, CityLayout{}, places, *world.Find("HUD"));
  BuildCityServices(world, *world.Find("HUD"), places);
  HandDrivingHudToCanvas(world);
  BuildCityVehicles(world, places);
  BuildCityTimedAds(world);
  // The settings window over the rest of the HUD, as the pause menu it opens from.
  if (auto* settings = world.FindObjectOfType<game::Settings>()) settings->transform().SetAsLastSibling();
  // The start-up cover over everything, the settings window included, until the city is ready.
  if (GameObject* cover = world.Find("FirstInit")) cover->transform().SetAsLastSibling();
}

// Makes what the player drives with and looks at: light, car spawn, camera, then the HUD from its
// plain readouts to its panels. The controllers live on CitySession or on objects of their own and
// receive their panels through fields, so they keep running while those panels are hidden. Buttons
// capture a Ref and test it at each press.
void BuildCityPlay(World& world, const CityPlaces& places) {
  auto& graphics = render::Graphics::Current();

  GameObject& sun = world.CreateObject("Sun");
  auto& sunLight = sun.AddComponent<render::Light>();
  sunLight.type = render::LightType::kDirectional;
  sunLight.shadows = true;
  // The scene starts by day, so the lamps listed in nightLights are switched off to match; empty
  // entries are skipped.
  graphics.ApplyEnvironment(render::Environment::Day());
  for (auto& lamp : places.nightLights)
    if (lamp) lamp->SetActive(false);

  world.CreateObject("DrivingMode").AddComponent<game::ChangeRacingMod>();

  GameObject& spawn = world.CreateObject("CarSpawn");
  // This transform serves twice: SpawnCar sits on it, and OutMapReset gets it as the place to
  // return to. Moving the spawn therefore moves the reset point too.
  spawn.transform().SetPositionAndRotation(places.playerSpawn, places.playerSpawnRotation);
  spawn.AddComponent<game::SpawnCar>().CARS = CityCarTemplates();
  PlaceOutMapReset(world, places, spawn.transform());

  GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  // The offset is in world axes, three up and eight towards -z, and gives the camera a place near
  // the car before anything moves it.
  cameraObject.transform().SetPosition(places.playerSpawn + Vector3{0, 3, -8});
  auto& camera = cameraObject.AddComponent<render::Camera>();
  camera.farClipPlane = 700;
  cameraObject.AddComponent<car::CarCamera>();
  cameraObject.AddComponent<game::TpsCameraViewSetting>();
  cameraObject.AddComponent<game::FPS_GUI>();

  // ---- HUD
  GameObject& hud = ui::CreateCanvas(world, "HUD");
  GameObject& session = world.CreateObject("CitySession");
  auto& stopGame = session.AddComponent<game::StopGame>();
  auto& toGarage = session.AddComponent<game::GoToGarage>();
  session.AddComponent<game::PauseShortcut>().Session = &stopGame;
  session.AddComponent<game::TripMeter>();

  ui::Button& pause = PlacedButton(hud, "StopGameButton", "توقف", {1, 1}, {-30, -30}, {200, 90});
  stopGame.StopGameButton = &pause.gameObject();
  // The top row runs leftwards from the right edge with gaps of 20: the pause button starts at 30
  // and is 200 wide, so this one starts at 250, and the car finder at 250 + 200 + 20 = 470.
  // Widening one means shifting those after it.
  PlacedButton(hud, "GarageButton", "گاراژ", {1, 1}, {-250, -30}, {200, 90}, [g = Ref(toGarage)] {
    if (g) g->LoadGarage();
  });

  ui::Image& speedPanel = ui::CreatePanel(hud, "Speedometer");
  ui::UiRect(speedPanel.gameObject()).Place({0, 0}, {30, 30}, {360, 130});
  auto& speed = session.AddComponent<game::SpeedDisplay>();
  speed.SpeedText =
      &PlacedLabel(speedPanel.gameObject(), "Speed", "0 کیلومتر", 48, {0.5f, 0.5f}, {0, 14}, {330, 70});
  ui::Image& bar = ui::CreateImage(speedPanel.gameObject(), "SpeedBar", ui::DefaultTheme().accent);
  ui::UiRect(bar.gameObject()).Place({0.5f, 0}, {0, 18}, {320, 14});
  bar.type = ui::ImageType::kFilled;
  bar.fillOrigin = 1;  // right to left, as the interface reads
  bar.fillAmount = 0;
  speed.SpeedBar = &bar;
  // The balance under the minimap: what a service, a race or the police would change.
  ui::Image& bankPanel = ui::CreatePanel(hud, "Bank");
  ui::UiRect(bankPanel.gameObject()).Place({0, 1}, {30, -475}, {300, 64});
  session.AddComponent<game::BankDisplay>().Text =
      &PlacedLabel(bankPanel.gameObject(), "Text", "", 36, {0.5f, 0.5f}, {0, 0}, {280, 56});
  // The engine's state beside the speed, while the player has it off.
  ui::Image& engineOff = ui::CreatePanel(hud, "EngineOff");
  ui::UiRect(engineOff.gameObject()).Place({0, 0}, {410, 30}, {380, 80});
  PlacedLabel(engineOff.gameObject(), "Text", "موتور خاموش است (I)", 34, {0.5f, 0.5f}, {0, 0}, {360, 70})
      .color = ui::DefaultTheme().accent;
  // Starts hidden; SpeedDisplay holds the panel through EngineOff.
  engineOff.gameObject().SetActive(false);
  speed.EngineOff = &engineOff.gameObject();

  // Where is my car: the panel and the button share the services object with the light-bar manager.
  GameObject& carServices = world.CreateObject("CarServices");
  carServices.AddComponent<game::PolicyLightManager>();
  auto& findMyCar = carServices.AddComponent<game::FindMyCar>();
  // Until the player walks, the player is where the camera is.
  findMyCar.Player = &cameraObject.transform();
  ui::Image& wherePanel = CentredPanel(hud, "WhereIsMyCarPanel", {820, 300}, false);
  findMyCar.WhereIsMyCarPanel = &wherePanel.gameObject();
  findMyCar.WhereIS =
      &PlacedLabel(wherePanel.gameObject(), "WhereIS", "", 44, {0.5f, 0.5f}, {0, 50}, {760, 120});
  // The two strings read as one sentence with a number of metres between them: "your car", the
  // distance, "metres away from you".
  findMyCar.Pish = "ماشین شما";
  findMyCar.Pas = "متر با شما فاصله دارد";
  PlacedButton(wherePanel.gameObject(), "Close", "بستن", {0.5f, 0}, {0, 30}, {240, 80},
               HideAction(wherePanel.gameObject()));
  PlacedButton(hud, "WhereIsMyCarButton", "ماشین من کجاست؟", {1, 1}, {-470, -30}, {330, 90},
               [f = Ref(findMyCar)] {
                 if (f) f->FindMyCarPlease();
               });

  // On a touch screen, the driving controls.
  car::CarTouchControls& touch = car::CreateTouchDrivingPanel(hud);
  // First among the siblings means drawn beneath the rest of the HUD, so panels opened later cover
  // the touch controls. The drag race setup finds them again by searching under this canvas.
  touch.gameObject().transform().SetAsFirstSibling();
  touch.gameObject().AddComponent<game::TouchDrivingSettings>().Controls = &touch;

  // ---- pause panel with the car menu
  ui::Image& pausePanel = CentredPanel(hud, "StopGamePanel", {1300, 820}, false);
  ui::UiRect(pausePanel.gameObject()).anchoredPosition = {0, -70};  // clear of the buttons along the top
  stopGame.StopGamePanel = &pausePanel.gameObject();
  PlacedLabel(pausePanel.gameObject(), "Title", "بازی متوقف شد", 60, {0.5f, 1}, {0, -60}, {1000, 90}).bold =
      true;
  stopGame.ContinueGameButton =
      &PlacedButton(pausePanel.gameObject(), "ContinueGameButton", "ادامه", {0.5f, 0}, {-220, 50}, {380, 100})
           .gameObject();
  stopGame.RestartGameButton = &PlacedButton(pausePanel.gameObject(), "RestartGameButton", "شروع دوباره",
                                             {0.5f, 0}, {220, 50}, {380, 100})
                                    .gameObject();
  PlacedLabel(pausePanel.gameObject(), "CarMenuTitle", "انتخاب ماشین", 40, {0.5f, 1}, {0, -140}, {1000, 60});
  GameObject& grid = ui::CreateUiObject(pausePanel.gameObject(), "CarGrid");
  ui::UiRect(grid).Place({0.5f, 0.5f}, {0, -40}, {1220, 460});
  auto& layout = grid.AddComponent<ui::GridLayoutGroup>();
  // Four columns take 4 * 290 + 3 * 14 = 1202 of the grid's 1220. In height, five rows take 5 * 76
  // + 4 * 12 = 428 of 460, so there is room for twenty cars; more would need smaller cells or a
  // taller grid.
  layout.cellSize = {290, 76};
  layout.spacing = {14, 12};
  layout.startCorner = ui::Corner::kUpperRight;
  layout.constraint = ui::GridConstraint::kFixedColumnCount;
  layout.constraintCount = 4;
  // The settings, from the pause menu: the menu steps aside while the window is open and comes back
  // when it closes.
  game::Settings& settings = BuildSettingsPanel(world, hud);
  PlacedButton(pausePanel.gameObject(), "SettingsButton", "تنظیمات", {0, 1}, {30, -30}, {260, 80},
               [s = Ref(settings), p = Ref(pausePanel.gameObject())] {
                 // Tested before the pause menu is hidden, or the player could be left with
                 // neither window. ReturnTo is set before Open, so the settings window already
                 // knows what to bring back.
                 if (!s) return;
                 SetActive(p, false);
                 s->ReturnTo = p;
                 s->Open();
               });
  auto& menu = session.AddComponent<game::SelectCarFromGridList>();
  menu.gridLayoutGroup = &layout;
  menu.originalButton = CarMenuButton();
  menu.stopGame = &stopGame;

  // ---- first-play panel, vehicle hint and the start-up cover
  ui::Image& firstPlay = CentredPanel(hud, "PanelGame", {1200, 620}, false);
  auto& showFirst = session.AddComponent<game::ShowPlayFirstGamePanel>();
  showFirst.PanelGame = &firstPlay.gameObject();
  PlacedLabel(firstPlay.gameObject(), "Title", "به ولوراند خوش آمدی!", 64, {0.5f, 1}, {0, -70}, {1100, 100})
      .bold = true;
  PlacedLabel(
      firstPlay.gameObject(), "Help",
      "با کلیدهای جهت‌نما یا W A S D رانندگی کن. فاصله ترمز دستی "
      "است "
      "و "
      "شیفت "
      "نیترو. "
      "با دکمهٔ گاراژ ماشین تازه بخر.",
      38, {0.5f, 0.5f}, {0, 20}, {1060, 220});
  PlacedButton(firstPlay.gameObject(), "StartTheGame", "شروع بازی", {0.5f, 0}, {220, 50}, {380, 100},
               [s = Ref(showFirst)] {
                 if (s) s->StartTheGame();
               });
  PlacedButton(firstPlay.gameObject(), "Rating", "امتیاز به بازی", {0.5f, 0}, {-220, 50}, {380, 100},
               [s = Ref(showFirst)] {
                 if (s) s->Rating();
               });

  ui::Image& hintPanel = CentredPanel(hud, "HintPanel", {1000, 360}, false);
  auto& hint = session.AddComponent<game::HintForVehicleLoaction>();
  hint.HintPanel = &hintPanel.gameObject();
  PlacedLabel(hintPanel.gameObject(), "Text", "اگر ماشینت را گم کردی، دکمهٔ «ماشین من کجاست؟» را بزن.", 40,
              {0.5f, 0.5f}, {0, 50}, {920, 160});
  PlacedButton(hintPanel.gameObject(), "OkIAgree", "متوجه شدم", {0.5f, 0}, {0, 40}, {320, 90},
               [h = Ref(hint)] {
                 if (h) h->OkIAgree();
               });

  // Fully opaque and active from the start, with FirstInitCity on the cover itself.
  ui::Image& cover = FullScreen(hud, "FirstInit", {0.06f, 0.07f, 0.1f, 1});
  PlacedLabel(cover.gameObject(), "Text", "آماده‌سازی شهر...", 56, {0.5f, 0.5f}, {0, 0},
              {1200, 100});
  cover.gameObject().AddComponent<game::FirstInitCity>();
  stopGame.FirstInit = &cover.gameObject();

  // ---- developer mode: hold the top-left corner for five seconds
  GameObject& devCorner = ui::CreateUiObject(hud, "DeveloperCorner");
  ui::UiRect(devCorner).Place({0, 1}, {0, 0}, {140, 140});
  // Fully transparent: it draws nothing, but gives the pointer a surface to hit, which the event
  // trigger needs.
  devCorner.AddComponent<ui::Image>(Color{0, 0, 0, 0});
  auto& devMode = devCorner.AddComponent<game::DeveloperMode>();
  auto& trigger = devCorner.AddComponent<ui::EventTrigger>();
  // Both ends of the press are reported and DeveloperMode does the timing, so a release before the
  // time is up has to reach it as well.
  trigger.onPointerDown.AddListener([d = Ref(devMode)](ui::PointerEventData&) {
    if (d) d->PressStarted();
  });
  trigger.onPointerUp.AddListener([d = Ref(devMode)](ui::PointerEventData&) {
    if (d) d->PressEnded();
  });
  ui::Image& devPanel = CentredPanel(hud, "DeveloperPanel", {1000, 420}, false);
  devMode.DeveloperPanel = &devPanel.gameObject();
  PlacedLabel(devPanel.gameObject(), "Title", "نام صحنه یا نقشه را تایپ کن", 40, {0.5f, 1}, {0, -50},
              {900, 70});
  // On the panel itself, unlike the controllers on CitySession, so it runs only while the panel is
  // shown.
  auto& typed = devPanel.gameObject().AddComponent<game::DeveloperPanel>();
  ui::Label& name = ui::CreateLabel(devPanel.gameObject(), "Name", "", 44, ui::TextDirection::kAsStored,
                                    ui::TextAnchor::kMiddleCenter);
  ui::UiRect(name.gameObject()).Place({0.5f, 0.5f}, {0, 10}, {800, 80});
  typed.NameText = &name;
  PlacedButton(devPanel.gameObject(), "Load", "بارگذاری", {0.5f, 0}, {160, 40}, {280, 90}, [t = Ref(typed)] {
    if (t) t->LoadTyped();
  });
  PlacedButton(devPanel.gameObject(), "Close", "بستن", {0.5f, 0}, {-160, 40}, {280, 90},
               HideAction(devPanel.gameObject()));

  // Anything these steps add to the HUD lands after the start-up cover in sibling order, which is
  // why BuildCityScene raises the cover once more at the end.
  BuildWalletNotices(world, hud);
  BuildCityGadgets(world, hud);
  AddOnFoot(world, places);
}

}  // namespace velorand::content
