// "Garage": a lit showroom with the turntable, the walking character's figure, the four camera
// viewpoints, the catalogue of 25 cars and the garage's interface.
#include <algorithm>
#include <map>

#include "content/prefabs/car_catalogue.h"
#include "content/prefabs/car_prefab.h"
#include "content/prefabs/character_prefab.h"
#include "content/scenes/city_world_services.h"
#include "content/scenes/customize_panel.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/maps_panel.h"
#include "content/scenes/outfit_panel.h"
#include "content/scenes/scene_kit.h"
#include "content/scenes/settings_panel.h"
#include "content/scenes/shot_controls.h"
#include "game/customization/player_customize.h"
#include "game/garage/car_selection.h"
#include "game/garage/confirm_purchase_item.h"
#include "game/garage/garage_cameras.h"
#include "game/media/take_shot.h"
#include "game/settings/settings.h"
#include "game/shell/data.h"
#include "game/shell/scene_flow.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/graphics.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text/text_renderer.h"

namespace velorand::content {

namespace {

using render::Material;
using render::MeshRenderer;
namespace meshes = render::meshes;

// Built on the first call and shared by later visits. The running number names each prefab after
// its place in the catalogue, so entry 3 here is the car of catalogue entry 3. BuildGarageScene
// depends on that order when it fills the lists beside this one.
const std::vector<TemplateRef>& GarageCarTemplates() {
  static const std::vector<TemplateRef> templates = [] {
    std::vector<TemplateRef> list;
    int i = 0;
    for (const CarModel& m : GarageCatalogue())
      list.push_back(MakeCarPrefab(m, std::to_string(i++), CarRole::kShowroom));
    return list;
  }();
  return templates;
}

// A maker's badge: a disc in the maker's colour with its name across it. Drawn once per car and kept
// for later visits to the garage.
render::TexturePtr MakerLogo(const CarModel& model) {
  // The key is the entry's address, not the maker's name. Two cars of one maker therefore get a
  // texture each, and a hit depends on the catalogue handing out the same objects on every call.
  static std::map<const CarModel*, render::TexturePtr> drawn;
  if (auto it = drawn.find(&model); it != drawn.end()) return it->second;
  const int size = 128;
  auto texture = std::make_shared<render::Texture>(size, size);
  texture->name = std::string(model.maker);
  ui::TextStyle style;
  // Names longer than five bytes drop from 30 to 22 pixels so that they still fit across the disc.
  style.pixelSize = model.maker.size() > 5 ? 22 : 30;
  style.direction = ui::TextDirection::kAsStored;
  style.align = ui::TextAlign::kCenter;
  style.bold = true;
  ui::TextImage text = ui::TextRenderer::Instance().RenderText(model.maker, style);
  // Centres the text: an image 90 wide and 30 high starts at 19, 49. The offsets go negative when
  // the text is larger than the texture, and the bounds test in the loop then crops it evenly on
  // both sides.
  const int ox = (size - text.width) / 2, oy = (size - text.height) / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Measures from the pixel's centre to the middle of the texture. With a size of 128, a
      // distance up to 56 takes the maker's colour, from there to just under 63 is the pale rim,
      // and the rest stays clear.
      float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
      float r = std::sqrt(dx * dx + dy * dy);
      Color c = Color::Clear();
      if (r < size / 2.0f - 1) c = r > size / 2.0f - 8 ? Color{0.85f, 0.86f, 0.88f, 1} : model.logoColor;
      int tx = x - ox, ty = y - oy;  // text rows run from the top, texture rows from the bottom
      // The alpha test keeps letters that reach past the disc from being painted onto its
      // transparent corners.
      if (tx >= 0 && ty >= 0 && tx < text.width && ty < text.height && c.a > 0) {
        // Coverage is one byte per pixel, stored row after row. Texture row 0 of the text area
        // reads the last text row, which turns the name upright, and dividing by 255 makes a blend
        // weight from 0 to 1.
        float ink = text.coverage[(text.height - 1 - ty) * text.width + tx] / 255.0f;
        c = Color::Lerp(c, Color::White(), ink);
      }
      texture->SetPixel(x, y, c);
    }
  texture->Apply();
  drawn[&model] = texture;
  return texture;
}

// A bare transform that marks a camera pose. The position has to be set before LookAt, since the
// direction is worked out from it.
Transform& Viewpoint(World& world, const char* name, Vector3 position, Vector3 lookAt) {
  Transform& t = world.CreateObject(name).transform();
  t.SetPosition(position);
  t.LookAt(lookAt);
  return t;
}

// The room is 30 wide, 24 deep and 8 high, centred on the origin. The drawn pieces carry no
// colliders; separate invisible boxes stop the cars, so a change to the room's size has to be made
// in both sets.
void BuildRoom(World& world) {
  GameObject& room = world.CreateObject("GarageRoom");
  auto floorMaterial = Material::Colored(Color::White());
  floorMaterial->SetTexture(
      "_MainTex", render::textures::Checker(256, 8, {0.22f, 0.23f, 0.25f, 1}, {0.28f, 0.29f, 0.31f, 1}));
  auto wall = Material::Colored({0.55f, 0.57f, 0.6f, 1});
  auto panel = Material::Colored({1, 1, 1, 1});
  // The emission only makes the ceiling panels look lit. The light that falls on the car comes
  // from the light components at the end of this function.
  panel->SetColor("_EmissionColor", {0.9f, 0.9f, 0.85f, 1});
  // Places a drawn piece under the room. The room object stays at the origin, so the local
  // positions given below are world positions too.
  auto add = [&](const char* name, render::MeshPtr mesh, render::MaterialPtr material, Vector3 at) {
    GameObject& o = world.CreateObject(name, &room.transform());
    o.transform().SetLocalPosition(at);
    o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return &o;
  };
  add("Floor", meshes::Grid(30, 24, 1, 1, 6), floorMaterial, {0, 0, 0});
  add("BackWall", meshes::Box({30, 8, 0.3f}), wall, {0, 4, 12});
  add("LeftWall", meshes::Box({0.3f, 8, 24}), wall, {-15, 4, 0});
  add("RightWall", meshes::Box({0.3f, 8, 24}), wall, {15, 4, 0});
  add("FrontWall", meshes::Box({30, 8, 0.3f}), wall, {0, 4, -12});
  add("Ceiling", meshes::Box({30, 0.3f, 24}), wall, {0, 8, 0});
  for (float x : {-6.0f, 0.0f, 6.0f})
    for (float z : {-5.0f, 5.0f})
      add("CeilingLight", meshes::Box({3, 0.08f, 1.2f}), panel, {x, 7.8f, z});
  auto turntable = Material::Colored({0.12f, 0.12f, 0.14f, 1});
  turntable->SetFloat("_Glossiness", 0.9f);
  // Half of the 0.12 thickness lifts the disc onto the floor and puts its top at 0.12, where the
  // glowing ring runs round the same 3.6 radius.
  add("Turntable", meshes::Cylinder(3.6f, 0.12f, 40), turntable, {0, 0.06f, 0});
  auto ring = Material::Colored({1.0f, 0.62f, 0.12f, 1});
  ring->SetColor("_EmissionColor", {0.6f, 0.35f, 0.05f, 1});
  add("TurntableRing", meshes::Torus(3.6f, 0.05f, 48, 6), ring, {0, 0.12f, 0});

  GameObject& floorCollider = world.CreateObject("FloorCollider", &room.transform());
  // Half the box's height below zero, so that the driving surface is at y = 0 like the drawn
  // floor.
  floorCollider.transform().SetLocalPosition({0, -0.5f, 0});
  floorCollider.AddComponent<BoxCollider>().size = {30, 1, 24};
  // Each box is 0.4 thick and centred 0.2 outside the room, so its inner face lies exactly at 12
  // or 15. They are needed because the car on show can be driven around in here.
  for (auto [at, size] : {std::pair{Vector3{0, 4, 12.2f}, Vector3{30, 8, 0.4f}},
                          {{0, 4, -12.2f}, {30, 8, 0.4f}},
                          {{-15.2f, 4, 0}, {0.4f, 8, 24}},
                          {{15.2f, 4, 0}, {0.4f, 8, 24}}}) {
    GameObject& w = world.CreateObject("WallCollider", &room.transform());
    w.transform().SetLocalPosition(at);
    w.AddComponent<BoxCollider>().size = size;
  }

  // One helper sets every field whatever the type. A directional light uses neither position nor
  // range, so the sun passes an empty position and 0. The returned pointer lets the sun's call
  // switch on its shadows in the same statement.
  auto light = [&](const char* name, render::LightType type, Vector3 at, Vector3 euler, float intensity,
                   float range) {
    GameObject& o = world.CreateObject(name, &room.transform());
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalEulerAngles(euler);
    auto& l = o.AddComponent<render::Light>();
    l.type = type;
    l.intensity = intensity;
    l.range = range;
    l.spotAngle = 70;
    return &l;
  };
  light("Sun", render::LightType::kDirectional, {}, {55, -35, 0}, 0.6f, 0)->shadows = true;
  light("TurntableSpot", render::LightType::kSpot, {0, 7.5f, -1}, {85, 0, 0}, 2.5f, 14);
  light("FillLeft", render::LightType::kPoint, {-8, 6, -4}, {}, 1.2f, 18);
  light("FillRight", render::LightType::kPoint, {8, 6, 4}, {}, 1.2f, 18);
}

}  // namespace

