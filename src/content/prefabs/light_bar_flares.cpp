/*
 * Fits each real light bar in a container with a red and a blue flare and the PolicyLight that
 * refers to them. For each colour, LampCentre looks for the bar's lamp pieces and Flare then
 * builds a hidden child object just above the spot found. Bars without matching pieces still get
 * both flares, at fixed fallback places.
 */
#include "content/prefabs/light_bar_flares.h"

#include <string>

#include "game/city/light_bar.h"
#include "platform/engine/world.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"

namespace velorand::content {

namespace {

// The middle of the lamp pieces of one colour (named "Red" or "Blue"), in the bar's frame.
bool LampCentre(GameObject& bar, const std::string& piece, Vector3& centre) {
  // Looks at direct children alone, and leaves `centre` untouched when none match.
  render::Bounds all{};
  bool found = false;
  for (int i = 0; i < bar.transform().childCount(); ++i) {
    GameObject& child = bar.transform().GetChild(i)->gameObject();
    auto* r = child.GetComponent<render::MeshRenderer>();
    if (child.name != piece || !r || !r->mesh) continue;
    // Mesh bounds are in the piece's own frame. Its local transform brings them into the bar's,
    // where the flare will be placed.
    const render::Bounds b = r->mesh->bounds().Transformed(Matrix4x4::TRS(child.transform().localPosition(),
                                                                          child.transform().localRotation(),
                                                                          child.transform().localScale()));
    if (found) {
      all.Encapsulate(b);
    } else {
      // The first piece replaces the default bounds instead of growing them, so the starting value
      // cannot shift the centre.
      all = b;
      found = true;
    }
  }
  if (found) centre = all.center;
  return found;
}

GameObject& Flare(GameObject& bar, const char* name, Vector3 at, Color color) {
  // One sphere mesh serves all the flares, while each flare gets a material of its own for its
  // colour.
  static const render::MeshPtr glow = render::meshes::Sphere(0.09f, 10, 6);
  GameObject& flare = bar.world().CreateObject(name, &bar.transform());
  flare.transform().SetLocalPosition(at + Vector3{0, 0.04f, 0});
  auto material = render::Material::Colored(color, "Unlit");
  material->SetColor(render::Material::kEmissionColor, color);
  auto& lens = flare.AddComponent<render::MeshRenderer>(glow, material);
  lens.castShadows = false;
  auto& light = flare.AddComponent<render::Light>();
  light.type = render::LightType::kPoint;
  light.color = color;
  light.intensity = 2.5f;
  light.range = 7;
  light.nightOnly = true;  // by day the lens only glows
  flare.SetActive(false);
  return flare;
}

}  // namespace

void AddLightBarFlares(GameObject& container) {
  const Color red{1, 0.08f, 0.06f, 1}, blue{0.1f, 0.3f, 1, 1};
  for (int k = 1; k < container.transform().childCount(); ++k) {
    GameObject& bar = container.transform().GetChild(k)->gameObject();
    // Fallback places, 0.25 m either side of the middle. LampCentre overwrites them when it finds
    // pieces, so its result needs no check.
    Vector3 redAt{-0.25f, 0.1f, 0}, blueAt{0.25f, 0.1f, 0};
    LampCentre(bar, "Red", redAt);
    LampCentre(bar, "Blue", blueAt);
    auto& light = bar.AddComponent<game::PolicyLight>();
    light.RedFlare = &Flare(bar, "RedFlare", redAt, red);
    light.BlueFlare = &Flare(bar, "BlueFlare", blueAt, blue);
    bar.AddComponent<game::IgnorePolicyLight>();
  }
}

}  // namespace velorand::content
