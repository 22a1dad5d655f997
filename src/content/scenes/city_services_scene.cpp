/*
 * Places the city's roadside services: the fuel station, the repair shop, the speed cameras with
 * the police, and two drag strips. Each builder makes trigger boxes in the world and panels on the
 * HUD, then hands the objects to game components that react to the car. Fuel and repair depend
 * only on their place, while police and drag race also work out street positions from the layout.
 * The two strips share one countdown label, one activator and the touch controls, but have their
 * own finish line, start prompt and result panels. The HUD must exist first, with the touch
 * controls already on it.
 */
#include "content/scenes/city_services_scene.h"

#include "content/prefabs/car_catalogue.h"
#include "content/prefabs/drag_racer_prefab.h"
#include "content/prefabs/police_car_prefab.h"
#include "content/scenes/scene_kit.h"
#include "game/city/drag_race.h"
#include "game/city/fuel_station.h"
#include "game/city/police_pursuit.h"
#include "game/city/repair_shop.h"
#include "game/city/service_zone.h"
#include "game/customization/tuning_handler.h"
#include "platform/packages/car/car_touch_controls.h"
#include "platform/packages/minimap/minimap.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"

namespace velorand::content {

namespace {

using render::Material;
using render::MeshRenderer;
namespace meshes = render::meshes;

// kDragPrize is both the amount shown on the winner's panel and the text handed to the component
// that pays it, so changing it here keeps the two equal.
constexpr const char* kFuelPrice = "12,500";
constexpr const char* kDragPrize = "25,000";

// `centre` and `rotation` are in the parent's frame (the world's, with no parent).
GameObject& TriggerBox(World& world, const char* name, Vector3 centre, Vector3 size, Quaternion rotation = {},
                       Transform* parent = nullptr) {
  GameObject& o = world.CreateObject(name, parent);
  o.transform().SetLocalPosition(centre);
  o.transform().SetLocalRotation(rotation);
  auto& box = o.AddComponent<BoxCollider>();
  // The size is measured along the object's own axes, so it turns with `rotation`: a box 14 wide
  // and 6 deep, turned 90 degrees, is 14 long on the world's z axis.
  box.size = size;
  box.isTrigger = true;
  o.layer = kIgnoreRaycastLayer;  // volumes to drive into, not things shots, wheels or cameras hit
  return o;
}

// A shape that is only seen (lines on the road, lamps).
void Visual(World& world, const char* name, Transform& parent, render::MeshPtr mesh,
            render::MaterialPtr material, Vector3 local) {
  // Makes no collider, so cars drive through it. Anything that should stop a car needs a
  // PostCollider as well, and anything that has to move or be switched later should not come from
  // here: it is marked static and not returned.
  GameObject& o = world.CreateObject(name, &parent);
  o.transform().SetLocalPosition(local);
  o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material)).isStatic = true;  // scenery: never moves
}

// What a car hits where a post stands.
void PostCollider(World& world, Transform& parent, Vector3 local, Vector3 size) {
  // Kept on the default layer and not a trigger, unlike TriggerBox, so it is solid. It only
  // matches the visible post if both are given the same position and size.
  GameObject& o = world.CreateObject("PostCollider", &parent);
  o.transform().SetLocalPosition(local);
  o.AddComponent<BoxCollider>().size = size;
}

render::MaterialPtr Glow(Color color, float strength = 1) {
  // The emission is the base colour times `strength`, which may go above one: 255, 170, 20 at 1.2
  // gives about 1.2, 0.8 and 0.09.
  auto m = Material::Colored(color);
  m->SetColor("_EmissionColor", {color.r * strength, color.g * strength, color.b * strength, 1});
  return m;
}

// A HUD panel's text row.
ui::Label& Line(GameObject& panel, const char* name, const char* text, float y, float size = 40) {
  return PlacedLabel(panel, name, text, size, {0.5f, 0.5f}, {0, y}, {820, 70});
}

// ------------------------------------------------------------------------------- fuel station

