/*
 * Dresses a skeleton with a low-poly human figure at three levels of detail, and paints the small
 * textures for a blob shadow and the fist, bullet and weapon icons. For each level and bone,
 * DressHumanoid asks a parts function for coloured pieces, groups them by material, merges each
 * group into a mesh and hangs it on the bone as an object. The skeleton's bones and proportions
 * must therefore be set before dressing. Fixed shapes come from one shared set that pieces scale,
 * while limbs are made to the length of their bones. Only the most detailed level starts active.
 */
#include "content/art/humanoid_meshes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "content/art/mesh_pieces.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/rigid_batch.h"

namespace velorand::content {

namespace {

using anim::HumanBone;
using render::Material;
using render::MeshPtr;
namespace meshes = render::meshes;
using Piece = MeshPiece;

// Darker or lighter, keeping the alpha (clothes markers are told apart by it).
Color Shade(Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, c.a};
}

// A straight blend, a at t = 0 and b at t = 1. The alpha is set to 1 rather than blended.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// The shapes every figure shares, made once; pieces scale them to size.
struct Shapes {
  // With edges of length 1, a piece's scale is directly its size in metres.
  MeshPtr unitBox = meshes::Box({1, 1, 1});
  MeshPtr skull = meshes::Sphere(0.095f, 12, 8);
  MeshPtr hairCap = meshes::Sphere(0.1f, 12, 8);
  MeshPtr scarf = meshes::Sphere(0.112f, 12, 8);
  MeshPtr capCrown = meshes::Sphere(0.104f, 12, 6);
  MeshPtr capPeak = meshes::Cylinder(0.075f, 0.012f, 10);
  MeshPtr bun = meshes::Sphere(0.045f, 8, 5);
  MeshPtr longHair = meshes::RoundedBox({0.19f, 0.2f, 0.07f}, 0.03f, 2);
  MeshPtr jaw = meshes::Sphere(0.07f, 10, 6);
  MeshPtr fringe = meshes::Sphere(0.1f, 10, 5);
  MeshPtr beard = meshes::RoundedBox({0.135f, 0.045f, 0.125f}, 0.02f, 2);
  MeshPtr ear = meshes::Sphere(0.03f, 5, 3);
  MeshPtr eyeWhite = meshes::Sphere(0.016f, 6, 4);
  MeshPtr iris = meshes::Sphere(0.008f, 5, 3);
  MeshPtr brow = meshes::Box({0.036f, 0.008f, 0.012f});
  MeshPtr nose = meshes::RoundedBox({0.024f, 0.045f, 0.03f}, 0.008f, 1);
  MeshPtr mouth = meshes::RoundedBox({0.042f, 0.009f, 0.012f}, 0.003f, 1);
  // Lathe points are a radius and a height. The profile starts and ends at radius 0, which closes
  // the shape at top and bottom.
  MeshPtr scarfDrape = meshes::Lathe({{0, 0.03f},
                                      {0.075f, 0.03f},
                                      {0.075f, 0.03f},
                                      {0.11f, -0.03f},
                                      {0.15f, -0.08f},
                                      {0.15f, -0.08f},
                                      {0, -0.08f}},
                                     14);
  // The trunk in one smooth run of rings, a piece per bone: each piece starts at the width where the
  // one below it ends, a little below its joint so that a bend opens no gap. A rim point is given
  // twice where a cap closes the ring, so the side keeps its own normal and the cap a flat one.
  MeshPtr pelvis = meshes::Lathe({{0, -0.11f},
                                  {0.13f, -0.11f},
                                  {0.13f, -0.11f},
                                  {0.155f, -0.04f},
                                  {0.15f, 0.04f},
                                  {0.136f, 0.1f},
                                  {0.136f, 0.1f},
                                  {0, 0.1f}},
                                 14);
  // An example of the joins: the pelvis ends at radius 0.136 and this starts at 0.135, 0.03 below
  // its own joint; it ends at 0.15, where the ribs start. Change one end and its neighbour must
  // change too, or a step shows in the trunk.
  MeshPtr waist = meshes::Lathe({{0, -0.03f},
                                 {0.135f, -0.03f},
                                 {0.135f, -0.03f},
                                 {0.14f, 0.07f},
                                 {0.15f, 0.15f},
                                 {0.15f, 0.15f},
                                 {0, 0.15f}},
                                14);
  MeshPtr ribs = meshes::Lathe({{0, -0.02f},
                                {0.15f, -0.02f},
                                {0.15f, -0.02f},
                                {0.16f, 0.08f},
                                {0.166f, 0.14f},
                                {0.166f, 0.14f},
                                {0, 0.14f}},
                               14);
  // The top rim point is not doubled, unlike the bottom one, so the shoulder slope runs smoothly
  // into the small cap, which the neck stands on.
  MeshPtr yoke = meshes::Lathe({{0, -0.03f},
                                {0.166f, -0.03f},
                                {0.166f, -0.03f},
                                {0.17f, 0.05f},
                                {0.14f, 0.11f},
                                {0.065f, 0.155f},
                                {0, 0.155f}},
                               14);
  MeshPtr belt = meshes::Cylinder(0.142f, 0.026f, 14);
  // Flares from 0.155 at the hips to 0.235 at 0.46 below them. It hangs on the hips as one stiff
  // piece, so the legs swing inside it without moving it.
  MeshPtr skirt = meshes::Lathe({{0, 0.07f},
                                 {0.155f, 0.07f},
                                 {0.155f, 0.07f},
                                 {0.2f, -0.2f},
                                 {0.235f, -0.46f},
                                 {0.235f, -0.46f},
                                 {0, -0.46f}},
                                14);
  // Starts wider than the pelvis (0.165 against at most 0.155) so that it lies outside the
  // trousers.
  MeshPtr coat = meshes::Lathe({{0, 0.07f},
                                {0.165f, 0.07f},
                                {0.165f, 0.07f},
                                {0.19f, -0.15f},
                                {0.205f, -0.34f},
                                {0.205f, -0.34f},
                                {0, -0.34f}},
                               14);
  MeshPtr palm = meshes::RoundedBox({0.038f, 0.085f, 0.078f}, 0.015f, 1);
  MeshPtr fingers = meshes::RoundedBox({0.032f, 0.065f, 0.07f}, 0.012f, 1);
  MeshPtr thumb = meshes::RoundedBox({0.024f, 0.058f, 0.024f}, 0.01f, 1);
  MeshPtr shoe = meshes::RoundedBox({0.095f, 0.068f, 0.235f}, 0.028f, 1);
  MeshPtr sole = meshes::Box({0.1f, 0.018f, 0.245f});
  // A coarser sphere than the skull, for the simple level, where the head has no face.
  MeshPtr lowHead = meshes::Sphere(0.1f, 6, 4);
};

// Made on first use rather than at program start, then shared, so the meshes are not rebuilt for
// each figure.
const Shapes& S() {
  static const Shapes s;
  return s;
}

Piece Block(Vector3 at, Vector3 size, Color c, Vector3 euler = {}) {
  return {S().unitBox, at, c, euler, size};
}

// Makes a new capsule for each call: stretching one shared capsule to different lengths would
// distort its round ends.
MeshPtr Limb(float radius, float length) {
  return meshes::Capsule(radius, length, 7, 2);
}

// Tells the hand pieces which way is inwards; a bone that is not a listed left limb counts as not
// left.
bool IsLeft(HumanBone b) {
  return b == HumanBone::kLeftUpperArm || b == HumanBone::kLeftLowerArm || b == HumanBone::kLeftHand ||
         b == HumanBone::kLeftUpperLeg || b == HumanBone::kLeftLowerLeg || b == HumanBone::kLeftFoot;
}

// The head in its bone's frame: the skull and jaw, ears, eyes with brows, nose and mouth, and the hair.
// The crown is about 0.215 m above the bone and the face's front 0.1 m ahead of it, where hats and
// masks sit.
void Head(std::vector<Piece>& out, const HumanoidLook& c) {
  const Shapes& s = S();
  out.push_back({s.skull, {0, 0.11f, 0.005f}, c.skin, {}, {0.93f, 1.0f, 1}});
  out.push_back({s.jaw, {0, 0.064f, 0.026f}, c.skin, {}, {0.95f, 0.75f, 0.97f}});
  // One pass per half of the face. Multiplying x, and the brow's tilt, by the side mirrors the
  // pair.
  for (float side : {-1.0f, 1.0f}) {
    out.push_back({s.ear, {side * 0.088f, 0.1f, 0}, Shade(c.skin, 0.94f), {}, {0.45f, 1, 0.7f}});
    out.push_back(
        {s.eyeWhite, {side * 0.034f, 0.115f, 0.088f}, {0.95f, 0.95f, 0.92f, 1}, {}, {1.1f, 0.75f, 0.55f}});
    // The iris has to stand proud of the white. The white's front is at 0.088 + 0.016 * 0.55 =
    // 0.0968 and the iris reaches 0.0955 + 0.004 = 0.0995, so about 0.003 of it shows.
    out.push_back({s.iris, {side * 0.034f, 0.114f, 0.0955f}, c.eyes, {}, {1, 1, 0.5f}});
    out.push_back({s.brow, {side * 0.035f, 0.137f, 0.091f}, Shade(c.hair, 0.85f), {0, 0, side * -8}});
  }
  out.push_back({s.nose, {0, 0.088f, 0.102f}, Shade(c.skin, 0.97f), {-15, 0, 0}});
  // Green and blue are cut more than red, which gives lips that suit any skin colour.
  out.push_back({s.mouth, {0, 0.052f, 0.091f}, {c.skin.r * 0.75f, c.skin.g * 0.45f, c.skin.b * 0.45f, 1}});
  if (c.beard) out.push_back({s.beard, {0, 0.03f, 0.034f}, c.hair});

  // The hair: a shell over the crown and a fringe that gives it a clean line over the forehead.
  auto hair = [&] {
    out.push_back({s.hairCap, {0, 0.128f, -0.02f}, c.hair, {}, {1, 0.9f, 1.06f}});
    out.push_back({s.fringe, {0, 0.172f, 0.035f}, c.hair, {}, {0.82f, 0.3f, 0.55f}});
  };
  // The scarf and shaved styles leave out the shared hair shell: the scarf covers the head by
  // itself, and the shaved head uses a tighter cap of its own. The cap style keeps the hair, which
  // shows below the crown.
  switch (c.hairStyle) {
    case HairStyle::kShort:
      hair();
      break;
    case HairStyle::kLong:
      hair();
      out.push_back({s.longHair, {0, 0.04f, -0.06f}, c.hair});
      break;
    case HairStyle::kBun:
      hair();
      out.push_back({s.bun, {0, 0.19f, -0.085f}, c.hair});
      break;
    case HairStyle::kCap:
      hair();
      out.push_back({s.capCrown, {0, 0.14f, -0.008f}, c.accent, {}, {1, 0.72f, 1.05f}});
      out.push_back({s.capPeak, {0, 0.145f, 0.105f}, Shade(c.accent, 0.9f), {-8, 0, 0}, {1.05f, 1, 0.85f}});
      break;
    case HairStyle::kScarf:
      // A headscarf round the face, falling over the neck and shoulders.
      out.push_back({s.scarf, {0, 0.108f, -0.02f}, c.accent, {}, {1, 1.05f, 1}});
      out.push_back({s.scarfDrape, {0, 0.02f, -0.012f}, Shade(c.accent, 0.92f), {}, {1, 1, 0.85f}});
      break;
    case HairStyle::kShaved:
      // Slightly larger than the skull (0.095 against 0.088 to the side), in a colour just over
      // halfway from skin to hair, so it reads as stubble.
      out.push_back({s.hairCap, {0, 0.12f, -0.008f}, Mix(c.skin, c.hair, 0.55f), {}, {0.95f, 0.9f, 0.99f}});
      break;
    default:
      break;
  }
}

// The full figure's parts of each bone, in the bone's own frame (a limb hangs along -y, the face
// looks along +z).
std::vector<Piece> FullParts(HumanBone b, const HumanoidLook& c, const anim::HumanoidProportions& p) {
  const Shapes& s = S();
  const float w = c.build;
  // Shoulder width relative to 0.16, the width the yoke was shaped for. A width of 0.176 gives
  // 1.1, which widens the yoke by a tenth and moves the shoulder balls from 0.15 to 0.165.
  const float sw = p.shoulderWidth / 0.16f;
  const bool longSleeves = c.top != TopKind::kTee;
  // With a skirt, the trousers colour goes to the skirt itself, so the legs take a fixed dark
  // tone.
  const Color legs = c.legs == LegKind::kSkirt ? Color{0.16f, 0.15f, 0.15f, 1} : c.trousers;
  const Color belt{0.3f, 0.2f, 0.1f, 1};
  std::vector<Piece> out;
  switch (b) {
    case HumanBone::kHips:
      // The depth scale of 0.62 flattens the round lathe into an oval trunk: a radius of 0.155 to
      // the side becomes about 0.096 to the front. The belt, coat and skirt use larger depth
      // factors so that they stay outside it.
      out.push_back({s.pelvis, {}, c.trousers, {}, {w, 1, 0.62f * w}});
      if (c.legs == LegKind::kSkirt) {
        out.push_back({s.skirt, {}, c.trousers, {}, {w, 1, 0.75f * w}});
      } else if (c.top != TopKind::kCoat) {
        out.push_back({s.belt, {0, 0.07f, 0}, belt, {}, {w * 1.01f, 1, 0.63f * w}});
      }
      // A separate test, not part of the chain above, because a coat can be worn over a skirt as
      // well as over trousers.
      if (c.top == TopKind::kCoat) out.push_back({s.coat, {}, c.shirt, {}, {w, 1, 0.72f * w}});
      return out;
    case HumanBone::kSpine:
      out.push_back({s.waist, {}, c.shirt, {}, {w, 1, 0.62f * w}});
      // The accent strip sits on the front surface: at this height the waist's radius is about
      // 0.14, and 0.14 * 0.62 gives the 0.087 used here, so half of the strip's thickness stands
      // out. The chest and upper chest place theirs the same way against their own depths, which
      // makes these offsets depend on the lathe profiles.
      if (c.top == TopKind::kJacket)
        out.push_back(Block({0, 0.06f, 0.087f * w}, {0.06f, 0.17f, 0.012f}, c.accent));
      return out;
    case HumanBone::kChest:
      out.push_back({s.ribs, {}, c.shirt, {}, {w, 1, 0.6f * w}});
      if (c.top == TopKind::kJacket)
        out.push_back(Block({0, 0.06f, 0.095f * w}, {0.07f, 0.16f, 0.012f}, c.accent));
      return out;
    case HumanBone::kUpperChest:
      out.push_back({s.yoke, {}, c.shirt, {}, {w * sw, 1, 0.58f * w}});
      // Balls at the shoulder joints fill the gap between the yoke and the arms when an arm is
      // raised.
      for (float side : {-1.0f, 1.0f})
        out.push_back({meshes::Sphere(0.058f * w, 8, 5), {side * 0.15f * sw, 0.075f, 0}, c.shirt});
      if (c.top == TopKind::kJacket)
        out.push_back(Block({0, 0.04f, 0.096f * w}, {0.08f, 0.1f, 0.012f}, c.accent));
      return out;
    case HumanBone::kNeck:
      // The neck follows the build at a tenth of its rate: a build of 1.2 makes it only 2 percent
      // thicker.
      out.push_back({meshes::Cylinder(0.05f * (0.9f + 0.1f * w), 0.11f, 8), {0, 0.035f, 0}, c.skin});
      return out;
    case HumanBone::kHead:
      Head(out, c);
      return out;
    case HumanBone::kLeftUpperArm:
    case HumanBone::kRightUpperArm: {
      const float l = p.upperArm;
      if (longSleeves) {
        // Centred on the middle of the bone and longer than it, so the piece runs past both joints
        // and overlaps its neighbours; a bent elbow then shows no gap.
        out.push_back({Limb(0.052f * w, l + 0.06f), {0, -l / 2, 0}, c.shirt});
      } else {
        out.push_back({Limb(0.046f * w, l + 0.05f), {0, -l / 2, 0}, c.skin});
        // The short sleeve is a wider capsule over the top of the bare arm; its radius must stay
        // above the arm's 0.046 to cover it.
        out.push_back({Limb(0.054f * w, 0.15f), {0, -0.05f, 0}, c.shirt});
      }
      return out;
    }
    case HumanBone::kLeftLowerArm:
    case HumanBone::kRightLowerArm: {
      const float l = p.lowerArm;
      out.push_back({Limb((longSleeves ? 0.045f : 0.041f) * w, l + 0.03f),
                     {0, -l / 2, 0},
                     longSleeves ? c.shirt : c.skin});
      return out;
    }
    case HumanBone::kLeftHand:
    case HumanBone::kRightHand: {
      // The palm faces the thigh; the fingers curl a little towards it and the thumb lies along its
      // front edge.
      const float in = IsLeft(b) ? 1.0f : -1.0f;
      out.push_back({s.palm, {0, -0.045f, 0}, c.skin});
      out.push_back({s.fingers, {in * 0.006f, -0.11f, 0}, c.skin, {0, 0, in * 12}});
      out.push_back({s.thumb, {in * 0.012f, -0.05f, 0.045f}, Shade(c.skin, 0.97f), {-30, 0, 0}});
      return out;
    }
    case HumanBone::kLeftUpperLeg:
    case HumanBone::kRightUpperLeg: {
      const float l = p.upperLeg;
      // Shorts are built like the short sleeve, a wide short capsule over a bare leg, so the skin
      // must be the thinner of the two.
      if (c.legs == LegKind::kShorts) {
        out.push_back({Limb(0.062f * w, l + 0.04f), {0, -l / 2, 0}, c.skin});
        out.push_back({Limb(0.074f * w, 0.24f), {0, -0.09f, 0}, c.trousers});
      } else {
        out.push_back({Limb(0.068f * w, l + 0.06f), {0, -l / 2, 0}, legs});
      }
      return out;
    }
    case HumanBone::kLeftLowerLeg:
    case HumanBone::kRightLowerLeg: {
      const float l = p.lowerLeg;
      const Color shin = c.legs == LegKind::kShorts ? c.skin : legs;
      out.push_back({Limb(0.056f * w, l + 0.02f), {0, -l / 2, 0}, shin});
      return out;
    }
    case HumanBone::kLeftFoot:
    case HumanBone::kRightFoot: {
      // The sole follows the shoe's mean brightness: a shoe of 0.9 grey gets a pale sole, one of
      // 0.2 grey a nearly black one.
      const float bright = (c.shoes.r + c.shoes.g + c.shoes.b) / 3;
      const Color sole = bright > 0.35f ? Color{0.92f, 0.92f, 0.9f, 1} : Color{0.06f, 0.06f, 0.06f, 1};
      out.push_back({s.shoe, {0, -0.005f, 0.05f}, c.shoes});
      out.push_back({s.sole, {0, -0.038f, 0.05f}, sole});
      return out;
    }
    // A bone without a case gives an empty list, and DressHumanoid then creates no object for it.
    default:
      return out;
  }
}

// Bone offsets of the torso from the spine joint, for the simpler levels that carry the pelvis, chest
// and head on the spine.
struct TorsoHeights {
  float hips, head;
};
TorsoHeights Torso(const anim::HumanoidProportions& p) {
  // The hips lie one spine length below the spine joint. The head's height adds up the bones above
  // it plus a fixed 0.07, so long-bodied figures keep their heads on their shoulders at the
  // simpler levels too.
  return {-p.spine, p.chest + p.upperChest + p.neck + 0.07f};
}

// The colour seen from above at a distance: a scarf or cap hides the hair, so its accent colour
// wins.
Color HairOrCover(const HumanoidLook& c) {
  return c.hairStyle == HairStyle::kScarf || c.hairStyle == HairStyle::kCap ? c.accent : c.hair;
}

// The simple level: plain blocks on the spine (pelvis, torso, head), each arm and each leg, the
// elbows held straight.
std::vector<Piece> SimpleParts(HumanBone b, const HumanoidLook& c, const anim::HumanoidProportions& p) {
  const float w = c.build;
  const float sw = p.shoulderWidth / 0.16f;
  const bool longSleeves = c.top != TopKind::kTee;
  const Color legs = c.legs == LegKind::kSkirt ? Color{0.16f, 0.15f, 0.15f, 1} : c.trousers;
  std::vector<Piece> out;
  switch (b) {
    case HumanBone::kSpine: {
      const TorsoHeights t = Torso(p);
      // Pelvis and head are attached to the spine here, so they lean with it and do not follow
      // turns of the hip or head bones.
      out.push_back(Block({0, t.hips - 0.02f, 0}, {0.3f * w, 0.17f, 0.19f * w}, c.trousers));
      out.push_back(Block({0, 0.17f, 0}, {0.33f * w * sw, 0.38f, 0.19f * w}, c.shirt));
      if (c.legs == LegKind::kSkirt)
        out.push_back(Block({0, t.hips - 0.2f, 0}, {0.38f * w, 0.45f, 0.28f * w}, c.trousers));
      else if (c.top == TopKind::kCoat)
        out.push_back(Block({0, t.hips - 0.12f, 0}, {0.36f * w, 0.32f, 0.24f * w}, c.shirt));
      out.push_back({S().lowHead, {0, t.head + 0.105f, 0.005f}, c.skin, {}, {0.93f, 1.06f, 1}});
      if (c.hairStyle != HairStyle::kShaved)
        out.push_back(Block({0, t.head + 0.175f, -0.015f}, {0.19f, 0.08f, 0.2f}, HairOrCover(c)));
      return out;
    }
    case HumanBone::kLeftUpperArm:
    case HumanBone::kRightUpperArm: {
      const float u = p.upperArm, l = p.lowerArm;
      // The whole arm, hand included, hangs on the upper arm bone, which is why the lower arm and
      // hand have no case in this function.
      out.push_back(Block({0, -u / 2, 0}, {0.095f * w, u + 0.04f, 0.095f * w}, c.shirt));
      // Starts where the upper arm ends: with an upper arm of 0.28 and a lower arm of 0.25 the
      // centre is at -0.405 and the block spans -0.28 to -0.53.
      out.push_back(Block({0, -u - l / 2, 0}, {0.08f * w, l, 0.08f * w}, longSleeves ? c.shirt : c.skin));
      out.push_back(Block({0, -u - l - 0.06f, 0.01f}, {0.04f, 0.11f, 0.075f}, c.skin));
      return out;
    }
    case HumanBone::kLeftUpperLeg:
    case HumanBone::kRightUpperLeg: {
      const float l = p.upperLeg;
      if (c.legs == LegKind::kShorts) {
        out.push_back(Block({0, -0.09f, 0}, {0.14f * w, 0.22f, 0.14f * w}, c.trousers));
        // The bare part runs from 0.18 below the hip to 0.02 past the knee, whatever the leg's
        // length, and so tucks 0.02 under the shorts, which end at 0.20. The thigh must be longer
        // than 0.16 for the block to have a positive height.
        out.push_back(Block({0, -l / 2 - 0.1f, 0}, {0.115f * w, l - 0.16f, 0.115f * w}, c.skin));
      } else {
        out.push_back(Block({0, -l / 2, 0}, {0.13f * w, l + 0.04f, 0.13f * w}, legs));
      }
      return out;
    }
    case HumanBone::kLeftLowerLeg:
    case HumanBone::kRightLowerLeg: {
      const float l = p.lowerLeg;
      out.push_back(
          Block({0, -l / 2, 0}, {0.105f * w, l, 0.105f * w}, c.legs == LegKind::kShorts ? c.skin : legs));
      // The shoe hangs on the lower leg, so the ankle's own motion does not show at this level.
      out.push_back(Block({0, -l - 0.01f, 0.05f}, {0.095f, 0.07f, 0.235f}, c.shoes));
      return out;
    }
    default:
      return out;
  }
}

// The far level: a box for the torso with the arms, one for the head with its hair, one per leg.
std::vector<Piece> FarParts(HumanBone b, const HumanoidLook& c, const anim::HumanoidProportions& p) {
  const float w = c.build;
  const float sw = p.shoulderWidth / 0.16f;
  std::vector<Piece> out;
  switch (b) {
    case HumanBone::kSpine: {
      const TorsoHeights t = Torso(p);
      // One box fills the span between these two heights, hence the centre at their mean. Its
      // width of 0.4, against 0.33 in the simple level, makes room for the arms, which have no box
      // of their own here.
      const float bottom = t.hips - 0.1f, top = t.head - 0.06f;
      out.push_back(Block({0, (bottom + top) / 2, 0}, {0.4f * w * sw, top - bottom, 0.21f * w}, c.shirt));
      out.push_back(Block({0, t.head + 0.09f, 0.005f}, {0.17f, 0.19f, 0.19f}, c.skin));
      out.push_back(Block({0, t.head + 0.19f, -0.01f}, {0.18f, 0.04f, 0.2f}, HairOrCover(c)));
      return out;
    }
    case HumanBone::kLeftUpperLeg:
    case HumanBone::kRightUpperLeg: {
      // A single stiff box for thigh and shin, so the knee never bends at this level. It starts
      // 0.02 above the hip joint and ends 0.03 below the ankle, to take in the foot.
      const float l = p.upperLeg + p.lowerLeg + 0.05f;
      out.push_back(Block({0, -l / 2 + 0.02f, 0.01f}, {0.13f * w, l, 0.15f * w}, c.trousers));
      return out;
    }
    default:
      return out;
  }
}

using PartsFn = std::vector<Piece> (*)(HumanBone, const HumanoidLook&, const anim::HumanoidProportions&);

// Draws a 128 by 128 texture in one flat colour and lets the coverage function decide only the
// alpha. The function gets pixel centres in 0 to 1.
render::TexturePtr Paint(std::function<float(float, float)> coverage, Color color) {
  auto t = std::make_shared<render::Texture>(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      // Rows run top to bottom; the shapes are drawn with y up.
      float a = coverage((x + 0.5f) / 128.0f, 1 - (y + 0.5f) / 128.0f);
      // Coverage is clamped here, so a shape function may return values below 0 or above 1. It
      // multiplies the colour's own alpha, which is therefore the most opaque the picture can get.
      t->SetPixel(x, y, {color.r, color.g, color.b, color.a * std::fmax(0.0f, std::fmin(1.0f, a))});
    }
  // Clamping keeps the filter at one edge from picking up pixels of the opposite edge.
  t->wrap = render::WrapMode::kClamp;
  t->Apply();
  return t;
}

// 1 inside the rectangle [x0, x1] x [y0, y1], softened at its edge.
float Rect01(float x, float y, float x0, float y0, float x1, float y1) {
  // The soft edge is 0.01 wide, about 1.3 pixels at 128, and lies inside the rectangle: coverage
  // is 0 on the border and 1 from 0.01 inwards.
  float e = 0.01f;
  auto s = [e](float v) { return std::fmax(0.0f, std::fmin(1.0f, v / e)); };
  return s(x - x0) * s(x1 - x) * s(y - y0) * s(y1 - y);
}

// Softened inwards like the rectangle: full up to r - 0.01 from the centre, gone at r.
float Disc(float x, float y, float cx, float cy, float r) {
  float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
  return std::fmax(0.0f, std::fmin(1.0f, (r - d) / 0.01f));
}

}  // namespace

