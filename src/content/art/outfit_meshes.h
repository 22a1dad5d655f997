// The walking character's hats and masks, in the head bone's frame (the face looks along +z, the
// crown is about 0.22 m above the bone). Variant 0 of each is the bare head: a new player wears
// neither.
#pragma once

#include "platform/render/mesh.h"

namespace velorand::content {

inline constexpr int kHatCount = 7;
inline constexpr int kMaskCount = 8;

// Null for variant 0 and out of range; vertex-coloured otherwise.
render::MeshPtr HatMesh(int variant);
render::MeshPtr MaskMesh(int variant);

}  // namespace velorand::content
