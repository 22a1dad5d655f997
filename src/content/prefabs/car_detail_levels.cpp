#include "content/prefabs/car_detail_levels.h"

#include <string>

#include "content/art/car_meshes.h"
#include "game/city/npc_car_function.h"
#include "game/customization/customizeation_v3.h"
#include "platform/engine/world.h"
#include "platform/packages/car/car_controller.h"
#include "platform/packages/car/car_wheel.h"
#include "platform/render/lod_group.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/rigid_batch.h"

namespace velorand::content {

using render::Material;
using render::MeshRenderer;

// A car taken again from the traffic's pool comes back with its body shown (the hit receiver shows
// it); the levels start from there.
void CarDetailLevels::OnEnable() {
  wrecked_ = false;
  if (lods) lods->suspended = false;
}

void CarDetailLevels::Update() {
  // The wreck hides the body itself and brings it back when the car is put right; the levels
  // stand aside meanwhile and take over again afterwards.
  const bool wreck = hits && hits->isDestroyed;
  if (wreck == wrecked_) return;
  wrecked_ = wreck;
  if (lods) lods->suspended = wreck;
  if (!wreck) return;
  if (simple) simple->SetActive(false);
  if (far) far->SetActive(false);
  for (const Ref<GameObject>& w : wheels)
    if (w) w->SetActive(true);
}

void LookPartMirror::OnEnable() {
  Sync();
}

void LookPartMirror::Sync() {
  for (auto& [source, copy] : lists) {
    if (!source || !copy) continue;
    Transform& from = source->transform();
    Transform& to = copy->transform();
    copy->SetActive(source->activeSelf());
    for (int k = 0; k < from.childCount() && k < to.childCount(); ++k) {
      GameObject& variant = from.GetChild(k)->gameObject();
      GameObject& mirrored = to.GetChild(k)->gameObject();
      mirrored.SetActive(variant.activeSelf());
      if (!variant.activeSelf()) continue;
      // The pieces' materials as the applier left them: its colours and finishes.
      std::vector<MeshRenderer*> a = variant.GetComponentsInChildren<MeshRenderer>(true);
      std::vector<MeshRenderer*> b = mirrored.GetComponentsInChildren<MeshRenderer>(true);
      for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        b[i]->materials = a[i]->materials;
    }
  }
}

namespace {

// A copy of `source` and everything under it under `parent`, with the same places and meshes; what
// the copy draws is set from the source each time it comes into view.
GameObject& CopyTree(const GameObject& source, Transform& parent) {
  World& world = parent.gameObject().world();
  GameObject& copy = world.CreateObject(source.name, &parent);
  const Transform& t = source.transform();
  copy.transform().SetLocalPosition(t.localPosition());
  copy.transform().SetLocalRotation(t.localRotation());
  copy.transform().SetLocalScale(t.localScale());
  if (const auto* r = source.GetComponent<MeshRenderer>()) {
    auto& c = copy.AddComponent<MeshRenderer>(r->mesh, r->materials.empty() ? nullptr : r->materials[0]);
    c.materials = r->materials;
    c.castShadows = r->castShadows;
  }
  for (int k = 0; k < t.childCount(); ++k)
    CopyTree(t.GetChild(k)->gameObject(), copy.transform());
  copy.SetActive(source.activeSelf());
  return copy;
}

}  // namespace

CarDetailLevels& AddCarDetailLevels(const CarMeshes& meshes, GameObject& root, GameObject& visuals,
                                    car::CarController& car, const render::MaterialPtr& paint,
                                    game::Customizeation_V3* look,
                                    const std::vector<GameObject*>& simpleToo) {
  World& world = root.world();
  auto& levels = root.AddComponent<CarDetailLevels>();
  auto& lods = root.AddComponent<render::LodGroup>();
  levels.lods = &lods;
  lods.size = meshes.size.z;
  lods.band = 0.1f;
  lods.levels.resize(3);
  lods.levels[0].minScreenHeight = render::LodGroup::HeightAt(lods.size, kCarSimpleFrom);
  lods.levels[1].minScreenHeight = render::LodGroup::HeightAt(lods.size, kCarFarFrom);
  lods.levels[2].minScreenHeight = 0;  // the silhouette stays until the car's draw distance

  auto detail = Material::Colored(Color::White());
  const CarBodyLevel* meshesOf[] = {&meshes.lods.simple, &meshes.lods.far};
  Ref<GameObject>* slots[] = {&levels.simple, &levels.far};
  for (int k = 0; k < 2; ++k) {
    GameObject& level = world.CreateObject(k == 0 ? "BodySimple" : "BodyFar", &root.transform());
    auto& body =
        world.CreateObject("Paint", &level.transform()).AddComponent<MeshRenderer>(meshesOf[k]->paint, paint);
    world.CreateObject("Detail", &level.transform()).AddComponent<MeshRenderer>(meshesOf[k]->detail, detail);
    if (look) look->BodyRendrers.emplace_back(&body);
    // The level's pieces and the look parts copied onto it keep still on the car: merged per material.
    level.AddComponent<render::RigidBatch>();
    level.SetActive(false);
    *slots[k] = &level;
    lods.levels[k + 1].objects.emplace_back(&level);
  }
  // The big parts a player tells cars apart by, seen from the simple level's distance too.
  if (look) {
    auto& mirror = levels.simple->AddComponent<LookPartMirror>();
    for (const Ref<GameObject>& list :
         {look->Spoilers, look->Roofs, look->CargoBars, look->PolicyLightParent})
      if (list) mirror.lists.push_back({list, &CopyTree(*list, levels.simple->transform())});
  }
  lods.levels[0].objects.emplace_back(&visuals);
  for (const Ref<car::CarWheel>& wheel :
       {car.FrontLeftWheel, car.FrontRightWheel, car.RearLeftWheel, car.RearRightWheel})
    if (wheel)
      if (Transform* t = wheel->gameObject().transform().Find("WheelLook")) {
        levels.wheels.emplace_back(&t->gameObject());
        lods.levels[0].objects.emplace_back(&t->gameObject());
      }
  for (GameObject* o : simpleToo) {
    lods.levels[0].objects.emplace_back(o);
    lods.levels[1].objects.emplace_back(o);
  }
  return levels;
}

}  // namespace velorand::content