// Three separate but equal materials, so that each garment can be altered without touching the
// others. They start white and as dull as the figure's plain material.
ClothesMaterials NewClothesMaterials() {
  auto make = [] {
    auto m = Material::Colored(Color::White());
    m->SetFloat("_Glossiness", 0.15f);
    return m;
  };
  return {make(), make(), make()};
}

// Creates the objects for all three levels and returns them with their triangle counts. With null
// clothes, one material draws everything and the garments' colours come from the look through the
// vertices; otherwise garments are split off into the caller's three materials.
HumanoidLods DressHumanoid(anim::Skeleton& skeleton, const HumanoidLook& look,
                           const ClothesMaterials* clothes) {
  auto material = Material::Colored(Color::White());
  material->SetFloat("_Glossiness", 0.15f);
  // With clothes materials, the parts are told apart by marker colours no look uses.
  HumanoidLook parts = look;
  const Color shirtMark{1, 0, 1, 0.25f}, trousersMark{0, 1, 1, 0.25f}, shoesMark{1, 1, 0, 0.25f};
  // Only the copy is marked; the caller's look keeps its colours. Skin, hair and accent stay as
  // they are and go into the vertices.
  if (clothes) {
    parts.shirt = shirtMark;
    parts.trousers = trousersMark;
    parts.shoes = shoesMark;
  }
  // Matches by whole colour, so a garment piece must carry the shirt, trousers or shoes colour
  // unchanged. A piece built with a shaded or mixed version of it would miss its material and show
  // the marker colour on the figure.
  auto wornBy = [&](const Color& c) -> render::MaterialPtr {
    if (!clothes) return nullptr;
    if (c == shirtMark) return clothes->shirt;
    if (c == trousersMark) return clothes->trousers;
    if (c == shoesMark) return clothes->shoes;
    return nullptr;
  };
  // The index is the level throughout: it picks the function, the name's suffix and the slot in
  // the returned levels, so these lists must keep the same order.
  const PartsFn levels[3] = {&FullParts, &SimpleParts, &FarParts};
  const char* suffix[3] = {"Mesh", "Simple", "Far"};
  HumanoidLods lods;
  for (int level = 0; level < 3; ++level)
    for (int i = 0; i < anim::kBoneCount; ++i) {
      Transform* bone = skeleton.bones[i].get();
      // A skeleton may lack some bones; their pieces are left out.
      if (!bone) continue;
      auto all = levels[level](static_cast<HumanBone>(i), parts, skeleton.proportions);
      if (all.empty()) continue;
      std::string name = std::string(anim::BoneName(static_cast<HumanBone>(i))) + suffix[level];
      World& world = bone->gameObject().world();
      // The plain parts first, then one mesh per kind of clothes the bone wears.
      std::vector<std::pair<render::MaterialPtr, std::vector<Piece>>> groups{{material, {}}};
      for (Piece& p : all) {
        render::MaterialPtr m = wornBy(p.color);
        // White replaces the marker once the material is known, so the marker never reaches the
        // mesh and the material's look is not tinted.
        if (m) p.color = Color::White();
        if (!m) m = material;
        // A linear search is enough, with at most four groups: plain, shirt, trousers and shoes.
        auto g = std::find_if(groups.begin(), groups.end(), [&](auto& e) { return e.first == m; });
        if (g == groups.end()) g = groups.insert(groups.end(), {m, {}});
        g->second.push_back(p);
      }
      for (size_t k = 0; k < groups.size(); ++k) {
        // The plain group always exists but can stay empty. With clothes materials and no jacket,
        // the spine has only the shirt's waist piece, so the bone gets just a clothes object.
        if (groups[k].second.empty()) continue;
        MeshPtr mesh = MergePieces(groups[k].second);
        // Counted before the mesh pointer is moved into the renderer two lines on.
        lods.triangles[level] += mesh->triangleCount();
        GameObject& o = world.CreateObject(k == 0 ? name : name + "Clothes", bone);
        o.AddComponent<render::MeshRenderer>(std::move(mesh), groups[k].first);
        // Simple and far objects start switched off; otherwise all three figures would be drawn on
        // top of each other.
        if (level > 0) o.SetActive(false);
        lods.levels[level].emplace_back(o);
      }
    }
  // The parts hang on a dozen and a half bones that swing as the figure moves: merged each frame by
  // material, the figure costs a draw or a few rather than one per bone.
  GameObject& root = skeleton.gameObject();
  // Added only if the root has none, so dressing the same skeleton again does not add a second
  // batch.
  if (!root.GetComponent<render::RigidBatch>()) root.AddComponent<render::RigidBatch>().followsParts = true;
  return lods;
}

