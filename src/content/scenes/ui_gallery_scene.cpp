/*
 * Builds a demo scene in two passes and then animates it. BuildUiGalleryScene creates the
 * UiGallery component first, BuildWorld fills in its references to the lights, the box and the
 * lamp glass, and BuildInterface adds the widgets and fills in the gauges. The passes must run in
 * that order, because the colour picker and the lamp colour grid copy the box and lamp references
 * while they are being built. After that the widgets act through listeners on the gallery, the
 * world or the graphics system, while UiGallery::Update moves the box, the firelight and the
 * gauges.
 */
#include "content/scenes/ui_gallery_scene.h"

#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/static_batching.h"
#include "platform/ui/immediate_gui.h"
#include "platform/ui/toast.h"
#include "platform/ui/ui_factory.h"

namespace velorand::content {

namespace {

using render::Material;
using render::MaterialPtr;
using render::MeshPtr;
using render::MeshRenderer;
namespace meshes = render::meshes;
using ui::TextAnchor;
using ui::TextDirection;

// Pre-shaped Persian as the game stores it for plain labels: presentation forms in display order.
constexpr const char* kPreShapedQuestion = "؟ ﺩﻮﺷ ﻝﺎﻤﻋﺍ (A) ﻦﯾﺍ";
constexpr const char* kPreShapedLevel = "( 60 ﺯﺍ 1 ) ﻪﻠﺣﺮﻣ";
// Logical-order Persian with Latin letters and digits, shaped and ordered by the right-to-left label.
constexpr const char* kMixedText = "مدل Velorand 405 — قیمت 12,500 سکه";

// Position and angles are local to the parent, so with a null parent they are world values.
// Several calls may pass the same material pointer, and a later change to that material then shows
// on all of those objects.
GameObject& Solid(World& world, const char* name, MeshPtr mesh, MaterialPtr material, Transform* parent,
                  Vector3 position, Vector3 euler = {}) {
  GameObject& o = world.CreateObject(name, parent);
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalEulerAngles(euler);
  o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

// A made-up surrounding for the mirror sphere: sky above, warm ground below and a ring of coloured
// blocks on the horizon, so the reflection visibly moves as the sphere turns.
Color ReflectedWorld(Vector3 d, const void*) {
  // The ground darkens with steepness and reaches its end colour at d.y = -1/3: a direction with
  // d.y = -0.1 is blended 0.3 of the way, and the min stops the blend at 1.
  if (d.y < -0.02f)
    return Color::Lerp(Color::Rgb(120, 110, 95), Color::Rgb(70, 80, 60), std::min(1.0f, -d.y * 3));
  // atan2 gives -180 to 180 degrees, shifted here to 0 to 360 and cut into blocks of 30. For d =
  // (0, 0.1, 1) the angle is 270 and the block 9; 63 % 3 is 0, so the height is 0.12 and the
  // direction hits the block, which takes colours[1]. Heights repeat as 0.12, 0.22, 0.32.
  float angle = std::atan2(d.z, d.x) * kRad2Deg + 180;
  int block = static_cast<int>(angle / 30);
  float height = 0.12f + 0.1f * ((block * 7) % 3);
  if (d.y < height) {
    const Color colours[4] = {Color::Rgb(220, 90, 70), Color::Rgb(240, 200, 80), Color::Rgb(90, 160, 220),
                              Color::Rgb(240, 240, 235)};
    // An angle of exactly 360 gives block 12, and the remainder keeps that inside the four colours
    // as well.
    return colours[block % 4];
  }
  // Here d.y is at least the lowest block height, 0.12, so the root is defined. It makes the blue
  // deepen quickly above the horizon: d.y = 0.25 is already halfway.
  return Color::Lerp(Color::Rgb(190, 215, 240), Color::Rgb(70, 130, 210), std::pow(d.y, 0.5f));
}

void BuildWorld(World& world, UiGallery& gallery) {
  render::Graphics& graphics = world.System<render::Graphics>();
  graphics.ApplyEnvironment(render::Environment::Day());

  GameObject& camera = world.CreateObject("Main Camera");
  camera.tag = "MainCamera";
  // The interface covers the right and the bottom of the screen: the scene sits in the upper left.
  camera.transform().SetPosition({2.4f, 2.4f, -10.5f});
  camera.transform().LookAt({-0.6f, -0.3f, 0});
  auto& cam = camera.AddComponent<render::Camera>();
  cam.fieldOfView = 52;
  cam.farClipPlane = 400;
  // Clears bit 5 and leaves the other bits set, so this camera skips layer 5. The minimap camera
  // below uses the same mask.
  cam.cullingMask = ~(1 << 5);

  GameObject& sun = world.CreateObject("Sun");
  auto& sunLight = sun.AddComponent<render::Light>();
  sunLight.type = render::LightType::kDirectional;
  sunLight.shadows = true;
  gallery.sun = &sunLight;
  graphics.ApplyEnvironment(render::Environment::Day());

  // Parent of what CombineStatic merges further down: the chimney, the fire pit, the row of shapes
  // and the buildings. The box stays outside it because UiGallery::Update rotates it and the
  // picker recolours it.
  GameObject& props = world.CreateObject("Props");
  auto ground = std::make_shared<Material>();
  auto checker = render::textures::Checker(256, 8, Color::Rgb(104, 150, 84), Color::Rgb(92, 136, 74));
  ground->SetTexture("_MainTex", checker);
  // Flat ground only receives shadows: drawn into the shadow map it would cost a full map of pixels.
  Solid(world, "Ground", meshes::Grid(80, 80, 1, 1, 10), ground, nullptr, {0, 0, 0})
      .GetComponent<MeshRenderer>()
      ->castShadows = false;

  // The textured box: its colour follows the colour picker.
  auto crate = std::make_shared<Material>();
  crate->SetTexture("_MainTex",
                    render::textures::Crate(256, Color::Rgb(196, 146, 88), Color::Rgb(120, 80, 44)));
  crate->SetFloat("_Glossiness", 0.1f);
  // The centre sits at 0.9, half of the 1.8 height, so the box rests on the ground. No other
  // object uses its material, which keeps the picker's tint on the box alone.
  GameObject& box = Solid(world, "Box", meshes::Box({1.8f, 1.8f, 1.8f}), crate, nullptr, {-5.2f, 0.9f, 0.5f});
  gallery.box = &box;

  // The mirror sphere on a plinth.
  auto mirror = Material::Colored(Color::Rgb(70, 74, 80));
  mirror->SetCubeMap("_ReflectionMap", render::textures::CubeFromFunction(64, ReflectedWorld, nullptr));
  mirror->SetFloat("_ReflectionStrength", 0.85f);
  mirror->SetFloat("_Glossiness", 0.9f);
  Solid(world, "Mirror Sphere", meshes::Sphere(1.1f, 40, 24), mirror, nullptr, {-1.8f, 1.55f, 1.2f});

  // A street lamp whose spot light makes a pool of light on the ground (clearest at night).
  auto metal = Material::Colored(Color::Rgb(60, 64, 70));
  GameObject& lamp = world.CreateObject("Street Lamp");
  // The pole, arm, lantern and light are children placed relative to this point at the foot of the
  // pole, so moving the lamp means changing only this position.
  lamp.transform().SetPosition({-8.2f, 0, 2.6f});
  Solid(world, "Pole", meshes::Cylinder(0.09f, 4.2f, 10), metal, &lamp.transform(), {0, 2.1f, 0});
  Solid(world, "Arm", meshes::Box({1.3f, 0.1f, 0.14f}), metal, &lamp.transform(), {0.6f, 4.15f, 0});
  auto glass = Material::Colored(Color::Rgb(255, 240, 200), "Unlit");
  // Kept so that SetNight can recolour the glass: the material is unlit, so no light in the scene
  // would brighten or dim it.
  gallery.lampGlass = glass;
  Solid(world, "Lantern", meshes::RoundedBox({0.5f, 0.22f, 0.36f}, 0.06f, 2), glass, &lamp.transform(),
        {1.15f, 4.02f, 0});
  GameObject& spot = world.CreateObject("Lamp Light", &lamp.transform());
  // The lantern's underside is at 4.02 - 0.11 = 3.91, so the light starts just below it. The 90
  // degree turn about x points it straight down.
  spot.transform().SetLocalPosition({1.15f, 3.9f, 0});
  spot.transform().SetLocalEulerAngles({90, 0, 0});
  auto& spotLight = spot.AddComponent<render::Light>();
  spotLight.type = render::LightType::kSpot;
  spotLight.color = Color::Rgb(255, 214, 150);
  spotLight.range = 9;
  spotLight.spotAngle = 70;
  gallery.lamp = &spotLight;

  // A chimney with smoke, and a small fire next to it.
  auto brick = std::make_shared<Material>();
  brick->SetTexture("_MainTex",
                    render::textures::Bricks(256, Color::Rgb(150, 70, 52), Color::Rgb(190, 180, 170)));
  Solid(world, "Chimney", meshes::Box({0.9f, 2.4f, 0.9f}), brick, &props.transform(), {-0.6f, 1.2f, 3.6f});
  // The smoke toggle finds this object and the one named Fire by name, so renaming either cuts it
  // off from the toggle. The smoke starts at 2.5, just above the chimney top at 1.2 + 1.2 = 2.4.
  GameObject& smoke = world.CreateObject("Smoke", nullptr);
  smoke.transform().SetPosition({-0.6f, 2.5f, 3.6f});
  smoke.AddComponent<render::ParticleSystem>().settings = render::ParticleSettings::Smoke();
  auto stone = Material::Colored(Color::Rgb(110, 108, 104));
  Solid(world, "Fire Pit", meshes::Torus(0.55f, 0.16f, 16, 8), stone, &props.transform(),
        {-1.0f, 0.12f, -2.2f});
  GameObject& fire = world.CreateObject("Fire");
  fire.transform().SetPosition({-1.0f, 0.15f, -2.2f});
  fire.AddComponent<render::ParticleSystem>().settings = render::ParticleSettings::Fire();
  GameObject& glow = world.CreateObject("Fire Light", &fire.transform());
  glow.transform().SetLocalPosition({0, 0.6f, 0});
  auto& glowLight = glow.AddComponent<render::Light>();
  glowLight.type = render::LightType::kPoint;
  glowLight.color = Color::Rgb(255, 150, 60);
  glowLight.range = 5;
  // No intensity is set here, because UiGallery::Update writes a flickering one every frame and
  // would overwrite it.
  gallery.fireLight = &glowLight;

  // A shelf of the mesh library's shapes; merged with the buildings behind into a few batches.
  auto paint = Material::Colored(Color::White());
  struct Shape {
    const char* name;
    MeshPtr mesh;
    Color color;
  };
  std::vector<Vector2> star;
  // Ten points 36 degrees apart, starting at the top and alternating between the outer radius 0.5
  // and the inner 0.22. Point 0 is (0, 0.5) and point 1, at 126 degrees, is about (-0.13, 0.18),
  // which gives a star with five tips.
  for (int i = 0; i < 10; ++i) {
    float a = kPi / 2 + i * kPi / 5, r = i % 2 ? 0.22f : 0.5f;
    star.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  const Shape shapes[] = {
      {"Cylinder", meshes::Cylinder(0.35f, 0.9f, 16), Color::Rgb(230, 90, 80)},
      {"Cone", meshes::Cone(0.4f, 0.9f, 16), Color::Rgb(250, 190, 60)},
      {"Capsule", meshes::Capsule(0.28f, 1.0f, 14, 5), Color::Rgb(110, 200, 120)},
      {"Torus", meshes::Torus(0.32f, 0.12f, 20, 10), Color::Rgb(90, 150, 230)},
      {"Vase",
       meshes::Lathe(
           {{0.0f, -0.45f}, {0.3f, -0.45f}, {0.38f, -0.2f}, {0.22f, 0.2f}, {0.3f, 0.45f}, {0.0f, 0.45f}}, 18),
       Color::Rgb(200, 120, 220)},
      {"Star", meshes::Extrude(star, 0.2f), Color::Rgb(250, 230, 90)},
      {"Rounded Box", meshes::RoundedBox({0.7f, 0.7f, 0.7f}, 0.15f, 3), Color::Rgb(240, 240, 240)},
  };
  // The bound 7 is the length of the shapes table and must change with it. The shapes stand 0.62
  // apart from x = -7.5 to -3.78, each turned 20 degrees further than the one before.
  for (int i = 0; i < 7; ++i) {
    // Colours go into the vertices, so every shape shares one material and batches with the rest.
    for (auto& c : shapes[i].mesh->colors)
      c = shapes[i].color;
    shapes[i].mesh->Finish();
    auto& o = Solid(world, shapes[i].name, shapes[i].mesh, paint, &props.transform(),
                    {-7.5f + i * 0.62f, 0.45f, -4.2f}, {0, 20.0f * i, 0});
    o.transform().SetLocalScale({0.7f, 0.7f, 0.7f});
  }
  for (int i = 0; i < 10; ++i) {
    // Multiplying by 37 before the remainder shuffles the heights: i = 0 to 4 gives 2.5, 4.3, 6.1,
    // 3.4 and 5.2, and the same five repeat for the second half. The centre at h / 2 below puts
    // each building on the ground.
    float h = 2.5f + (i * 37 % 5) * 0.9f;
    const Color tones[5] = {Color::Rgb(226, 214, 190), Color::Rgb(200, 170, 140), Color::Rgb(170, 190, 200),
                            Color::Rgb(215, 200, 215), Color::Rgb(190, 205, 170)};
    auto& b = Solid(world, "Building", meshes::Box({2.6f, h, 2.6f}), paint, &props.transform(),
                    {-14.0f + i * 3.2f, h / 2, 11.0f});
    // Swaps in a box of the same size with the tone written into its vertices, so the buildings
    // can keep sharing the paint material. The lambda is called on the spot and its result becomes
    // the mesh.
    b.GetComponent<MeshRenderer>()->mesh = [&] {
      auto m = meshes::Box({2.6f, h, 2.6f});
      for (auto& c : m->colors)
        c = tones[i % 5];
      m->Finish();
      return m;
    }();
  }
  // Must come after the loops above, since it merges the children as they stand at this moment,
  // with their final colours, positions and scales.
  render::CombineStatic(props);

  // A second camera looking straight down into a texture: the minimap in the corner of the interface.
  GameObject& mapCamera = world.CreateObject("Minimap Camera");
  mapCamera.transform().SetPosition({-3, 30, 3});
  mapCamera.transform().SetEulerAngles({90, 0, 0});
  auto& mapCam = mapCamera.AddComponent<render::Camera>();
  mapCam.orthographic = true;
  mapCam.orthographicSize = 12;
  mapCam.clearFlags = render::CameraClear::kSolidColor;
  mapCam.backgroundColor = Color::Rgb(30, 40, 36);
  mapCam.cullingMask = ~(1 << 5);
  // The target is square like the image that shows it, 280 less 10 on each side, so the map is not
  // distorted. BuildUiGalleryScene fetches this texture from the camera and hands it to the
  // interface.
  mapCam.targetTexture = render::Texture::RenderTarget(256, 256);
}

// The frame counter in the top left corner, drawn immediately every frame.
class GalleryFrameCounter : public ui::GuiBehaviour {
 public:
  // Averages over at least half a second, so the number stays readable and the divisor is never
  // near zero. 31 frames in 0.51 s give 60.8, shown as 61. Unscaled time keeps the rate true when
  // the game clock is slowed or stopped.
  void Update() override {
    elapsed_ += world().clock().unscaledDeltaTime;
    ++frames_;
    if (elapsed_ >= 0.5f) {
      label_ = "FPS : " + std::to_string(static_cast<int>(std::lround(frames_ / elapsed_)));
      elapsed_ = 0;
      frames_ = 0;
    }
  }
  void OnGUI() override {
    ui::gui::Box({16, 16, 150, 40}, {0, 0, 0, 0.55f});
    ui::gui::Style style;
    style.color = Color::White();
    style.alignment = TextAnchor::kMiddleCenter;
    ui::gui::Label({16, 16, 150, 40}, label_, style);
  }

 private:
  std::string label_ = "FPS : -";
  float elapsed_ = 0;
  int frames_ = 0;
};

// The size is that of the text; the rectangle is left to the caller, which sets it through UiRect.
ui::Label& Caption(GameObject& parent, const char* name, std::string text, float size = 30) {
  ui::Label& l = ui::CreateLabel(parent, name, std::move(text), size, TextDirection::kRightToLeft,
                                 TextAnchor::kMiddleRight);
  return l;
}

// Only the height is fixed here. Children are placed in the order they are created, starting from
// the right, so creation order is what decides the layout.
GameObject& Row(GameObject& parent, const char* name, float height, float spacing = 14) {
  GameObject& row = ui::CreateUiObject(parent, name);
  ui::UiRect(row).sizeDelta = {0, height};
  auto& layout = row.AddComponent<ui::LinearLayoutGroup>();
  layout.axis = ui::Axis::kHorizontal;
  layout.spacing = spacing;
  layout.reverse = true;  // right to left: the first child sits on the right
  layout.childAlignment = TextAnchor::kMiddleRight;
  return row;
}

void BuildInterface(World& world, UiGallery& gallery, render::TexturePtr minimap) {
  GameObject& canvas = ui::CreateCanvas(world, "Gallery Canvas");
  const ui::Theme& theme = ui::DefaultTheme();

  // ---- the side panel on the right, laid out top to bottom
  ui::Image& panel = ui::CreatePanel(canvas, "Side Panel");
  ui::RectTransform& panelRect = ui::UiRect(panel.gameObject());
  panelRect.anchorMin = {1, 0};
  panelRect.anchorMax = {1, 1};
  panelRect.pivot = {1, 0.5f};
  panelRect.anchoredPosition = {-20, 0};
  // Anchored to the full right edge, with 20 free at the right, the top and the bottom. Less the
  // padding of 24 on each side, 672 remain for a row: three buttons of 210 with two gaps of 14
  // take 658, and a slider row takes 300 + 20 + 330 = 650. Wider children need a wider panel.
  panelRect.sizeDelta = {720, -40};
  auto& column = panel.gameObject().AddComponent<ui::LinearLayoutGroup>();
  column.padding = {24, 24, 24, 24};
  column.spacing = 14;

  ui::Label& title = Caption(panel.gameObject(), "Title", "گالری رابط کاربری", 46);
  title.bold = true;
  ui::UiRect(title.gameObject()).sizeDelta = {0, 72};

  ui::Image& texts = ui::CreateImage(panel.gameObject(), "Texts", {1, 1, 1, 0.08f});
  texts.shape = ui::ImageShape::kRounded;
  // Three lines of 58 with two gaps of 4 make 182, which leaves 22 for the padding above and
  // below. Another line needs a greater height.
  ui::UiRect(texts.gameObject()).sizeDelta = {0, 204};
  auto& textColumn = texts.gameObject().AddComponent<ui::LinearLayoutGroup>();
  textColumn.padding = {16, 16, 10, 10};
  textColumn.spacing = 4;
  // Stored text is already shaped and in display order, so it must bypass the right-to-left
  // handling, which would reorder it a second time.
  ui::Label& stored1 = ui::CreateLabel(texts.gameObject(), "Pre-shaped Question", kPreShapedQuestion, 36,
                                       TextDirection::kAsStored, TextAnchor::kMiddleRight);
  ui::UiRect(stored1.gameObject()).sizeDelta = {0, 58};
  ui::Label& stored2 = ui::CreateLabel(texts.gameObject(), "Pre-shaped Level", kPreShapedLevel, 36,
                                       TextDirection::kAsStored, TextAnchor::kMiddleRight);
  ui::UiRect(stored2.gameObject()).sizeDelta = {0, 58};
  ui::Label& mixed = ui::CreateLabel(texts.gameObject(), "Right-to-left Text", kMixedText, 36,
                                     TextDirection::kRightToLeft, TextAnchor::kMiddleRight);
  mixed.color = theme.accent;
  ui::UiRect(mixed.gameObject()).sizeDelta = {0, 58};

  // Buttons: day and night, a dialog, a dimmed one; then the two toasts.
  Ref<UiGallery> self = &gallery;
  GameObject& buttons1 = Row(panel.gameObject(), "Buttons", 88);
  ui::Button& dayNight = ui::CreateButton(buttons1, "Day Night Button", "روز / شب");
  ui::UiRect(dayNight.gameObject()).sizeDelta = {210, 88};
  dayNight.onClick.AddListener([self] {
    if (self) self->SetNight(!self->night);
  });
  gallery.dayNightLabel = dayNight.gameObject().GetComponentInChildren<ui::Label>();
  ui::Button& dialogButton = ui::CreateButton(buttons1, "Dialog Button", "پنجره");
  ui::UiRect(dialogButton.gameObject()).sizeDelta = {210, 88};
  ui::Button& dimmed = ui::CreateButton(buttons1, "Disabled Button", "غیرفعال");
  ui::UiRect(dimmed.gameObject()).sizeDelta = {210, 88};
  dimmed.SetInteractable(false);

  GameObject& buttons2 = Row(panel.gameObject(), "Toast Buttons", 88);
  ui::Button& shortToast = ui::CreateButton(buttons2, "Short Toast Button", "پیام کوتاه");
  ui::UiRect(shortToast.gameObject()).sizeDelta = {321, 88};
  shortToast.onClick.AddListener([] { ui::Toast::Show("این یک پیام کوتاه است"); });
  ui::Button& longToast = ui::CreateButton(buttons2, "Long Toast Button", "پیام بلند");
  ui::UiRect(longToast.gameObject()).sizeDelta = {321, 88};
  longToast.onClick.AddListener([] {
    ui::Toast::Show("این پیام کمی بیشتر روی صفحه می‌ماند",
                    ui::ToastLength::kLong);
  });

  // Toggles.
  GameObject& toggles = Row(panel.gameObject(), "Toggles", 70);
  ui::Toggle& smokeToggle = ui::CreateToggle(toggles, "Smoke Toggle", "دود", true);
  ui::UiRect(smokeToggle.gameObject()).sizeDelta = {321, 70};
  // The emitters are looked up on each change instead of being held, and one that is missing is
  // skipped. The world is captured by reference and so has to outlive the toggle.
  smokeToggle.onValueChanged.AddListener([&world](bool on) {
    for (const char* name : {"Smoke", "Fire"})
      if (GameObject* o = world.Find(name))
        if (auto* ps = o->GetComponent<render::ParticleSystem>()) on ? ps->Play() : ps->Stop();
  });
  // Starts on to agree with UiGallery::spin, which defaults to true. The two starting values are
  // written separately and have to be kept equal.
  ui::Toggle& spinToggle = ui::CreateToggle(toggles, "Spin Toggle", "چرخش جعبه", true);
  ui::UiRect(spinToggle.gameObject()).sizeDelta = {321, 70};
  spinToggle.onValueChanged.AddListener([self](bool on) {
    if (self) self->spin = on;
  });

  // Sliders with their values beside them.
  auto sliderRow = [&](const char* name, const char* caption, float lo, float hi, float value, bool whole,
                       std::function<std::string(float)> text, std::function<void(float)> apply) {
    GameObject& row = Row(panel.gameObject(), name, 64, 20);
    ui::Label& label = Caption(row, "Value", caption + text(value), 30);
    ui::UiRect(label.gameObject()).sizeDelta = {300, 64};
    ui::Slider& slider = ui::CreateSlider(row, "Slider", lo, hi, value, ui::SliderDirection::kRightToLeft);
    ui::UiRect(slider.gameObject()).sizeDelta = {330, 44};
    slider.wholeNumbers = whole;
    Ref<ui::Label> labelRef = &label;
    std::string prefix = caption;
    // Captured by value because the parameters and locals of this lambda are gone by the time the
    // slider moves. If the label no longer exists, the value is still applied.
    slider.onValueChanged.AddListener([labelRef, prefix, text, apply](float v) {
      if (labelRef) labelRef->text = prefix + text(v);
      apply(v);
    });
  };
  sliderRow(
      "Quality", "کیفیت: ", 0, 5, static_cast<float>(world.System<render::Graphics>().qualityLevel()), true,
      [](float v) { return std::to_string(static_cast<int>(v)); },
      [&world](float v) { world.System<render::Graphics>().SetQualityLevel(static_cast<int>(v)); });
  sliderRow(
      "Render Scale", "مقیاس تصویر: ", 0.5f, 1, 1, false,
      [](float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + "%"; },
      [&world](float v) { world.System<render::Graphics>().SetRenderScale(v); });

  // A radial gauge and a fuel bar, both filled images.
  GameObject& gauges = Row(panel.gameObject(), "Gauges", 110, 24);
  ui::Image& dial = ui::CreateImage(gauges, "Gauge Back", theme.track);
  dial.shape = ui::ImageShape::kCircle;
  ui::UiRect(dial.gameObject()).sizeDelta = {110, 110};
  ui::Image& needle = ui::CreateImage(dial.gameObject(), "Gauge", theme.accent);
  needle.shape = ui::ImageShape::kCircle;
  needle.type = ui::ImageType::kFilled;
  needle.fillMethod = ui::FillMethod::kRadial360;
  // The inset of 8 leaves the dial behind visible as a rim around the filled part.
  ui::UiRect(needle.gameObject()).Stretch(8, 8, 8, 8);
  gallery.gauge = &needle;
  ui::Label& fuelCaption = Caption(gauges, "Fuel Caption", "سوخت", 32);
  ui::UiRect(fuelCaption.gameObject()).sizeDelta = {100, 110};
  ui::Image& fuelBack = ui::CreateImage(gauges, "Fuel Back", theme.track);
  fuelBack.shape = ui::ImageShape::kRounded;
  ui::UiRect(fuelBack.gameObject()).sizeDelta = {390, 40};
  ui::Image& fuel = ui::CreateImage(fuelBack.gameObject(), "Fuel", Color::Rgb(90, 200, 110));
  fuel.shape = ui::ImageShape::kRounded;
  fuel.type = ui::ImageType::kFilled;
  fuel.fillMethod = ui::FillMethod::kHorizontal;
  fuel.fillOrigin = 1;  // drains towards the right, as a right-to-left bar
  ui::UiRect(fuel.gameObject()).Stretch();
  gallery.fuel = &fuel;

  // ---- the bottom panel: the colour picker for the box, and a scrolling grid of colours for the lamp
  ui::Image& bottom = ui::CreatePanel(canvas, "Bottom Panel");
  // The colour grid takes x = 24 to 524 and the picker 556 to 1116 of the 1140, so there are 32
  // units between them. Widening one means moving or shrinking the other.
  ui::UiRect(bottom.gameObject()).Place({0, 0}, {20, 20}, {1140, 400});
  ui::Label& pickerCaption = Caption(bottom.gameObject(), "Picker Caption", "رنگ جعبه");
  ui::UiRect(pickerCaption.gameObject()).Place({1, 1}, {-24, -12}, {560, 50});
  ui::ColorPicker& picker = ui::CreateColorPicker(bottom.gameObject(), "Color Picker");
  ui::UiRect(picker.gameObject()).Place({1, 0}, {-24, 24}, {560, 300});
  // Set before the listener is added, so this starting colour cannot reach the box.
  picker.SetColor(Color::White());
  Ref<GameObject> boxRef = gallery.box;
  picker.onChange.AddListener([boxRef](Color c) {
    if (boxRef)
      if (auto* r = boxRef->GetComponent<MeshRenderer>()) r->material()->SetColor(c);
  });

  ui::Label& gridCaption = Caption(bottom.gameObject(), "Grid Caption", "رنگ نور چراغ");
  ui::UiRect(gridCaption.gameObject()).Place({0, 1}, {24, -12}, {500, 50});
  gridCaption.alignment = TextAnchor::kMiddleRight;
  ui::ScrollRect& scroll = ui::CreateScrollView(bottom.gameObject(), "Lamp Colors");
  ui::UiRect(scroll.gameObject()).Place({0, 0}, {24, 24}, {500, 300});
  scroll.gameObject().GetComponent<ui::Image>()->color = {0, 0, 0, 0.25f};
  GameObject& content = scroll.content->gameObject();
  auto& grid = content.AddComponent<ui::GridLayoutGroup>();
  // Four cells fit across: 4 * 108 + 3 * 12 + 16 of padding = 484 of the 500, while five would
  // need 604. The 24 colours therefore make six rows, 652 high, and scroll in the 300 high view.
  grid.cellSize = {108, 96};
  grid.spacing = {12, 12};
  grid.padding = {8, 8, 8, 8};
  grid.startCorner = ui::Corner::kUpperRight;
  grid.fitHeight = true;
  const char* digits[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
  Ref<render::Light> lampRef = gallery.lamp;
  for (int i = 0; i < 24; ++i) {
    // Hues are 15 degrees apart and the last is 345, so the first red does not appear twice.
    Color c = Color::HSVToRGB(i / 24.0f, 0.55f, 1);
    // Each digit is several bytes in UTF-8, so the table holds strings, not characters. For i = 23
    // the number is 24, made of digits[2] then digits[4]; below 10 a single entry is used. The
    // two-digit form holds up to 99.
    std::string number =
        i + 1 >= 10 ? std::string(digits[(i + 1) / 10]) + digits[(i + 1) % 10] : digits[i + 1];
    ui::Button& cell = ui::CreateButton(content, "Color " + std::to_string(i + 1), number);
    cell.gameObject().GetComponent<ui::Image>()->color = c;
    cell.gameObject().GetComponentInChildren<ui::Label>()->color = theme.darkText;
    // Changes only the colour. SetNight writes this lamp's intensity and leaves the colour alone.
    cell.onClick.AddListener([lampRef, c] {
      if (lampRef) lampRef->color = c;
    });
  }

  // ---- the minimap in the top left corner
  ui::Image& mapFrame = ui::CreateImage(canvas, "Minimap Frame", {0.05f, 0.06f, 0.08f, 0.9f});
  mapFrame.shape = ui::ImageShape::kRounded;
  ui::UiRect(mapFrame.gameObject()).Place({0, 1}, {20, -80}, {280, 280});
  ui::Image& map = ui::CreateImage(mapFrame.gameObject(), "Minimap", Color::White());
  map.sprite = std::move(minimap);
  ui::UiRect(map.gameObject()).Stretch(10, 10, 10, 10);
  ui::Label& mapCaption = Caption(mapFrame.gameObject(), "Minimap Caption", "نقشه", 28);
  ui::UiRect(mapCaption.gameObject()).Place({1, 0}, {-18, 14}, {200, 40});

  // ---- a modal dialog
  ui::ModalPanel& modal = ui::CreateModal(canvas, "Sample Dialog", {880, 420});
  // The dialog's contents belong on the inner frame, not on the modal itself. This relies on
  // CreateModal giving that child the name Panel.
  GameObject& dialogPanel = modal.transform().Find("Panel")->gameObject();
  ui::Label& dialogTitle = Caption(dialogPanel, "Dialog Title", "پنجرهٔ نمونه", 44);
  dialogTitle.bold = true;
  ui::UiRect(dialogTitle.gameObject()).StretchWidth(70, 30, 40, 40);
  ui::Label& dialogText = Caption(
      dialogPanel, "Dialog Text",
      "تا این پنجره باز است، کلیک روی بقیهٔ صفحه کاری نمی‌کند.",
      34);
  dialogText.alignment = TextAnchor::kUpperRight;
  ui::UiRect(dialogText.gameObject()).StretchWidth(160, 120, 40, 40);
  ui::Button& close = ui::CreateButton(dialogPanel, "Close Button", "بستن");
  ui::UiRect(close.gameObject()).Place({0.5f, 0}, {0, 40}, {260, 90});
  Ref<ui::ModalPanel> modalRef = &modal;
  close.onClick.AddListener([modalRef] {
    if (modalRef) modalRef->Hide();
  });
  // The button was made with the side panel, before the modal existed, so its listener can only be
  // attached here.
  dialogButton.onClick.AddListener([modalRef] {
    if (modalRef) modalRef->Show();
  });

  world.CreateObject("Frame Counter").AddComponent<GalleryFrameCounter>();
}

}  // namespace

// The button, the N key and Start all switch through here, which keeps the flag, the environment,
// the lamp and its glass in step. The lamp is dimmed by day, not turned off. Missing references
// are skipped, and the firelight follows by itself because Update reads the flag.
void UiGallery::SetNight(bool on) {
  night = on;
  render::Graphics& graphics = world().System<render::Graphics>();
  graphics.ApplyEnvironment(on ? render::Environment::Night() : render::Environment::Day());
  if (render::Light* l = lamp.get()) l->intensity = on ? 2.6f : 0.6f;
  if (lampGlass) lampGlass->SetColor(on ? Color{1, 0.94f, 0.75f, 1} : Color{0.75f, 0.73f, 0.68f, 1});
}

// Brings the scene in line with the flag, whatever it was set to before the start. BuildWorld
// gives the lamp no intensity, so this is where it first gets one.
void UiGallery::Start() {
  SetNight(night);
}

void UiGallery::Update() {
  if (Input::GetKeyDown("N")) SetNight(!night);
  float t = static_cast<float>(world().clock().time);
  if (spin)
    if (GameObject* b = box.get()) b->transform().Rotate({0, 25 * world().clock().deltaTime, 0});
  if (render::Light* l = fireLight.get()) {
    // Flicker from two unrelated waves, never quite repeating.
    float flicker = 0.8f + 0.12f * std::sin(t * 13.0f) + 0.08f * std::sin(t * 29.0f + 1.3f);
    l->intensity = (night ? 1.8f : 0.6f) * flicker;
  }
  // The offsets and amplitudes keep both fills within 0 to 1: the gauge swings between 0.05 and
  // 0.95, the fuel bar between 0.15 and 0.95.
  if (ui::Image* g = gauge.get()) g->fillAmount = 0.5f + 0.45f * std::sin(t * 0.8f);
  if (ui::Image* f = fuel.get()) f->fillAmount = 0.55f + 0.4f * std::cos(t * 0.5f);
}

void BuildUiGalleryScene(World& world) {
  auto& gallery = world.CreateObject("Gallery").AddComponent<UiGallery>();
  BuildWorld(world, gallery);
  render::TexturePtr minimap;
  // Without the camera the texture stays null and the interface is still built. The pointer is
  // copied, so the camera keeps its own hold on the target.
  if (GameObject* cam = world.Find("Minimap Camera"))
    minimap = cam->GetComponent<render::Camera>()->targetTexture;
  BuildInterface(world, gallery, std::move(minimap));
}

}  // namespace velorand::content
