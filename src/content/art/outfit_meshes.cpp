/*
 * Builds the character's headwear and face coverings from simple solids, each choice a short list
 * of pieces merged into one vertex-coloured mesh. A piece gives its solid, its centre in the head
 * bone's frame and its colour, then optional Euler angles in degrees and an optional scale per
 * axis; an empty {} holds the angles' place when only a scale follows. Neither function keeps its
 * result, so a caller that wants the same mesh again should hold on to it.
 */
#include "content/art/outfit_meshes.h"

#include <vector>

#include "content/art/mesh_pieces.h"
#include "platform/render/mesh_library.h"

namespace velorand::content {

namespace {

namespace meshes = render::meshes;
using render::MeshPtr;

using Piece = MeshPiece;

// The crown of the head (top of the hair) and the face's front.
constexpr float kCrown = 0.215f;
// Only the sunglasses and the eye mask take their depth from this; the other masks carry z values
// of their own, which must move too if the head changes.
constexpr float kFace = 0.1f;

}  // namespace

// The cases run from 1 to 6, one less than kHatCount, so a new hat needs both a case here and a
// larger count.
MeshPtr HatMesh(int variant) {
  const Color red{0.8f, 0.12f, 0.1f, 1}, black{0.08f, 0.08f, 0.09f, 1}, leather{0.5f, 0.3f, 0.14f, 1};
  const Color wool{0.2f, 0.55f, 0.35f, 1}, yellow{0.95f, 0.75f, 0.1f, 1}, white{0.95f, 0.95f, 0.95f, 1};
  const Color band{0.3f, 0.15f, 0.08f, 1};
  switch (variant) {
    case 1:  // a baseball cap, peak to the front
      return MergePieces(
          {{meshes::Sphere(0.118f, 14, 8), {0, 0.14f, -0.005f}, red, {}, {1, 0.75f, 1.08f}},
           {meshes::Cylinder(0.075f, 0.012f, 12), {0, 0.145f, 0.12f}, red, {-6, 0, 0}, {1.1f, 1, 0.9f}},
           {meshes::Sphere(0.014f, 6, 4), {0, kCrown + 0.005f, 0}, red}});
    // The dome's top is at 0.15 + 0.117 * 0.85 = 0.249 and the bobble's centre at 0.255, so almost
    // half of the ball is sunk in the wool and no gap shows.
    case 2:  // a wool beanie with a folded rim and a bobble
      return MergePieces(
          {{meshes::Sphere(0.117f, 14, 8), {0, 0.15f, -0.005f}, wool, {}, {1, 0.85f, 1.05f}},
           {meshes::Torus(0.108f, 0.02f, 16, 6), {0, 0.12f, -0.005f}, wool * 0.8f, {}, {1, 1, 1.08f}},
           {meshes::Sphere(0.035f, 8, 6), {0, kCrown + 0.04f, -0.01f}, white}});
    case 3:  // a cowboy hat: a wide brim, a dented crown and a band
      return MergePieces(
          {{meshes::Cylinder(0.2f, 0.012f, 20), {0, 0.17f, 0}, leather, {}, {1, 1, 1.15f}},
           {meshes::Torus(0.195f, 0.014f, 20, 6), {0, 0.178f, 0}, leather * 0.9f, {}, {1, 1, 1.15f}},
           {meshes::Cylinder(0.1f, 0.11f, 14), {0, 0.23f, 0}, leather, {}, {1, 1, 1.1f}},
           {meshes::Cylinder(0.102f, 0.025f, 14), {0, 0.19f, 0}, band, {}, {1, 1, 1.1f}}});
    // The brim ends at 0.185, just where the body starts (0.285 - 0.1). The band's radius is 2 mm
    // more than the body's, as equal radii would make the two surfaces flicker through each other.
    case 4:  // a top hat
      return MergePieces({{meshes::Cylinder(0.16f, 0.01f, 18), {0, 0.18f, 0}, black},
                          {meshes::Cylinder(0.095f, 0.2f, 16), {0, 0.285f, 0}, black},
                          {meshes::Cylinder(0.097f, 0.035f, 16), {0, 0.205f, 0}, red * 0.8f}});
    case 5:  // a builder's hard hat
      return MergePieces({{meshes::Sphere(0.125f, 14, 8), {0, 0.15f, 0}, yellow, {}, {1, 0.85f, 1.05f}},
                          {meshes::Cylinder(0.15f, 0.01f, 18), {0, 0.13f, 0.01f}, yellow, {}, {1, 1, 1.1f}},
                          {meshes::Box({0.03f, 0.02f, 0.24f}), {0, kCrown + 0.03f, 0}, yellow * 0.9f}});
    // The puffed top reaches down to 0.29 - 0.14 * 0.7 = 0.192, inside the band that ends at
    // 0.215, which hides the join.
    case 6:  // a chef's toque
      return MergePieces({{meshes::Cylinder(0.11f, 0.07f, 16), {0, 0.18f, 0}, white},
                          {meshes::Sphere(0.14f, 14, 8), {0, 0.29f, 0}, white, {}, {1, 0.7f, 1}}});
    default:
      return nullptr;
  }
}

MeshPtr MaskMesh(int variant) {
  const Color black{0.06f, 0.06f, 0.07f, 1}, blue{0.55f, 0.75f, 0.9f, 1}, red{0.75f, 0.1f, 0.12f, 1};
  const Color white{0.95f, 0.95f, 0.92f, 1}, olive{0.3f, 0.35f, 0.2f, 1}, grey{0.45f, 0.45f, 0.48f, 1};
  const Color purple{0.45f, 0.15f, 0.55f, 1};
  switch (variant) {
    // The lenses' inner edges are at x = ±0.012 and the bridge reaches ±0.015, so it overlaps each
    // lens by 3 mm and joins them.
    case 1:  // sunglasses
      return MergePieces(
          {{meshes::RoundedBox({0.05f, 0.032f, 0.012f}, 0.008f, 1), {-0.037f, 0.115f, kFace}, black},
           {meshes::RoundedBox({0.05f, 0.032f, 0.012f}, 0.008f, 1), {0.037f, 0.115f, kFace}, black},
           {meshes::Box({0.03f, 0.006f, 0.008f}), {0, 0.122f, kFace}, black},
           {meshes::Box({0.006f, 0.006f, 0.12f}), {-0.1f, 0.12f, 0.04f}, black},
           {meshes::Box({0.006f, 0.006f, 0.12f}), {0.1f, 0.12f, 0.04f}, black}});
    case 2:  // a surgical mask over mouth and nose
      return MergePieces({{meshes::RoundedBox({0.15f, 0.075f, 0.04f}, 0.015f, 2), {0, 0.065f, 0.088f}, blue},
                          {meshes::Box({0.22f, 0.006f, 0.006f}), {0, 0.085f, 0.02f}, white}});
    case 3:  // a bandana over the lower face, knotted at the back
      return MergePieces({{meshes::Sphere(0.112f, 14, 8), {0, 0.06f, 0.01f}, red, {}, {1, 0.55f, 1}},
                          {meshes::Cone(0.05f, 0.08f, 6), {0, 0.06f, 0.1f}, red, {160, 0, 0}},
                          {meshes::Sphere(0.02f, 6, 4), {0, 0.08f, -0.11f}, red * 0.8f}});
    case 4:  // a balaclava with an eye slit
      return MergePieces(
          {{meshes::Sphere(0.112f, 14, 10), {0, 0.1f, 0.005f}, black, {}, {1, 1.08f, 1}},
           {meshes::Box({0.11f, 0.03f, 0.02f}), {0, 0.115f, 0.102f}, {0.85f, 0.66f, 0.52f, 1}}});
    // Squashed to 0.6 in depth, the shell's front comes to 0.05 + 0.1 * 0.6 = 0.11; the eye and
    // stripe boxes are centred about there so that they break its surface. A deeper shell would
    // swallow them.
    case 5:  // a hockey mask
      return MergePieces({{meshes::Sphere(0.1f, 14, 10), {0, 0.1f, 0.05f}, white, {}, {0.95f, 1.25f, 0.6f}},
                          {meshes::Box({0.03f, 0.015f, 0.01f}), {-0.035f, 0.12f, 0.11f}, black},
                          {meshes::Box({0.03f, 0.015f, 0.01f}), {0.035f, 0.12f, 0.11f}, black},
                          {meshes::Box({0.01f, 0.03f, 0.01f}), {0, 0.06f, 0.112f}, red}});
    case 6:  // a masquerade eye mask
      return MergePieces(
          {{meshes::RoundedBox({0.15f, 0.04f, 0.014f}, 0.012f, 2), {0, 0.118f, kFace}, purple},
           {meshes::Cone(0.012f, 0.06f, 6), {0.07f, 0.15f, kFace}, {0.95f, 0.8f, 0.2f, 1}, {0, 0, -25}}});
    // Cylinders stand along y, so 90 degrees about x points the eyepieces and the filter forwards.
    // The filter's back is at 0.14 - 0.025 = 0.115, exactly the front of the box (0.085 + 0.03),
    // so the two must move together.
    case 7:  // a gas mask with its filter
      return MergePieces({{meshes::RoundedBox({0.14f, 0.12f, 0.06f}, 0.03f, 2), {0, 0.085f, 0.085f}, olive},
                          {meshes::Cylinder(0.026f, 0.012f, 10), {-0.035f, 0.12f, 0.118f}, grey, {90, 0, 0}},
                          {meshes::Cylinder(0.026f, 0.012f, 10), {0.035f, 0.12f, 0.118f}, grey, {90, 0, 0}},
                          {meshes::Cylinder(0.035f, 0.05f, 12), {0, 0.045f, 0.14f}, grey, {90, 0, 0}}});
    default:
      return nullptr;
  }
}

}  // namespace velorand::content