render::TexturePtr BlobShadowTexture() {
  static render::TexturePtr t = Paint(
      [](float x, float y) {
        // Distance from the centre, scaled to reach 1 at the middle of each side. The factor 1.4
        // keeps the shadow full up to about 0.29 and fades it to nothing at 1; the corners come
        // out negative and are clamped by Paint.
        float d = std::sqrt((x - 0.5f) * (x - 0.5f) + (y - 0.5f) * (y - 0.5f)) * 2;
        return (1 - d) * 1.4f;
      },
      {0, 0, 0, 0.55f});
  return t;
}

render::TexturePtr FistIconTexture() {
  static render::TexturePtr t = Paint(
      [](float x, float y) {
        float knuckles = 0;
        // Four discs spaced 0.13 apart with radius 0.08 overlap into one bumpy row. Taking the
        // maximum joins shapes without adding up their soft edges.
        for (int k = 0; k < 4; ++k)
          knuckles = std::fmax(knuckles, Disc(x, y, 0.3f + k * 0.13f, 0.68f, 0.08f));
        return std::fmax(knuckles,
                         std::fmax(Rect01(x, y, 0.22f, 0.25f, 0.8f, 0.68f), Disc(x, y, 0.2f, 0.5f, 0.1f)));
      },
      {0.95f, 0.85f, 0.7f, 1});
  return t;
}

