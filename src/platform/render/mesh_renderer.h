// Draws a mesh with its materials at its object's place. Hiding the object or clearing `visible` stops
// the drawing; the renderer keeps its mesh and materials.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace velorand::render {

class RigidBatch;

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), materials{std::move(mat)} {}

  MeshPtr mesh;
  // One per sub-mesh; sub-meshes beyond the list take the last material.
  std::vector<MaterialPtr> materials;
  bool visible = true;
  bool castShadows = true;
  // Never moves or changes: its shadow is drawn once and kept while the sun and the shadow map's area
  // stay put, instead of every frame.
  bool isStatic = false;
  // Not drawn beyond this distance from the camera (metres; 0: the camera's far distance decides).
  float cullDistance = 0;

  // The first material, shared with every renderer that holds it: changing it changes them all.
  Material* material() const { return materials.empty() ? nullptr : materials[0].get(); }
  void SetMaterial(MaterialPtr m);
  const Material* MaterialFor(int subMesh) const;
  Bounds worldBounds() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Graphics;
  friend class RigidBatch;
  int slot_ = -1;
  RigidBatch* batch_ = nullptr;    // the batch that draws this renderer, if any
  bool batchLoose_ = false;        // changes too often to be merged: drawn on its own
  uint64_t batchChangeFrame_ = 0;  // when its batch last saw it change
};

}  // namespace velorand::render
