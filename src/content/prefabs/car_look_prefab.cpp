#include "content/prefabs/car_look_prefab.h"

#include <string>

#include "content/art/car_look_textures.h"
#include "content/art/car_part_meshes.h"
#include "content/prefabs/light_bar_flares.h"
#include "game/customization/customizeation_v3.h"
#include "platform/engine/world.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/particle_system.h"
#include "platform/render/rigid_batch.h"

namespace velorand::content {

namespace {

using render::Material;
using render::MaterialPtr;
using render::MeshRenderer;
namespace meshes = render::meshes;

// Small parts are not drawn from far away: a car in traffic would otherwise cost a dozen draws more.
constexpr float kSmallPartDistance = 35;

// Lights the tubes under the sills in the underglow's colour while the underglow is on and not black.
class NeonGlow : public Component {
 public:
  Ref<render::Projector> source;
  Ref<MeshRenderer> tubes;

  void LateUpdate() override {
    if (!tubes || !tubes->material()) return;
    Color c = source && source->gameObject().activeInHierarchy() && source->material
                  ? source->material->color()
                  : Color::Black();
    const bool lit = c.r + c.g + c.b > 0.01f;
    tubes->visible = lit;
    if (lit) tubes->material()->SetColor(Material::kBaseColor, {c.r, c.g, c.b, 1});
  }
};

struct Materials {
  MaterialPtr paint, detail, rim, spoiler, carbon, redLamp, blueLamp;
  // Every painted piece's renderer, so that the body's colour, decal and reflection reach them
  // whichever material the body ends up with.
  mutable std::vector<Ref<MeshRenderer>> painted;

