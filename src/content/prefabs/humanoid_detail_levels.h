// Draws a person at the detail their size on screen calls for: the full figure close up, plain blocks
// from about 25 m and a silhouette of a few boxes from about 55 m, through the renderer's detail
// levels (a band round each edge keeps a person standing near it from flickering between two).
#pragma once

#include "content/art/humanoid_meshes.h"
#include "platform/render/lod_group.h"

namespace velorand::content {

// The band round each edge, as a share of its screen height: about 2 m each way at 25 m.
constexpr float kHumanoidLevelBand = 0.08f;

// Adds the levels of `lods` to the person at `root`, `height` metres tall as the player sees them.
render::LodGroup& AddHumanoidDetailLevels(GameObject& root, const HumanoidLods& lods, float height);

}  // namespace velorand::content