void BuildFuelStation(World& world, GameObject& hud, const CityPlaces& places) {
  // The forecourt, its driveway and the kerbside stretch of the main street in front of it (+x),
  // where a car may pull up at the station's roadside pumps.
  const Vector3 at = places.fuelStation;
  // Relative to the station the box covers x from -15 to 52, z from -6 to 16 and the first 3 of
  // height. The driveway and the painted bay are children of this zone, so their offsets count
  // from its centre and shift if it is moved.
  GameObject& zone = TriggerBox(world, "PompBenzin", at + Vector3{18.5f, 1.5f, 5}, {67, 3, 22});
  // Local -1.48 under a centre 1.5 up puts the slab's middle at 0.02 and its underside level with
  // the station's own height.
  Visual(world, "FuelDriveway", zone.transform(), meshes::Box({24, 0.04f, 9}),
         Material::Colored(Color::Rgb(70, 72, 76)), {-3.5f, -1.48f, 0});
  // The roadside pump bay: a yellow box painted on the street.
  std::vector<meshes::MergeItem> bay;
  auto across = meshes::Box({13, 0.03f, 0.3f}), along = meshes::Box({0.3f, 0.03f, 20});
  for (float z : {-10.0f, 10.0f})
    bay.push_back({across.get(), Matrix4x4::TRS({0, 0, z}, {}, Vector3::One()), Color::Rgb(230, 190, 40)});
  for (float x : {-6.5f, 6.5f})
    bay.push_back({along.get(), Matrix4x4::TRS({x, 0, 0}, {}, Vector3::One()), Color::Rgb(230, 190, 40)});
  // Centred 45 from the station and 13 wide, the bay spans about 38.5 to 51.5, just inside the
  // zone's edge at 52, so a car parked in it is within the trigger. Its height works out at 0.12
  // below the station's, lower than the driveway.
  Visual(world, "FuelBay", zone.transform(), meshes::Merge(bay), Material::Colored(Color::White()),
         {26.5f, -1.62f, 0});
  auto& pump = zone.AddComponent<game::PompBenzin>();

  ui::Image& panel = CentredPanel(hud, "PompBenzinPanel", {960, 560}, false);
  pump.PompBenzinPanel = &panel.gameObject();
  PlacedLabel(panel.gameObject(), "Title", "پمپ بنزین", 60, {0.5f, 1}, {0, -60}, {900, 90}).bold = true;

  // The panel has two pages of equal size, this one shown first and AfterTurnOffCar hidden. The
  // close button is a child of the panel and not of a page, so it stays whichever page is up. The
  // buttons get no action here; PompBenzin receives them through its fields.
  GameObject& before = ui::CreateUiObject(panel.gameObject(), "BeforeTurnOffCar");
  ui::UiRect(before).Stretch();
  Line(before, "Ask", "برای سوخت‌گیری، موتور را خاموش کنید.", 40);
  pump.BeforeTurnOffCar = &before;
  pump.TurnOffButton =
      &PlacedButton(before, "TurnOffButton", "خاموش کردن موتور", {0.5f, 0}, {160, 50}, {400, 100})
           .gameObject();

  GameObject& after = ui::CreateUiObject(panel.gameObject(), "AfterTurnOffCar");
  ui::UiRect(after).Stretch();
  after.SetActive(false);
  Line(after, "Offer", "قیمت یک باک پر (تومان):", 70);
  ui::Label& price = Line(after, "FuelPriceText", kFuelPrice, -5, 56);
  price.bold = true;
  pump.FuelPriceText = &price;
  pump.AfterTurnOffCar = &after;
  pump.NazelButton =
      &PlacedButton(after, "NazelButton", "نازل: پر کردن باک", {0.5f, 0}, {160, 50}, {400, 100}).gameObject();
  pump.ClosePanel =
      &PlacedButton(panel.gameObject(), "ClosePanel", "بستن", {0.5f, 0}, {-250, 50}, {260, 100}).gameObject();

  // The tank on the driving screen, under the speedometer's panel.
  ui::Image& gaugePanel = ui::CreatePanel(hud, "FuelGauge");
  // The speedometer's panel takes 30 to 160 from the bottom edge, so starting at 170 leaves a gap
  // of ten. Both are 360 wide.
  ui::UiRect(gaugePanel.gameObject()).Place({0, 0}, {30, 170}, {360, 90});
  auto& gauge = gaugePanel.gameObject().AddComponent<game::FuelGauge>();
  gauge.Amount =
      &PlacedLabel(gaugePanel.gameObject(), "FuelAmount", "بنزین", 34, {0.5f, 0.5f}, {0, 14}, {330, 50});
  ui::Image& bar = ui::CreateImage(gaugePanel.gameObject(), "FuelBar", Color::Rgb(90, 200, 90));
  ui::UiRect(bar.gameObject()).Place({0.5f, 0}, {0, 14}, {320, 12});
  bar.type = ui::ImageType::kFilled;
  bar.fillOrigin = 1;  // right to left
  gauge.Bar = &bar;
  gauge.EmptyText = "بنزین تمام شد! به پمپ بنزین بروید.";
}

