// The smallest car an appearance applier can dress: every container with its children, plates
// with eight slots, stock and tuned wheels, one mesh per material role and distinct pictures.
#pragma once

#include <string>

#include "game/customization/customizeation_v3.h"
#include "platform/engine/world.h"
#include "platform/render/material.h"

namespace velorand::testing {

// The mesh is null because the tests read materials and active flags, not geometry. Each call
// makes its own material, so painting one part leaves the others white.
inline render::MeshRenderer& Drawn(GameObject& o) {
  return o.AddComponent<render::MeshRenderer>(nullptr, render::Material::Colored(Color::White()));
}

// Children are created in index order, so a child's place in the container is also its option
// number; a count of 9 gives options 0 to 8.
inline GameObject& ContainerOf(GameObject& parent, const std::string& name, int children) {
  GameObject& c = parent.world().CreateObject(name, &parent.transform());
  for (int i = 0; i < children; ++i)
    Drawn(parent.world().CreateObject(name + std::to_string(i), &c.transform()));
  return c;
}

// The pictures are separate objects, since the tests compare pointers: sharing one texture would
// let a wrong index pass unnoticed.
inline std::vector<render::TexturePtr> Pictures(int count) {
  std::vector<render::TexturePtr> out;
  for (int i = 0; i < count; ++i)
    out.push_back(std::make_shared<render::Texture>(1, 1));
  return out;
}

// Built under a new root named `name`; starts with the next frame.
inline game::Customizeation_V3& BuildLookCar(World& world, const std::string& name = "0(Clone)") {
  // The root's name is more than a label, because the default body colour is looked up by it:
  // "13(Clone)" gives a blue car.
  GameObject& root = world.CreateObject(name);
  auto& look = root.AddComponent<game::Customizeation_V3>();
  auto child = [&](const std::string& n, GameObject& parent) -> GameObject& {
    return world.CreateObject(n, &parent.transform());
  };
  const char* stock[] = {"Default_FL", "Default_FR", "Default_RL", "Default_RR"};
  const char* tuned[] = {"FL_Tire", "FR_Tire", "RL_Tire", "RR_Tire"};
  Ref<GameObject>* stockRefs[] = {&look.Default_FL, &look.Default_FR, &look.Default_RL, &look.Default_RR};
  Ref<GameObject>* tunedRefs[] = {&look.FL_Tire, &look.FR_Tire, &look.RL_Tire, &look.RR_Tire};
  for (int i = 0; i < 4; ++i) {
    GameObject& s = child(stock[i], root);
    // Keep the tyre before the rim, as a test finds the stock rim by its position as the second
    // renderer.
    Drawn(child("Tyre", s));
    Drawn(child("Rim", s));
    *stockRefs[i] = &s;
    GameObject& t = child(tuned[i], root);
    // Gives rims 0 to 32, so 32 is the highest one a test may ask for.
    ContainerOf(t, "Rings", 33);
    *tunedRefs[i] = &t;
  }
  look.BodyRendrers = {&Drawn(child("Body", root))};
  look.WindowRendrers = {&Drawn(child("Windows", root))};
  look.DashboardRendrers = {&Drawn(child("Dashboard", root))};
  look.Default_Exhust = &child("Default_Exhust", root);
  look.BehindWindowSprite = &Drawn(child("Sticker", root));
  // Only the containers are assigned here. The matching lists, such as SpoilersArray, are left to
  // the component, so they should not be read before the car has started.
  look.Egzozs = &ContainerOf(root, "Egzozs", 11);
  look.BokselBands = &ContainerOf(root, "BokselBands", 9);
  look.Hoods = &ContainerOf(root, "Hoods", 26);
  look.Roofs = &ContainerOf(root, "Roofs", 13);
  look.Spoilers = &ContainerOf(root, "Spoilers", 11);
  look.Covers = &ContainerOf(root, "Covers", 7);
  look.AvizAyneh = &ContainerOf(root, "AvizAyneh", 16);
  look.PolicyLightParent = &ContainerOf(root, "PolicyLightParent", 6);
  look.CargoBars = &ContainerOf(root, "CargoBars", 3);
  look.Emoji = &Drawn(child("Emoji", root));
  // The inner call makes the eight glyph slots and the outer one adds a renderer to the plate
  // itself, so the plate's background and its glyphs have separate materials.
  look.PelakFront = &Drawn(ContainerOf(root, "PelakFront", 8));
  look.PelakRear = &Drawn(ContainerOf(root, "PelakRear", 8));
  // Both headlights share this one material, so a colour or intensity set through one shows on the
  // other; the neon below has its own.
  auto beam = render::Material::Colored(Color::White(), "Projector/Light");
  for (auto* light : {&look.HeadLight1, &look.HeadLight2}) {
    auto& p = child(light == &look.HeadLight1 ? "HeadLight1" : "HeadLight2", root)
                  .AddComponent<render::Projector>();
    p.material = beam;
    *light = &p;
  }
  auto& neon = child("NeonLight", root).AddComponent<render::Projector>();
  neon.material = render::Material::Colored(Color::White(), "Projector/Light");
  look.NeonLight = &neon;
  look.Doodza = &child("Doodza", root).AddComponent<render::ParticleSystem>();
  look.PelakNumbers = Pictures(10);
  look.PelakAlphabets = Pictures(15);
  look.PelakTextures = Pictures(4);
  look.CarDecals = Pictures(24);
  look.EmojiTextures = Pictures(11);
  look.BehindWindowSprites = Pictures(20);
  look.BodyCubeMap = {std::make_shared<render::CubeMap>(1), std::make_shared<render::CubeMap>(1)};
  return look;
}

// The index of the one active child of a list, or -1 when none or several are active.
inline int OnlyShown(const std::vector<Ref<GameObject>>& items) {
  // The -1 also means that nothing has been found yet, so a second active child is noticed when
  // shown is no longer -1. Null entries are skipped.
  int shown = -1;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] && items[i]->activeSelf()) {
      if (shown != -1) return -1;
      shown = static_cast<int>(i);
    }
  return shown;
}

}  // namespace velorand::testing