render::TexturePtr BulletIconTexture() {
  static render::TexturePtr t = Paint(
      [](float x, float y) {
        // The tip is a disc as wide as the case. The comparison counts as 0 or 1 and keeps only
        // the part above 0.6; that is a little below the rectangle's end at 0.62, so the disc
        // covers the rectangle's faded edge and no seam shows.
        return std::fmax(Rect01(x, y, 0.38f, 0.12f, 0.62f, 0.62f),
                         Disc(x, y, 0.5f, 0.62f, 0.12f) * (y > 0.6f));
      },
      {0.95f, 0.75f, 0.25f, 1});
  return t;
}

render::TexturePtr WeaponIconTexture(int switchId) {
  static std::map<int, render::TexturePtr> cache;
  // Looking up a new id inserts a null pointer, and the reference lets the code below fill that
  // entry in place. A filled entry returns at once, so each id is painted one time.
  auto& t = cache[switchId];
  if (t) return t;
  Color metal{0.85f, 0.88f, 0.92f, 1};
  switch (switchId) {
    case 1:  // pistol
      t = Paint(
          [](float x, float y) {
            return std::fmax(Rect01(x, y, 0.2f, 0.55f, 0.8f, 0.7f), Rect01(x, y, 0.22f, 0.25f, 0.38f, 0.6f));
          },
          metal);
      break;
    case 2:  // rifle
      t = Paint(
          [](float x, float y) {
            return std::fmax(
                std::fmax(Rect01(x, y, 0.05f, 0.52f, 0.95f, 0.62f), Rect01(x, y, 0.05f, 0.4f, 0.25f, 0.6f)),
                Rect01(x, y, 0.45f, 0.3f, 0.55f, 0.55f));
          },
          metal);
      break;
    case 3:  // shotgun
      t = Paint(
          [](float x, float y) {
            return std::fmax(Rect01(x, y, 0.05f, 0.5f, 0.95f, 0.64f),
                             Rect01(x, y, 0.05f, 0.36f, 0.3f, 0.58f));
          },
          metal);
      break;
    // Any id other than 1, 2 or 3 gets the sniper's picture, painted and cached separately for
    // each such id.
    default:  // sniper
      t = Paint(
          [](float x, float y) {
            return std::fmax(
                std::fmax(Rect01(x, y, 0.02f, 0.5f, 0.98f, 0.56f), Rect01(x, y, 0.3f, 0.6f, 0.6f, 0.7f)),
                Rect01(x, y, 0.02f, 0.38f, 0.22f, 0.56f));
          },
          metal);
  }
  return t;
}

}  // namespace velorand::content