// ------------------------------------------------------------------------------- repair shop

void BuildRepairShop(World& world, GameObject& hud, const CityPlaces& places) {
  // From the shop's apron across the side of its block to the main street (-x).
  GameObject& zone =
      TriggerBox(world, "RepairShopZone", places.repairShop + Vector3{-20, 1.5f, 0}, {64, 3, 14});
  auto& showButton = zone.AddComponent<game::ServiceZone>();

  // The repair logic has an object of its own, apart from the zone. The two meet only in the
  // button: ServiceZone gets it as what it shows, FixCar as its way in.
  GameObject& shop = world.CreateObject("FixCar");
  auto& fix = shop.AddComponent<game::FixCar>();
  ui::Button& open = PlacedButton(hud, "FixButton", "تعمیرگاه", {0.5f, 0}, {0, 200}, {320, 100});
  open.gameObject().SetActive(false);
  fix.FixButton = &open.gameObject();
  showButton.Shown = &open.gameObject();

  ui::Image& panel = CentredPanel(hud, "FixCarPanel", {960, 520}, false);
  fix.FixCarPanel = &panel.gameObject();
  PlacedLabel(panel.gameObject(), "Title", "تعمیرگاه", 60, {0.5f, 1}, {0, -60}, {900, 90}).bold = true;
  Line(panel.gameObject(), "Offer", "همهٔ آسیب‌های بدنه صاف و رنگ می‌شود.",
       60);
  Line(panel.gameObject(), "Price", "هزینه: رایگان", -10);
  fix.OkFixButton =
      &PlacedButton(panel.gameObject(), "OkFixButton", "تعمیر کن", {0.5f, 0}, {160, 50}, {360, 100})
           .gameObject();
  fix.CloseButton =
      &PlacedButton(panel.gameObject(), "CloseButton", "بستن", {0.5f, 0}, {-220, 50}, {260, 100})
           .gameObject();
  // Added last, so it covers the offer and the buttons while it is shown; being a child of the
  // panel, it disappears with it.
  ui::Image& cover = FullScreen(panel.gameObject(), "LoadingPanel", Color{0.08f, 0.1f, 0.14f, 0.97f});
  Line(cover.gameObject(), "Text", "در حال تعمیر...", 0, 56);
  cover.gameObject().SetActive(false);
  fix.LoadingPanel = &cover.gameObject();
}

// ------------------------------------------------------------------------------------- police

// A speed camera on a pole beside the road, watching a stretch of it.
void SpeedTrap(World& world, game::SpawnPoliceAI& spawner, const char* name, Vector3 at, float yaw,
               float roadWidth) {
  // Yaw 0 suits a road along z and 90 one along x, since the box is `roadWidth` wide on its own x
  // axis.
  const Quaternion heading = Quaternion::Euler(0, yaw, 0);
  GameObject& trap = TriggerBox(world, name, at + Vector3{0, 1.5f, 0}, {roadWidth, 3, 6}, heading);
  auto& watch = trap.AddComponent<game::PoliceSpeedTrap>();
  watch.Spawner = &spawner;
  watch.SpeedLimit = 50;
  watch.CalledText = "دوربین سرعت! پلیس در تعقیب شماست.";
  auto grey = Material::Colored(Color::Rgb(90, 95, 100));
  // The trap's centre is 1.5 up, so local 0.75 puts the middle of the 4.5 tall pole at 2.25 and
  // its foot on the ground. The camera at 1.5 + 3.1 = 4.6 sits on its top. Both stand 0.8 outside
  // the road's edge.
  Visual(world, "Pole", trap.transform(), meshes::Cylinder(0.1f, 4.5f, 6), grey,
         {roadWidth / 2 + 0.8f, 0.75f, 0});
  PostCollider(world, trap.transform(), {roadWidth / 2 + 0.8f, 0.75f, 0}, {0.2f, 4.5f, 0.2f});
  Visual(world, "Camera", trap.transform(), meshes::Box({0.5f, 0.4f, 0.7f}),
         Material::Colored(Color::Rgb(240, 200, 30)), {roadWidth / 2 + 0.8f, 3.1f, 0});
}