// Builds the scene by creating components and filling their public fields with pointers to each
// other, so the order matters. The viewpoints come before the camera switch that uses them, the
// selection before the purchase dialog that points back to it, and the customise button before the
// tuning panel that takes it over. Fields that need something built later, such as the spoiler and
// roof buttons, are filled near the end.
void BuildGarageScene(World& world) {
  auto& graphics = render::Graphics::Current();
  render::Environment look = render::Environment::Day();
  // The daylight preset is adapted to an indoor room before it is applied: no fog, and a nearly
  // neutral grey ambient.
  look.fog = false;
  look.ambientSky = {0.5f, 0.52f, 0.56f, 1};
  graphics.ApplyEnvironment(look);
  BuildRoom(world);
  // The walking character in its outfit, turned towards its viewpoint.
  Ref<game::Player_Customize> outfit = BuildOutfitFigure(world, {-7, 0, 3}, Quaternion::Euler({0, -30, 0}));
  Transform& player = outfit->gameObject().transform();

  GameObject& spot = world.CreateObject("SpawnPosition");
  // Slightly above the turntable's top at 0.12, so a car does not start inside the disc.
  spot.transform().SetPosition({0, 0.15f, 0});
  spot.transform().SetEulerAngles({0, 150, 0});

  // ---- camera with its three components and the viewpoints
  GameObject& cameraObject = world.CreateObject("GarageCamera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<render::Camera>();
  camera.farClipPlane = 120;
  Transform& garageView = Viewpoint(world, "GarageCameraPos", {6.5f, 2.3f, -6.5f}, {0, 0.6f, 0});
  Transform& orbitView = Viewpoint(world, "RotateAroundPos", {0, 1.7f, -6}, {0, 0.6f, 0});
  Transform& interiorView = Viewpoint(world, "InteriorPos", {-0.4f, 1.2f, 0.2f}, {-0.4f, 1.1f, 5});
  // Face on (the character turns to +x in this view), with the outfit panel on the left.
  Transform& playerView = Viewpoint(world, "PlayerCustomPos", {-4.2f, 1.45f, 2.5f}, {-7, 1.05f, 2.2f});
  // The camera starts at the garage viewpoint, so the first picture is right before any view
  // button has been pressed.
  cameraObject.transform().SetPositionAndRotation(garageView.position(), garageView.rotation());
  auto& orbit = cameraObject.AddComponent<game::RotateAroundCar>();
  orbit.ThisCam = &camera;
  // The orbit turns round a fixed point 0.7 above the turntable's centre and not round the car
  // itself, so the pivot stays put when another car is shown.
  orbit.target = &world.CreateObject("OrbitTarget").transform();
  orbit.target->SetPosition({0, 0.7f, 0});
  orbit.carFacing = &spot.transform();  // every car stands as the spot faces
  // Both the orbit and the interior look start switched off, because the scene opens on the fixed
  // garage view and they sit on the same camera. The camera switch is given both.
  orbit.SetEnabled(false);
  auto& inside = cameraObject.AddComponent<game::InteriorCameraRotate>();
  inside.SetEnabled(false);
  auto& cameras = cameraObject.AddComponent<game::CameraSwitch>();
  cameras.ThisCam = &camera;
  cameras.Player = &player;
  cameras.GarageCameraPos = &garageView;
  cameras.RotateAroundPos = &orbitView;
  cameras.InteriorPos = &interiorView;
  cameras.PlayerCustomPos = &playerView;
  cameras.interior = &inside;
  cameras.AroundCar = &orbit;

  // ---- interface
  GameObject& canvas = ui::CreateCanvas(world, "GarageUI");
  GameObject& manager = world.CreateObject("CarSelection");
  auto& sounds = manager.AddComponent<game::EffectSounds>();
  auto& source = manager.AddComponent<audio::AudioSource>();
  source.playOnAwake = false;
  sounds.Source = &source;
  auto& selection = manager.AddComponent<game::CarSelectionV3>();
  selection.Effects = &sounds;
  selection.spawnableVehicles = GarageCarTemplates();
  selection.spawnPosition = &spot.transform();
  selection.CameraSwitch = &cameras;
  // These lists run parallel to spawnableVehicles, and one index must mean the same car in all of
  // them. Catalogue entry 3 gives CarNames[3], CarPrices[3], CompanyLogos[3] and, further down,
  // the list button CarButton3. Adding or moving a car therefore belongs in the catalogue, not in
  // one of the lists.
  for (const CarModel& m : GarageCatalogue()) {
    selection.CarNames.emplace_back(m.name);
    selection.CarPrices.emplace_back(m.price);
    selection.CompanyLogos.push_back(MakerLogo(m));
  }
  auto& toCity = manager.AddComponent<game::GoToCity>();
  toCity.GarageUI = &canvas;
  BuildGarageWeatherButtons(canvas, toCity);

  // Top: money, logo, name and top speed.
  ui::Image& top = ui::CreatePanel(canvas, "InfoPanel");
  ui::UiRect(top.gameObject()).Place({1, 1}, {-30, -30}, {700, 310});
  GameObject& logo = ui::CreateUiObject(top.gameObject(), "CompanyLogoIcon");
  ui::UiRect(logo).Place({1, 1}, {-20, -20}, {130, 130});
  selection.CompanyLogoIcon = &logo.AddComponent<ui::Image>();
  selection.CompanyName = &PlacedLabel(top.gameObject(), "CompanyName", "", 48, {1, 1}, {-170, -30},
                                       {500, 80}, ui::TextAnchor::kMiddleRight);
  selection.CompanyName->bold = true;
  ui::Slider& speedBar = ui::CreateSlider(top.gameObject(), "SpeedPerformance", 0, 360, 0);
  ui::UiRect(speedBar.gameObject()).Place({1, 0}, {-170, 95}, {480, 44});
  // The slider is only a gauge from 0 to 360. Taking input away puts it in its disabled state, so
  // that state's colour is set to white to keep the bar from being dimmed.
  speedBar.SetInteractable(false);
  speedBar.colors.disabled = Color::White();
  selection.SpeedPerformance = &speedBar;
  // "240 Km" reads left to right.
  selection.SpeedKm = &PlacedLabel(top.gameObject(), "SpeedKm", "", 36, {1, 0}, {-170, 150}, {480, 50},
                                   ui::TextAnchor::kMiddleRight);
  selection.SpeedKm->direction = ui::TextDirection::kAsStored;
  selection.PriceText = &PlacedLabel(top.gameObject(), "PriceText", "", 32, {1, 0}, {-20, 35}, {660, 50},
                                     ui::TextAnchor::kMiddleRight);
  selection.PriceText->color = ui::DefaultTheme().accent;
  ui::Image& bank = ui::CreatePanel(canvas, "Money");
  ui::UiRect(bank.gameObject()).Place({0, 1}, {30, -30}, {420, 90});
  auto& bankDisplay = manager.AddComponent<game::BankDisplay>();
  bankDisplay.Text = &PlacedLabel(bank.gameObject(), "Dollars", "", 42, {0.5f, 0.5f}, {0, 0}, {400, 80});
  // The bank display and the selection share this one label for the balance.
  selection.Dollars = bankDisplay.Text;

  // Bottom bar: browse, buy or customise and start, the list, the city, the viewpoints.
  GameObject& down = ui::CreateUiObject(canvas, "DownPanel");
  ui::UiRect(down).StretchWidth(150, 930, 0, 0);
  selection.DownPanel = &down;
  // The button actions keep this Ref and test it on every press, so a press after the selection
  // has gone does nothing.
  auto sel = Ref(selection);
  PlacedButton(down, "Next", "بعدی ◀", {0, 0.5f}, {30, 0}, {220, 100}, [sel] {
    if (sel) sel->NextVehicle();
  });
  PlacedButton(down, "Previous", "▶ قبلی", {1, 0.5f}, {-30, 0}, {220, 100}, [sel] {
    if (sel) sel->PreviousVehicle();
  });
  // The dialog is looked up through Instance at the moment of the press, because it is only
  // created further down. The button covers -160 to 160 while start and customise reach in to -30
  // and 30, so it must not be shown together with them.
  GameObject& buy = PlacedButton(down, "BuyVehicle", "خرید", {0.5f, 0.5f}, {0, 0}, {320, 110}, [] {
                      if (game::ConfirmPurchaseItem::Instance)
                        game::ConfirmPurchaseItem::Instance->Show("Buy_Car");
                    }).gameObject();
  selection.BuyVehicle = &buy;
  selection.BuyPriceText = buy.GetComponentInChildren<ui::Label>();
  selection.CustomizeVehicle =
      &PlacedButton(down, "CustomizeVehicle", "شخصی‌سازی", {0.5f, 0.5f}, {190, 0}, {320, 110},
                    [c = Ref(cameras)] {
                      if (c) c->GoToAroundCarPos();
                    })
           .gameObject();
  // Start drives the garage's car in the city: the city places the model the car menu's entry names.
  selection.StartGame =
      &PlacedButton(down, "StartGame", "شروع", {0.5f, 0.5f}, {-190, 0}, {320, 110}, [c = Ref(toCity)] {
         // Stored before the load is requested, so that the city finds the new value. The garage's
         // own index is translated first, because the stored entry has to be a city car.
         prefs::PlayerPrefs::SetInt("CarSelectedByMenu",
                                    CityCarOfGarageCar(game::DATA::GetInt("CAR_Selected")));
         if (c) c->LoadCity();
       }).gameObject();
  selection.CarShop =
      &PlacedButton(down, "CarShop", "فهرست ماشین‌ها", {0.5f, 0.5f}, {-530, 0}, {320, 100});
  // Drive the car on show round the garage, and park it back on the turntable.
  ui::Button& drive = PlacedButton(down, "Drive", "رانندگی", {0.5f, 0.5f}, {530, 0}, {260, 100});
  // Drive and park occupy the same spot, and exactly one of them is active: each handler hides its
  // own button and shows the other. The listeners are added only after both buttons exist, since
  // each needs a reference to its partner.
  ui::Button& park = PlacedButton(down, "Park", "پارک", {0.5f, 0.5f}, {530, 0}, {260, 100});
  park.gameObject().SetActive(false);
  drive.onClick.AddListener(
      [sel, d = Ref<GameObject>(drive.gameObject()), p = Ref<GameObject>(park.gameObject())] {
        if (!sel) return;
        sel->SelectVehicle();
        sel->ShowDriver(true);
        d->SetActive(false);
        p->SetActive(true);
      });
  park.onClick.AddListener(
      [sel, d = Ref<GameObject>(drive.gameObject()), p = Ref<GameObject>(park.gameObject())] {
        if (!sel) return;
        sel->DeSelectVehicle();
        sel->ShowDriver(false);
        p->SetActive(false);
        d->SetActive(true);
      });
  // The viewpoint buttons on the left edge.
  GameObject& views = ui::CreateUiObject(canvas, "Viewpoints");
  // Four buttons 90 high at steps of 110 reach 330 + 90 = 420, the height of this column. A fifth
  // would need a taller one.
  ui::UiRect(views).Place({0, 0.5f}, {30, 40}, {260, 420});
  auto camRef = Ref(cameras);
  PlacedButton(views, "AroundCar", "دور ماشین", {0.5f, 1}, {0, 0}, {250, 90}, [camRef] {
    if (camRef) camRef->GoToAroundCarPos();
  });
  PlacedButton(views, "InteriorView", "داخل ماشین", {0.5f, 1}, {0, -110}, {250, 90}, [camRef] {
    if (camRef) camRef->GoToInteriorCarPos();
  });
  GameObject& outfitPanel = BuildOutfitPanel(canvas);
  cameras.PlayerCustomizationPanel = &outfitPanel;
  // Two steps on one press: the camera moves to the character and then the outfit panel is shown.
  // The camera switch holds the same panel.
  PlacedButton(views, "Character", "شخصیت", {0.5f, 1}, {0, -220}, {250, 90},
               [camRef, panel = Ref<GameObject>(outfitPanel)] {
                 if (camRef) camRef->GoToPlayerCustomPos();
                 if (panel) panel->SetActive(true);
               });
  // Unlike the start button, this leaves CarSelectedByMenu as it was, so the car stored earlier
  // still counts.
  PlacedButton(views, "City", "شهر", {0.5f, 1}, {0, -330}, {250, 90}, [c = Ref(toCity)] {
    if (c) c->LoadCity();
  });
  // The settings button joins this list at the end of the function, because it does not exist yet.
  cameras.IgorneAroundCar = {&down, &views, &top.gameObject(), &bank.gameObject()};
  ui::Button& back =
      PlacedButton(canvas, "BackToGaragePos", "بازگشت", {0, 0}, {30, 190}, {240, 90}, [camRef] {
        if (camRef) camRef->GoToGaragePos();
      });
  cameras.BackToGaragePosButton = &back.gameObject();
  // Takes control of the car with the same call as the drive button, but does not show the driver
  // or swap the drive and park buttons.
  ui::Button& lockDash =
      PlacedButton(canvas, "LockDashboard", "رانندگی", {0, 0}, {290, 190}, {240, 90}, [sel] {
        if (sel) sel->SelectVehicle();
      });
  cameras.LockDashboard = &lockDash.gameObject();
  ui::Button& shot = PlacedButton(canvas, "TakeScreenShot", "عکس", {0, 0}, {550, 190}, {200, 90});
  cameras.TakeScreenShot = &shot.gameObject();
  auto& taker = world.CreateObject("TakeShot").AddComponent<game::TakeShot>();
  taker.TopSpeedBrandShot = &BuildBrandOverlay(canvas);
  taker.LookDashboard = &lockDash.gameObject();
  taker.BackBtn = &back.gameObject();
  taker.TakeShotIcon = &shot.gameObject();
  shot.onClick.AddListener(taker, [&taker] { taker.Take(); });
  // The orbit's four preset angles, along the bottom while the orbit view is on.
  GameObject& presets = ui::CreateUiObject(canvas, "OrbitPresets");
  ui::UiRect(presets).Place({0.5f, 0}, {-270, 60}, {1000, 100});  // clear of the customization panel
  auto orbitRef = Ref(orbit);
  // Holding a pointer to the member function lets one loop create and connect all the preset
  // buttons.
  struct Preset {
    const char* name;
    const char* text;
    void (game::RotateAroundCar::*go)();
  };
  const Preset presetButtons[] = {{"GoToBehindCar", "پشت", &game::RotateAroundCar::GoToBehindCar},
                                  {"GoToSideCar", "کنار", &game::RotateAroundCar::GoToSideCar},
                                  {"GoToFrontCar", "جلو", &game::RotateAroundCar::GoToFrontCar},
                                  {"GoToSideFrontCar", "جلو کنار", &game::RotateAroundCar::GoToSideFrontCar}};
  // Steps of 250 place the centres at 375, 125, -125 and -375. With a width of 230 that leaves
  // gaps of 20 and keeps the row inside its 1000. The first table entry ends up rightmost.
  float x = 375;  // right to left
  for (const Preset& p : presetButtons) {
    // The member pointer is copied into the action because the table is a local that is gone by
    // the time anyone presses.
    PlacedButton(presets, p.name, p.text, {0.5f, 0.5f}, {x, 0}, {230, 90}, [orbitRef, go = p.go] {
      if (orbitRef) (orbitRef.get()->*go)();
    });
    x -= 250;
  }
  presets.SetActive(false);
  cameras.OrbitButtons = &presets;

  // The roof-bar toggle of car 13.
  selection.OnOrOffTaq = &PlacedButton(canvas, "OnOrOffTaq", "باربند", {1, 0.5f}, {-30, 120}, {240, 90});

  // Transition overlay.
  ui::Image& blur = FullScreen(canvas, "ChangeCarBlur", {0.04f, 0.05f, 0.08f, 0.55f});
  // The overlay covers the whole screen, so it must let presses through to the controls beneath
  // it.
  blur.raycastTarget = false;
  GameObject& blurIcon = ui::CreateUiObject(blur.gameObject(), "ImageBlurIcon");
  ui::UiRect(blurIcon).Place({0.5f, 0.5f}, {0, 80}, {200, 200});
  selection.ImageBlurIcon = &blurIcon.AddComponent<ui::Image>();
  selection.TextBlur =
      &PlacedLabel(blur.gameObject(), "TextBlur", "", 64, {0.5f, 0.5f}, {0, -70}, {1200, 100});
  blur.gameObject().SetActive(false);
  selection.ChangeCarBlur = &blur.gameObject();

  // The car list panel: one button per car.
  // Left of the info panel, the list's rows above its buttons.
  ui::Image& list = CentredPanel(canvas, "CarBuyHandlingPanel", {900, 820}, false);
  ui::UiRect(list.gameObject()).anchoredPosition = {-250, -50};
  selection.CarBuyHandlingPanel = &list.gameObject();
  cameras.BuyCarHandlingPanel = &list.gameObject();
  PlacedLabel(list.gameObject(), "Title", "فهرست ماشین‌ها", 52, {0.5f, 1}, {0, -50}, {800, 80})
      .bold = true;
  ui::ScrollRect& scroll = ui::CreateScrollView(list.gameObject(), "ScrolRect");
  ui::UiRect(scroll.gameObject()).Place({0.5f, 0.5f}, {0, 0}, {820, 530});
  selection.ScrolRect = &scroll;
  GameObject& content = scroll.content->gameObject();
  auto& column = content.AddComponent<ui::LinearLayoutGroup>();
  column.spacing = 10;
  // The content grows with its rows, which is what gives the list something to scroll. For 25 cars
  // that is 25 rows of 80, 24 gaps of 10 and 20 of padding, 2260 in all, seen through a window 530
  // high.
  column.fitHeight = true;
  column.padding = {10, 10, 10, 10};
  // The buttons get neither text nor action here. The selection receives their container instead,
  // so their order has to stay that of the catalogue.
  for (size_t k = 0; k < GarageCatalogue().size(); ++k) {
    ui::Button& b = ui::CreateButton(content, "CarButton" + std::to_string(k), "");
    ui::UiRect(b.gameObject()).SetSize({780, 80});
  }
  selection.CarListContiner = &content;
  selection.ListButtonColor = ui::DefaultTheme().track;
  selection.ListSelectedColor = ui::DefaultTheme().button;
  selection.BackToMainMenu =
      &PlacedButton(list.gameObject(), "BackToMainMenu", "بازگشت", {0.5f, 0}, {170, 30}, {300, 90});
  // Has to follow the creation of BackToMainMenu, whose pointer is copied here. The back key thus
  // closes the list through the same button a player would press.
  auto& backKey = manager.AddComponent<game::GarageBackKey>();
  backKey.Cameras = &cameras;
  backKey.CarList = &list.gameObject();
  backKey.CloseCarList = selection.BackToMainMenu;
  PlacedButton(list.gameObject(), "AroundCarFromList", "دور ماشین", {0.5f, 0}, {-170, 30}, {300, 90},
               [camRef] {
                 if (camRef) camRef->GoToAroundCarPosFromBoongah();
               });

  ui::Image& notEnough = CentredPanel(canvas, "NotEnough", {900, 320}, false);
  PlacedLabel(notEnough.gameObject(), "Text", "پول شما برای خرید این ماشین کافی نیست.", 44, {0.5f, 0.5f},
              {0, 50}, {840, 140});
  PlacedButton(notEnough.gameObject(), "Close", "باشه", {0.5f, 0}, {0, 30}, {260, 90},
               HideAction(notEnough.gameObject()));
  selection.NotEnough = &notEnough.gameObject();

  // The shared purchase confirmation.
  GameObject& confirmObject = world.CreateObject("ConfirmPurchase");
  auto& confirm = confirmObject.AddComponent<game::ConfirmPurchaseItem>();
  ui::Image& dialog = CentredPanel(canvas, "ConfirmDialog", {1000, 360}, false);
  confirm.Dialog = &dialog.gameObject();
  // Completes the path of a purchase: the buy button calls Show, yes calls Confirm, no calls
  // Cancel, and the dialog can reach the selection that holds the car.
  confirm.CarSelection = &selection;
  ui::Label& question = ui::CreateLabel(dialog.gameObject(), "YouWant", "", 54, ui::TextDirection::kAsStored,
                                        ui::TextAnchor::kMiddleCenter);
  ui::UiRect(question.gameObject()).Place({0.5f, 0.5f}, {0, 60}, {920, 120});
  confirm.YouWant = &question;
  auto confirmRef = Ref(confirm);
  PlacedButton(dialog.gameObject(), "Yes", "بله", {0.5f, 0}, {170, 40}, {280, 100}, [confirmRef] {
    if (confirmRef) confirmRef->Confirm();
  });
  PlacedButton(dialog.gameObject(), "No", "خیر", {0.5f, 0}, {-170, 40}, {280, 100}, [confirmRef] {
    if (confirmRef) confirmRef->Cancel();
  });

  // The customise button must already exist here, since it is dereferenced. It already has its own
  // action that moves the camera to the orbit view, so the panel opens on top of that from the
  // same press.
  game::TuningHandler& tuning =
      BuildGarageCustomizePanel(world, canvas, *selection.CustomizeVehicle, cameras);
  // The categories some models cannot take: the catalogue disables and dims them for those cars.
  selection.SpoilerBtn = tuning.Spoiler;
  selection.SpoilerColorBtn = tuning.SpoilerColor;
  selection.RoofBtn = tuning.Roof;
  selection.EgzozBtn = tuning.Egzoz;
  // The selection needs the swatch and name inside each category button as well as the button
  // itself, so that a category a car cannot take is dimmed as a whole.
  const CategoryLookParts spoiler = CategoryButtonParts(tuning.Spoiler);
  const CategoryLookParts spoilerColor = CategoryButtonParts(tuning.SpoilerColor);
  const CategoryLookParts roof = CategoryButtonParts(tuning.Roof);
  const CategoryLookParts exhaust = CategoryButtonParts(tuning.Egzoz);
  selection.SpoilerImage = spoiler.icon;
  selection.SpoilerText = spoiler.name;
  // The spoiler colour's one picture, its swatch, is both its image and its brush.
  selection.SpoilerColorBrush = selection.SpoilerColorImage = spoilerColor.icon;
  selection.SpoilerColorText = spoilerColor.name;
  selection.RoofImage = roof.icon;
  selection.RoofText = roof.name;
  selection.EgzozImage = exhaust.icon;
  selection.EgzozText = exhaust.name;
  BuildWalletNotices(world, canvas);
  BuildMapsPanel(world, canvas, {0, 1}, {30, -140});
  game::Settings& settings = BuildSettingsPanel(world, canvas);
  // The settings window works on the same effect sounds the selection uses, not on a set of its
  // own.
  settings.Effects = selection.Effects;
  // Beside the maps button: the viewpoint buttons fill the left edge below them.
  ui::Button& settingsButton =
      PlacedButton(canvas, "SettingsButton", "تنظیمات", {0, 1}, {350, -140}, {300, 90}, [s = Ref(settings)] {
        if (s) s->Open();
      });
  cameras.IgorneAroundCar.emplace_back(&settingsButton.gameObject());
  settings.transform().SetAsLastSibling();  // the window covers the button that opens it
}

}  // namespace velorand::content
