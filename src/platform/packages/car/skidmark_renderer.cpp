/*
 * Compares a version counter each frame and, when it has moved, turns the world's stored sections
 * into one mesh of quads. Awake creates the mesh and hands it to the mesh renderer, LateUpdate
 * does the comparison, and Rebuild refills the same mesh object in place. However many sections
 * are added in one frame, they cost a single rebuild.
 */
#include "platform/packages/car/skidmark_renderer.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/packages/car/skidmarks.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace velorand::car {

SkidmarkRenderer& SkidmarkRenderer::In(World& world) {
  if (SkidmarkRenderer* found = world.FindObjectOfType<SkidmarkRenderer>()) return *found;
  return world.CreateObject("Skidmarks").AddComponent<SkidmarkRenderer>();
}

void SkidmarkRenderer::Awake() {
  mesh_ = std::make_shared<render::Mesh>();
  mesh_->name = "Skidmarks";
  static render::MaterialPtr material = render::Material::Colored(Color::White(), "Transparent/Diffuse");
  auto& r = gameObject().AddComponent<render::MeshRenderer>(mesh_, material);
  r.castShadows = false;
  renderer_ = &r;
}

void SkidmarkRenderer::LateUpdate() {
  const Skidmarks& marks = world().System<Skidmarks>();
  // The shown version starts at -1 and the marks at 0, so the first pass always builds, leaving an
  // empty mesh hidden.
  if (marks.version() != shown_) Rebuild();
}

void SkidmarkRenderer::Rebuild() {
  const Skidmarks& marks = world().System<Skidmarks>();
  shown_ = marks.version();
  const auto& sections = marks.sections();
  render::Mesh& m = *mesh_;
  m.positions.clear();
  m.normals.clear();
  m.colors.clear();
  m.indices.clear();
  // A quad from each section back to the one it continues; a strip's first section draws nothing.
  for (const Skidmarks::Section& s : sections) {
    // Add stores the index unchecked, so one kept from before a Clear can lie past the end; such a
    // section draws nothing.
    if (s.previous < 0 || s.previous >= static_cast<int>(sections.size())) continue;
    const Skidmarks::Section& p = sections[s.previous];
    // Taken before the insert, so this quad's indices start at its own first corner: the third
    // quad starts at 8.
    const auto base = static_cast<uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(),
                       {p.position - p.side, p.position + p.side, s.position + s.side, s.position - s.side});
    for (const Skidmarks::Section* end : {&p, &p, &s, &s}) {
      m.normals.push_back(end->normal);
      // Intensity only scales the opacity: 0.5 gives 0.75 * 0.5 = 0.375, blended along the quad
      // towards the other end's value.
      m.colors.push_back({0.04f, 0.04f, 0.04f, kDarkness * end->intensity});
    }
    // Both windings: a strip faces up whichever way the car was going.
    for (uint32_t k : {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2})
      m.indices.push_back(base + k);
  }
  m.Finish();
  if (renderer_) renderer_->visible = !m.indices.empty();
}

}  // namespace velorand::car