void BuildPolice(World& world, const CityPlaces& places, const CityLayout& layout) {
  StreetGrid grid;
  grid.blocksX = layout.blocksX;
  grid.blocksZ = layout.blocksZ;
  // The distance from one street's middle to the next: a block, a sidewalk on either side of it,
  // and one road. A block of 60 with sidewalks of 4 and a road of 14 gives 82. BuildDragRace uses
  // the same sum, so change them together.
  grid.pitch = layout.blockSize + 2 * layout.sidewalk + layout.roadWidth;
  grid.roadWidth = layout.roadWidth;
  // Static, so the template is made on the first call and keeps that call's grid.
  static TemplateRef police = MakePoliceCarPrefab(grid);

  // The spawner sits with the city's tuning panel controller, which knows the car the player drives;
  // a scene without that panel gets a controller of its own for it.
  GameObject* tuning = world.Find("TuningHandler");
  // The name alone is not enough: an object called "TuningHandler" without the component counts as
  // missing, and a separate "Police" object takes its place.
  if (tuning && !tuning->GetComponent<game::TuningHandler>()) tuning = nullptr;
  GameObject& holder = tuning ? *tuning : world.CreateObject("Police");
  if (!tuning) holder.AddComponent<game::TuningHandler>();
  auto& spawner = holder.AddComponent<game::SpawnPoliceAI>();
  spawner.PoliceAiTemplate = police;
  // The escape and the bust both refer to the same spawner as the speed traps, so the three work
  // on one pursuit.
  auto& escape = holder.AddComponent<game::PoliceEscape>();
  escape.Spawner = &spawner;
  escape.LostText = "پلیس را گم کردید!";
  auto& bust = holder.AddComponent<game::PoliceBust>();
  bust.Spawner = &spawner;
  bust.BustedText = "دستگیر شدید! جریمه:";

  // On the main street's last block northwards (past the drag strip's finish), on a cross street and
  // on an avenue.
  SpeedTrap(world, spawner, "SpeedTrapNorth", {0, 0, places.extent - 35}, 0, layout.roadWidth);
  // Streets lie at whole multiples of the pitch, so a half lands in the middle of a block, away
  // from the crossings. With a pitch of 82 this trap is at (-123, 0, 0) and the eastern one at
  // (82, 0, -41).
  SpeedTrap(world, spawner, "SpeedTrapWest", {-grid.pitch * 1.5f, 0, 0}, 90, layout.roadWidth);
  SpeedTrap(world, spawner, "SpeedTrapEast", {grid.pitch, 0, -grid.pitch * 0.5f}, 0, layout.roadWidth);
}

// --------------------------------------------------------------------------------- drag strips

struct StripPlan {
  const char* name;
  // Only x and z are used; BuildStrip puts the strip at height 0.
  Vector3 startLine;  // the player's lane at the start line
  float yaw;          // heading of the race
  float length;       // start line to finish line
};

// Follows the countdown label with the light tree: red at "3", amber at "2" and "1", green at "GO !".
class DragLights : public Component {
 public:
  Ref<GameObject> Countdown;
  Ref<ui::Label> Counter;
  Ref<GameObject> Red, Amber, Green;

  void Update() override {
    // A hidden countdown reads as empty text, which matches no lamp, so the tree is dark between
    // races. The label is shared, so the trees of both strips light together.
    const bool counting = Countdown && Countdown->activeSelf() && Counter;
    const std::string text = counting ? Counter->text : "";
    // Compared letter by letter with what the countdown writes, including the space in "GO !". A
    // different wording there leaves the lamps dark.
    SetActive(Red, text == "3");
    SetActive(Amber, text == "2" || text == "1");
    SetActive(Green, text == "GO !");
  }
};