  MaterialPtr For(PartFinish finish) const {
    switch (finish) {
      case PartFinish::kPaint:
        return paint;
      case PartFinish::kColourable:
        return spoiler;
      case PartFinish::kCarbon:
        return carbon;
      case PartFinish::kRedLamp:
        return redLamp;
      case PartFinish::kBlueLamp:
        return blueLamp;
      default:
        return detail;
    }
  }
};

MaterialPtr Lamp(Color c) {
  auto m = Material::Colored(c);
  m->SetColor(Material::kEmissionColor, c * 0.8f);
  return m;
}

GameObject& Child(GameObject& parent, std::string name, Vector3 at = {}, Vector3 euler = {}) {
  GameObject& o = parent.world().CreateObject(std::move(name), &parent.transform());
  o.transform().SetLocalPosition(at);
  o.transform().SetLocalEulerAngles(euler);
  return o;
}

MeshRenderer& Draw(GameObject& o, render::MeshPtr mesh, MaterialPtr material, float cull = 0) {
  auto& r = o.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  r.cullDistance = cull;
  return r;
}

// A container with one child per variant, each holding the variant's pieces.
GameObject& Container(GameObject& parent, const char* name, const char* item,
                      const std::vector<PartVariant>& variants, const Materials& materials) {
  GameObject& container = Child(parent, name);
  for (size_t k = 0; k < variants.size(); ++k) {
    GameObject& variant = Child(container, item + std::to_string(k));
    for (size_t i = 0; i < variants[k].size(); ++i) {
      const PartPiece& piece = variants[k][i];
      const char* pieceName = piece.finish == PartFinish::kRedLamp    ? "Red"
                              : piece.finish == PartFinish::kBlueLamp ? "Blue"
                                                                      : "Piece";
      MeshRenderer& r = Draw(Child(variant, pieceName), piece.mesh, materials.For(piece.finish));
      if (piece.finish == PartFinish::kPaint) materials.painted.emplace_back(&r);
    }
  }
  return container;
}

// One plate: the design's picture over a white board and eight glyph slots in reading order (two
// digits, the letter, three digits, then the two-digit region in its box).
MeshRenderer& Plate(GameObject& parent, const char* name, Vector3 at, float yaw, const CarLookTextures& t) {
  static const render::MeshPtr board = meshes::Quad(0.52f, 0.12f);
  static const render::MeshPtr digit = meshes::Quad(0.04f, 0.07f);
  static const render::MeshPtr letter = meshes::Quad(0.05f, 0.075f);
  GameObject& plate = Child(parent, name, at, {0, yaw, 0});
  auto design = Material::Colored(Color::White());
  design->SetTexture(Material::kDiffuseMap, t.plateDesigns[0]);
  design->SetFloat(Material::kGlossiness, 0.3f);
  MeshRenderer& r = Draw(plate, board, design);
  const float slots[8] = {-0.165f, -0.12f, -0.06f, 0.0f, 0.045f, 0.09f, 0.165f, 0.21f};
  for (int i = 0; i < 8; ++i) {
    GameObject& slot = Child(plate, "Slot" + std::to_string(i + 1), {slots[i], -0.005f, -0.004f});
    auto ink = Material::Colored(Color::Black(), "Unlit/Transparent");
    ink->SetTexture(Material::kMainTex, i == 2 ? t.plateLetters[0] : t.plateDigits[0]);
    Draw(slot, i == 2 ? letter : digit, ink, kSmallPartDistance);
  }
  return r;
}

// What sits inside the body or flat on the paint casts no shadow of its own: the body's shadow already
// holds it, and each caster is one more draw of the shadow map.
void CastsNoShadow(GameObject& o) {
  for (MeshRenderer* r : o.GetComponentsInChildren<MeshRenderer>(true))
    r->castShadows = false;
}

GameObject& Driver(GameObject& parent, const CarFrame& f) {
  static const render::MeshPtr head = meshes::Sphere(0.11f, 12, 8);
  static const render::MeshPtr torso = meshes::Capsule(0.17f, 0.55f, 10, 3);
  GameObject& driver = Child(parent, "DriverModel", {f.steeringWheel.x, f.belt, f.steeringWheel.z - 0.45f});
  Draw(Child(driver, "Torso", {0, 0.05f, 0}), torso, Material::Colored({0.2f, 0.3f, 0.55f, 1}),
       kSmallPartDistance);
  Draw(Child(driver, "Head", {0, 0.42f, 0}), head, Material::Colored({0.85f, 0.66f, 0.52f, 1}),
       kSmallPartDistance);
  return driver;
}

}  // namespace

void DressLook(const CarModel& model, const CarMeshes& m, car::CarController& car,
               const LookTargets& targets) {
  GameObject& root = *targets.root;
  GameObject& visuals = *targets.visuals;
  const CarFrame& f = m.frame;
  const CarLookTextures& t = LookTextures();
  const CarPartMeshes& parts = PartMeshesFor(model, m);
  auto& look = root.AddComponent<game::Customizeation_V3>();

  Materials mat;
  mat.paint = targets.body->materials[0];
  mat.detail = Material::Colored(Color::White());
  mat.rim = Material::Colored(Color::White());
  mat.rim->SetFloat(Material::kGlossiness, 0.9f);
  mat.spoiler = Material::Colored(Color::White());
  mat.spoiler->SetFloat(Material::kGlossiness, 0.7f);
  mat.carbon = Material::Colored(Color::White());
  mat.carbon->SetTexture(Material::kMainTex, t.carbon);
  mat.carbon->SetFloat(Material::kGlossiness, 0.9f);
  mat.redLamp = Lamp({1, 0.1f, 0.1f, 1});
  mat.blueLamp = Lamp({0.15f, 0.35f, 1, 1});

  // The paint takes decals and one of the reflection environments.
  mat.paint->SetTexture(Material::kDiffuseMap, t.decals[0]);
  mat.paint->SetCubeMap(Material::kReflectionMap, t.reflections[0]);
  look.BodyRendrers = {targets.body};
  look.WindowRendrers = {targets.windows};
  look.BodyCubeMap = t.reflections;
  look.CarDecals = t.decals;

  // ---- wheels: the stock wheel, and the tuned wheel with its rims
  const char* stockNames[] = {"Default_FL", "Default_FR", "Default_RL", "Default_RR"};
  const char* tunedNames[] = {"FL_Tire", "FR_Tire", "RL_Tire", "RR_Tire"};
  Ref<car::CarWheel> wheels[] = {car.FrontLeftWheel, car.FrontRightWheel, car.RearLeftWheel,
                                 car.RearRightWheel};
  Ref<GameObject>* stock[] = {&look.Default_FL, &look.Default_FR, &look.Default_RL, &look.Default_RR};
  Ref<GameObject>* tuned[] = {&look.FL_Tire, &look.FR_Tire, &look.RL_Tire, &look.RR_Tire};
  const float r = model.wheelRadius;
  for (int i = 0; i < 4; ++i) {
    if (!wheels[i]) continue;
    // The stock and the tuned wheel under one object, which a car's detail levels hide from afar.
    GameObject& wheel = Child(wheels[i]->gameObject(), "WheelLook");
    // Tyre and rim turn together: each wheel is drawn as one merged mesh.
    GameObject& plain = Child(wheel, stockNames[i]);
    plain.AddComponent<render::RigidBatch>();
    Draw(Child(plain, "Tyre"), m.tyre, mat.detail);
    Draw(Child(plain, "Rim"), m.stockRim, mat.rim);
    *stock[i] = &plain;
    GameObject& sport = Child(wheel, tunedNames[i]);
    sport.AddComponent<render::RigidBatch>();
    Draw(Child(sport, "Tyre"), m.tyre, mat.detail);
    // Rims face outwards: the left wheels' rims are turned round.
    const bool left = i % 2 == 0;
    GameObject& rings = Child(sport, "Rings", {}, {0, left ? 180.0f : 0.0f, 0});
    for (size_t k = 0; k < RimMeshes().size(); ++k) {
      GameObject& rim = Child(rings, "Rim" + std::to_string(k));
      rim.transform().SetLocalScale({1, r, r});
      Draw(rim, RimMeshes()[k], mat.rim);
    }
    *tuned[i] = &sport;
    sport.SetActive(false);
  }

  // ---- interior: dashboard and seats, steering wheel with its covers, emoji, pendants
  auto interiorMaterial = Material::Colored({0.5f, 0.5f, 0.5f, 1});
  GameObject& interior = Child(visuals, "Interior");
  look.DashboardRendrers = {&Draw(interior, m.interior, interiorMaterial, kSmallPartDistance)};
  GameObject& steering = Child(visuals, "SteeringWheel", f.steeringWheel, f.steeringWheelEuler);
  Draw(steering, m.steeringWheel, Material::Colored({0.1f, 0.1f, 0.11f, 1}), kSmallPartDistance);
  look.Covers = &Container(steering, "Covers", "Cover", parts.covers, mat);
  GameObject& emoji = Child(visuals, "Emoji", f.dashTop + Vector3{0.05f, 0.08f, 0}, {15, 0, 0});
  auto emojiMaterial = Material::Colored(Color::White());
  emojiMaterial->SetTexture(Material::kDiffuseMap, t.emoji[0]);
  static const render::MeshPtr emojiFace = meshes::Quad(0.13f, 0.13f);
  look.Emoji = &Draw(emoji, emojiFace, emojiMaterial, kSmallPartDistance);
  look.EmojiTextures = t.emoji;
  look.AvizAyneh = &Container(visuals, "AvizAyneh", "Pendant", parts.pendants, mat);
  for (GameObject* inside : {&interior, &steering, &emoji, look.AvizAyneh.get()})
    CastsNoShadow(*inside);

  // ---- body parts
  look.Spoilers = &Container(visuals, "Spoilers", "Spoiler", parts.spoilers, mat);
  look.Hoods = &Container(visuals, "Hoods", "Hood", parts.hoods, mat);
  look.Roofs = &Container(visuals, "Roofs", "Roof", parts.roofs, mat);
  look.BokselBands = &Container(visuals, "BokselBands", "BokselBand", parts.bumpers, mat);
  look.Egzozs = &Container(visuals, "Egzozs", "Egzoz", parts.exhausts, mat);
  GameObject& stockExhaust = Child(visuals, "Default_Exhust");
  for (const PartPiece& piece : parts.stockExhaust)
    Draw(stockExhaust, piece.mesh, mat.detail);
  look.Default_Exhust = &stockExhaust;
  look.PolicyLightParent = &Container(visuals, "PolicyLightParent", "LightBar", parts.lightBars, mat);
  AddLightBarFlares(*look.PolicyLightParent);
  look.CargoBars = &Container(visuals, "CargoBars", "CargoBar", parts.cargoBars, mat);
  look.BodyRendrers.insert(look.BodyRendrers.end(), mat.painted.begin(), mat.painted.end());

  // ---- plates and the rear-window sticker
  look.PelakFront = &Plate(visuals, "PelakFront", f.mounts.plateFront, 180, t);
  look.PelakRear = &Plate(visuals, "PelakRear", f.mounts.plateRear, 0, t);
  look.PelakFront->castShadows = look.PelakRear->castShadows = false;
  look.PelakNumbers = t.plateDigits;
  look.PelakAlphabets = t.plateLetters;
  look.PelakTextures = t.plateDesigns;
  const Quaternion lean = Quaternion::Euler(f.rearWindowTilt, 0, 0);
  GameObject& sticker = Child(visuals, "BehindWindowSprite");
  sticker.transform().SetLocalPosition(f.rearWindow + lean * Vector3{0, 0, -0.03f});
  sticker.transform().SetLocalRotation(lean);
  auto stickerMaterial = Material::Colored(Color::White(), "Unlit/Transparent");
  stickerMaterial->SetTexture(Material::kMainTex, t.stickers[0]);
  static const render::MeshPtr stickerQuad = meshes::Quad(0.56f, 0.175f);
  look.BehindWindowSprite = &Draw(sticker, stickerQuad, stickerMaterial, kSmallPartDistance);
  look.BehindWindowSprites = t.stickers;

  // ---- lights: head-light beams, underglow
  auto beam = Material::Colored({1, 0.96f, 0.85f, 1}, "Projector/Light");
  beam->SetFloat(Material::kIntenceVal, 1);
  for (int i = 0; i < 2; ++i) {
    GameObject& lamp = Child(root, i == 0 ? "HeadLight1" : "HeadLight2", m.headLightPositions[i], {8, 0, 0});
    auto& projector = lamp.AddComponent<render::Projector>();
    projector.material = beam;
    projector.fieldOfView = 55;
    projector.farClipPlane = 40;
    projector.intensityScale = 0.12f;  // bright enough to drive by at night, when the intensity is 20
    lamp.SetActive(false);
    car.headLights.emplace_back(lamp);
    (i == 0 ? look.HeadLight1 : look.HeadLight2) = &projector;
  }
  // The underglow shines down from inside the body, so that it reaches the ground around the car
  // rather than only the ground under it; a lamp lights only faces turned towards it.
  GameObject& neon = Child(root, "NeonLight", {0, f.clearance + 0.8f, 0}, {90, 0, 0});
  auto& underglow = neon.AddComponent<render::Projector>();
  underglow.material = Material::Colored(Color::Black(), "Projector/Light");
  underglow.material->SetFloat(Material::kIntenceVal, 1);
  underglow.fieldOfView = 160;
  underglow.farClipPlane = 3.5f;
  underglow.intensityScale = 3;
  look.NeonLight = &underglow;
  GameObject& strip = Child(visuals, "NeonStrip");
  const render::MeshPtr alongTube = meshes::Box({0.03f, 0.03f, f.length * 0.7f});
  const render::MeshPtr acrossTube = meshes::Box({f.width * 0.8f, 0.03f, 0.03f});
  const float tubeY = f.clearance - 0.02f;
  auto at = [](Vector3 p) { return Matrix4x4::TRS(p, Quaternion::Identity(), Vector3::One()); };
  const render::MeshPtr tubes = meshes::Merge({{alongTube.get(), at({-(f.width / 2 - 0.06f), tubeY, 0})},
                                               {alongTube.get(), at({f.width / 2 - 0.06f, tubeY, 0})},
                                               {acrossTube.get(), at({0, tubeY, f.length / 2 - 0.3f})},
                                               {acrossTube.get(), at({0, tubeY, -f.length / 2 + 0.3f})}});
  auto& glow = strip.AddComponent<NeonGlow>();
  glow.source = &underglow;
  glow.tubes = &Draw(strip, tubes, Material::Colored(Color::Black(), "Unlit"));

  // ---- effects: the smoke kit, smoke and fire on the hood
  GameObject& smoke = Child(root, "Doodza", f.mounts.rearBumper - Vector3{0, 0, 0.16f}, {-100, 0, 0});
  auto& kit = smoke.AddComponent<render::ParticleSystem>();
  kit.settings = render::ParticleSettings::Smoke();
  kit.settings.playOnAwake = false;
  kit.settings.emissionRate = 40;
  look.Doodza = &kit;
  const Vector3 hood = f.mounts.hood + Vector3{0, 0.05f, 0};
  GameObject& hoodSmoke = Child(root, "KapotSmoke", hood);
  hoodSmoke.AddComponent<render::ParticleSystem>().settings = render::ParticleSettings::Smoke();
  hoodSmoke.SetActive(false);
  look.KapotSmoke = &hoodSmoke;
  GameObject& hoodFire = Child(root, "KapotFire", hood);
  hoodFire.AddComponent<render::ParticleSystem>().settings = render::ParticleSettings::Fire();
  hoodFire.SetActive(false);
  look.KapotFire = &hoodFire;

  GameObject& driver = Driver(visuals, f);
  CastsNoShadow(driver);
  driver.SetActive(targets.withDriver);
  look.DriverModel = &driver;
}

}  // namespace velorand::content