// Builds one strip in its own frame: the origin is the middle of the road at the start line, +z
// runs to the finish and +x is the player's side. Children can then use the same offsets whatever
// the heading. The countdown and the touch controls belong to the caller and are shared, and
// `nitro` and `controls` may be null.
GameObject& BuildStrip(World& world, GameObject& hud, const StripPlan& plan, const CityLayout& layout,
                       game::DragRacingActivitor& activator, const TemplateRef& opponent,
                       GameObject& countdown, ui::Label& counter, ui::Button* nitro,
                       car::CarTouchControls* controls) {
  const Quaternion heading = Quaternion::Euler(0, plan.yaw, 0);
  const Vector3 right = heading * Vector3{1, 0, 0};
  const float lane = layout.roadWidth / 4;
  // The plan gives the player's lane, so stepping back a quarter of the road's width reaches the
  // middle. At yaw 90 `right` points to -z, so a start line at z = -2 * pitch - lane gives a
  // centre at -2 * pitch.
  const Vector3 centre = plan.startLine - right * lane;  // the middle of the road
  GameObject& strip = world.CreateObject(plan.name);
  strip.transform().SetPositionAndRotation({centre.x, 0, centre.z}, heading);
  Transform& t = strip.transform();
  minimap::AddMarker(strip, minimap::MarkerIcon::kDragStrip, Color::Clear(), 22);

  // Lines across the road and the gantries over them.
  auto white = Material::Colored(Color::White());
  Visual(world, "StartLine", t, meshes::Box({layout.roadWidth, 0.05f, 0.6f}), white, {0, 0.03f, 0});
  std::vector<meshes::MergeItem> checks;
  auto square = meshes::Box({1, 0.05f, 1});
  // Fourteen squares of one metre, centred from -6.5 to 6.5, cover 14 metres across, and the two
  // rows lie on either side of the finish line. The count is fixed, so another road width needs it
  // and the -6.5 changed.
  for (int i = 0; i < 14; ++i)
    for (int j = 0; j < 2; ++j)
      checks.push_back({square.get(),
                        Matrix4x4::TRS({-6.5f + i, 0.03f, plan.length + j - 0.5f}, {}, Vector3::One()),
                        (i + j) % 2 ? Color::Rgb(20, 20, 20) : Color::White()});
  Visual(world, "FinishLine", t, meshes::Merge(checks), white, {0, 0, 0});
  std::vector<meshes::MergeItem> frames;
  auto post = meshes::Box({0.4f, 6, 0.4f});
  auto beam = meshes::Box({layout.roadWidth + 2, 1.2f, 0.3f});
  // Posts stand one metre outside the road at both gantries. The beams are centred 6.2 up and 1.2
  // thick, which leaves 5.6 of clearance below.
  for (float z : {-0.5f, plan.length})
    for (float x : {-layout.roadWidth / 2 - 1, layout.roadWidth / 2 + 1})
      frames.push_back({post.get(), Matrix4x4::TRS({x, 3, z}, {}, Vector3::One()), Color::Rgb(60, 60, 66)});
  frames.push_back(
      {beam.get(), Matrix4x4::TRS({0, 6.2f, -0.5f}, {}, Vector3::One()), Color::Rgb(230, 40, 40)});
  frames.push_back(
      {beam.get(), Matrix4x4::TRS({0, 6.2f, plan.length}, {}, Vector3::One()), Color::Rgb(20, 20, 20)});
  Visual(world, "Gantries", t, meshes::Merge(frames), white, {0, 0, 0});
  // Repeats the positions used for the visible posts, because the merged mesh has no collider. The
  // two loops must stay in step.
  for (float z : {-0.5f, plan.length})
    for (float x : {-layout.roadWidth / 2 - 1, layout.roadWidth / 2 + 1})
      PostCollider(world, t, {x, 3, z}, {0.4f, 6, 0.4f});

  // The light tree between the lanes, a few metres before the line, facing the drivers.
  GameObject& tree = world.CreateObject("LightTree", &t);
  tree.transform().SetLocalPosition({0, 0, 4});
  Visual(world, "Post", tree.transform(), meshes::Box({0.25f, 2.4f, 0.25f}),
         Material::Colored(Color::Rgb(40, 40, 44)), {0, 1.2f, 0});
  PostCollider(world, tree.transform(), {0, 1.2f, 0}, {0.25f, 2.4f, 0.25f});
  auto lamp = meshes::Sphere(0.22f, 8, 6);
  auto& lights = strip.AddComponent<DragLights>();
  lights.Countdown = &countdown;
  lights.Counter = &counter;
  const std::pair<Color, Ref<GameObject>*> lamps[] = {{Color::Rgb(255, 40, 30), &lights.Red},
                                                      {Color::Rgb(255, 170, 20), &lights.Amber},
                                                      {Color::Rgb(40, 255, 80), &lights.Green}};
  float y = 2.9f;
  // Each lamp is a dim sphere that is always there and a lit one over it. The lit one is slightly
  // larger and 0.03 nearer the drivers, so it hides the dim one when switched on. From the top,
  // red, amber and green hang at 2.9, 2.35 and 1.8.
  for (auto& [colour, slot] : lamps) {
    Visual(world, "LampOff", tree.transform(), lamp,
           Material::Colored({colour.r * 0.25f, colour.g * 0.25f, colour.b * 0.25f, 1}), {0, y, -0.05f});
    // Not made through Visual, because DragLights needs the object itself to switch it; the slot
    // pointer stores it in the matching field.
    GameObject& on = world.CreateObject("LampOn", &tree.transform());
    on.transform().SetLocalPosition({0, y, -0.08f});
    on.AddComponent<MeshRenderer>(meshes::Sphere(0.24f, 8, 6), Glow(colour, 1.2f));
    on.SetActive(false);
    *slot = &on;
    y -= 0.55f;
  }

  // The finish line decides; a traffic car that touches the strip is taken off it.
  GameObject& finish =
      TriggerBox(world, "DragPlan", {0, 1.5f, plan.length + 1}, {layout.roadWidth, 3, 2}, {}, &t);
  auto& judge = finish.AddComponent<game::DragPlan>();
  judge.DRA = &activator;
  // Runs from 10 before the start to 10 past the finish, so traffic is also caught just outside
  // the race itself.
  GameObject& clearer = TriggerBox(world, "TrafficContract", {0, 1.5f, plan.length / 2},
                                   {layout.roadWidth, 3, plan.length + 20}, {}, &t);
  clearer.AddComponent<game::TrafficContract>();

  // The opponent's lane, left of the player's.
  GameObject& spawnPoint = world.CreateObject("DragRacerSpawn", &t);
  // The same distance along the strip as PlayerStart and mirrored across the middle, so neither
  // car has a head start.
  spawnPoint.transform().SetLocalPosition({-lane, 0.6f, 0});
  auto& spawner = spawnPoint.AddComponent<game::SpawnDragRacer>();
  spawner.DragCars = {opponent};
  GameObject& startLine = world.CreateObject("PlayerStart", &t);
  startLine.transform().SetLocalPosition({lane, 0.6f, 0});

  GameObject& area =
      TriggerBox(world, "DragStartArea", {0, 1.5f, -14}, {layout.roadWidth + 4, 3, 32}, {}, &t);
  auto& start = area.AddComponent<game::DragStartControl>();
  start.Countdown = &countdown;
  start.Spawner = &spawner;
  start.StartLine = &startLine.transform();
  start.NitroButton = nitro;
  start.Controls = controls;
  // In the same place on the screen as the repair shop's button, so a start area must not overlap
  // the repair zone.
  ui::Button& prompt = PlacedButton(hud, "DragStartButton", "شروع مسابقهٔ درگ", {0.5f, 0}, {0, 200},
                                    {420, 100}, [s = Ref(start)] {
                                      if (s) s->StartRace();
                                    });
  prompt.gameObject().SetActive(false);
  start.StartPrompt = &prompt.gameObject();

  // The race's two panels.
  auto endRace = [s = Ref(start)] {
    if (s) s->EndRace();
  };
  ui::Image& won = CentredPanel(hud, std::string("Woner_") + plan.name, {960, 520}, false);
  judge.Woner = &won.gameObject();
  PlacedLabel(won.gameObject(), "Title", "برنده شدی!", 64, {0.5f, 1}, {0, -70}, {900, 100}).bold = true;
  Line(won.gameObject(), "Prize", (std::string("جایزه: ") + kDragPrize + " تومان").c_str(), 10);
  auto& prize = won.gameObject().AddComponent<game::PDD>();
  prize.LevelNameParser = kDragPrize;
  PlacedButton(won.gameObject(), "PayDragPrize", "دریافت جایزه", {0.5f, 0}, {0, 50}, {380, 100},
               [p = Ref(prize), panel = Ref<GameObject>(won.gameObject()), endRace] {
                 // Paid first, then the panel is hidden and the race ended. The losing panel takes
                 // the same path without the payment.
                 if (p) p->PayDragPrize();
                 SetActive(panel, false);
                 endRace();
               });
  ui::Image& lost = CentredPanel(hud, std::string("Failure_") + plan.name, {960, 520}, false);
  judge.Failure = &lost.gameObject();
  PlacedLabel(lost.gameObject(), "Title", "باختی!", 64, {0.5f, 1}, {0, -70}, {900, 100}).bold = true;
  Line(lost.gameObject(), "Text", "حریف زودتر به خط پایان رسید.", 10);
  PlacedButton(lost.gameObject(), "CloseFailure", "بستن", {0.5f, 0}, {0, 50}, {300, 100},
               [panel = Ref<GameObject>(lost.gameObject()), endRace] {
                 SetActive(panel, false);
                 endRace();
               });
  return strip;
}

void BuildDragRace(World& world, GameObject& hud, const CityLayout& layout) {
  const float pitch = layout.blockSize + 2 * layout.sidewalk + layout.roadWidth;
  const float lane = layout.roadWidth / 4;
  auto catalogue = GarageCatalogue();
  // The opponents are picked by position, so the garage catalogue needs at least four entries, and
  // reordering it changes who races. Both templates are made once and kept.
  static TemplateRef glx = MakeDragRacerPrefab(catalogue[3], "DragRacer");
  static TemplateRef roa = MakeDragRacerPrefab(catalogue[2], "DragRacer");

  ui::Label& counter = PlacedLabel(hud, "DragCountDown", "3", 220, {0.5f, 0.5f}, {0, 120}, {700, 300});
  counter.bold = true;
  counter.color = Color::Rgb(255, 220, 60);
  counter.gameObject().AddComponent<game::DragCountDown>().Counter = &counter;
  // Hidden until a race starts. Its first text is "3", but DragLights ignores the label while it
  // is inactive, so no lamp lights early.
  counter.gameObject().SetActive(false);

  // `true` also finds the touch panel while it is hidden. With no panel on the HUD both pointers
  // are null, and they are passed on that way.
  auto* controls = hud.GetComponentInChildren<car::CarTouchControls>(true);
  GameObject& holder = world.CreateObject("DragRacingActivitor");
  auto& activator = holder.AddComponent<game::DragRacingActivitor>();
  ui::Button* nitro = controls ? controls->nitroButton.get() : nullptr;
  activator.DisNOs = nitro;
  activator.mobilo = controls;

  // An eighth of a mile each: up the main street from the south centre, and east along a southern street.
  const StripPlan plans[] = {{"DragStrip_1", {lane, 0, 20}, 0, 201},
                             {"DragStrip_2", {-pitch * 2.5f, 0, -pitch * 2 - lane}, 90, 201}};
  for (const StripPlan& plan : plans) {
    // Comparing addresses picks out the first plan, which works because the loop takes each plan
    // by reference; a copy would never match and both strips would get the second opponent.
    GameObject& strip = BuildStrip(world, hud, plan, layout, activator, &plan == plans ? glx : roa,
                                   counter.gameObject(), counter, nitro, controls);
    activator.Drags.emplace_back(strip);
  }
}

}  // namespace

// Police comes after anything that makes the tuning controller, which is done before this call.
// The notice is raised last because the panels added above would otherwise cover it.
void BuildCityServices(World& world, GameObject& hud, const CityPlaces& places, const CityLayout& layout) {
  BuildFuelStation(world, hud, places);
  BuildRepairShop(world, hud, places);
  BuildPolice(world, places, layout);
  BuildDragRace(world, hud, layout);
  // The payment notice goes over the service panels it answers.
  if (Transform* notice = hud.transform().Find("NotEnoughMoney")) notice->SetAsLastSibling();
}

// The part that needs no street grid, for places without police or drag strips. Each flag says
// whether `places` has a position for that service.
void BuildPlaceServices(World& world, GameObject& hud, const CityPlaces& places, bool fuelStation,
                        bool repairShop) {
  if (fuelStation) BuildFuelStation(world, hud, places);
  if (repairShop) BuildRepairShop(world, hud, places);
  if (Transform* notice = hud.transform().Find("NotEnoughMoney")) notice->SetAsLastSibling();
}

}  // namespace velorand::content
