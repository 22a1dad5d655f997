// The city's people and the walking character: their looks from seeds, their detail levels, the walk
// on the humanoid's clips and the weapons at their real sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "content/art/humanoid_meshes.h"
#include "content/art/weapon_meshes.h"
#include "content/prefabs/character_prefab.h"
#include "content/prefabs/humanoid_detail_levels.h"
#include "content/prefabs/traffic_prefabs.h"
#include "game/character/third_person_controller.h"
#include "platform/animation/humanoid.h"
#include "platform/animation/procedural_clips.h"
#include "platform/packages/tps/weapon.h"
#include "platform/packages/traffic/pedestrian.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "support/character_clips.h"
#include "support/world_fixture.h"

namespace velorand::content {
namespace {

using anim::HumanBone;

auto Key(const PedestrianPerson& p) {
  const HumanoidLook& l = p.look;
  return std::make_tuple(p.body.woman, p.body.height, l.build, static_cast<int>(l.hairStyle),
                         static_cast<int>(l.top), static_cast<int>(l.legs), l.shirt.r, l.shirt.g, l.shirt.b,
                         l.trousers.r, l.skin.r, l.hair.r, l.accent.r, l.beard);
}

TEST(PedestrianLookTest, TheSameSeedGivesTheSamePersonAndSeedsGiveACrowd) {
  const uint32_t seeds[] = {1, 2, 3, 7, 12, 86, 1000, 65535, 1u << 29};
  std::set<float> heights, builds;
  std::set<int> hair, tops, legs, skins;
  std::set<std::tuple<float, float, float>> shirts;
  int women = 0;
  for (uint32_t seed : seeds) {
    const PedestrianPerson a = PedestrianFromSeed(seed), b = PedestrianFromSeed(seed);
    EXPECT_EQ(Key(a), Key(b)) << "seed " << seed;
    heights.insert(a.body.height);
    builds.insert(a.look.build);
    hair.insert(static_cast<int>(a.look.hairStyle));
    tops.insert(static_cast<int>(a.look.top));
    legs.insert(static_cast<int>(a.look.legs));
    skins.insert(static_cast<int>(a.look.skin.r * 255));
    shirts.insert({a.look.shirt.r, a.look.shirt.g, a.look.shirt.b});
    women += a.body.woman;
    // A plausible adult, the body the figure is built on matching the look.
    EXPECT_GE(a.body.height, 1.5f);
    EXPECT_LE(a.body.height, 1.95f);
    EXPECT_EQ(a.body.build, a.look.build);
    EXPECT_GE(a.look.build, 0.85f);
    EXPECT_LE(a.look.build, 1.25f);
  }
  const size_t n = std::size(seeds);
  EXPECT_EQ(heights.size(), n);
  EXPECT_EQ(builds.size(), n);
  EXPECT_GE(hair.size(), 3u);
  EXPECT_GE(tops.size(), 2u);
  EXPECT_GE(skins.size(), 3u);
  EXPECT_GE(shirts.size(), 5u);
  EXPECT_GT(women, 0);
  EXPECT_LT(women, static_cast<int>(n));
}

// A body drawn elsewhere keeps its sex, height, skin and hair; the seed still picks the rest.
TEST(PedestrianLookTest, ADrawnBodyKeepsItselfAndTheSeedDressesIt) {
  traffic::PedestrianLook body;
  body.woman = true;
  body.height = 1.61f;
  body.skin = Color::Rgb(120, 80, 60);
  body.hair = Color::Rgb(200, 190, 180);
  std::set<int> hair;
  for (uint32_t seed : {4u, 9u, 23u, 77u, 501u, 9000u}) {
    const PedestrianPerson p = PedestrianFromSeed(seed, body);
    EXPECT_TRUE(p.body.woman);
    EXPECT_EQ(p.body.height, 1.61f);
    EXPECT_EQ(p.look.skin, body.skin);
    EXPECT_EQ(p.look.hair, body.hair);
    EXPECT_EQ(Key(p), Key(PedestrianFromSeed(seed, body)));
    hair.insert(static_cast<int>(p.look.hairStyle));
  }
  EXPECT_GE(hair.size(), 2u);
}

TEST(PedestrianLookTest, ACrowdWearsEveryCutAndStyle) {
  std::set<int> hair, tops, legs;
  bool beard = false;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    const PedestrianPerson p = PedestrianFromSeed(seed);
    hair.insert(static_cast<int>(p.look.hairStyle));
    tops.insert(static_cast<int>(p.look.top));
    legs.insert(static_cast<int>(p.look.legs));
    beard = beard || p.look.beard;
  }
  EXPECT_EQ(hair.size(), static_cast<size_t>(HairStyle::kCount));
  EXPECT_EQ(tops.size(), static_cast<size_t>(TopKind::kCount));
  EXPECT_EQ(legs.size(), static_cast<size_t>(LegKind::kCount));
  EXPECT_TRUE(beard);
}

class HumanoidFigureTest : public testing::WorldTest {
 protected:
  anim::Skeleton& Figure(const anim::HumanoidProportions& p = {}) {
    GameObject& root = world.CreateObject("Figure");
    return anim::BuildHumanoidSkeleton(root, p);
  }
  prefs::PreferenceStore store;
};

TEST_F(HumanoidFigureTest, EveryLookFitsTheLevelsTriangleBudgets) {
  struct Case {
    HairStyle hair;
    TopKind top;
    LegKind legs;
    float build;
    bool beard;
    bool clothes;
  };
  const Case cases[] = {
      {HairStyle::kShort, TopKind::kTee, LegKind::kTrousers, 1, false, true},  // the player
      {HairStyle::kLong, TopKind::kLongSleeve, LegKind::kSkirt, 0.85f, false, false},
      {HairStyle::kBun, TopKind::kCoat, LegKind::kSkirt, 1.25f, false, false},
      {HairStyle::kCap, TopKind::kJacket, LegKind::kShorts, 1.1f, true, false},
      {HairStyle::kScarf, TopKind::kCoat, LegKind::kTrousers, 1, false, false},
      {HairStyle::kShaved, TopKind::kTee, LegKind::kShorts, 1.25f, true, false},
      {HairStyle::kCap, TopKind::kCoat, LegKind::kShorts, 1.0f, true, true},
  };
  for (const Case& c : cases) {
    HumanoidLook look;
    look.hairStyle = c.hair;
    look.top = c.top;
    look.legs = c.legs;
    look.build = c.build;
    look.beard = c.beard;
    ClothesMaterials clothes = NewClothesMaterials();
    const HumanoidLods lods = DressHumanoid(Figure(), look, c.clothes ? &clothes : nullptr);
    SCOPED_TRACE(::testing::Message() << "hair " << static_cast<int>(c.hair) << " top "
                                      << static_cast<int>(c.top) << " legs " << static_cast<int>(c.legs));
    EXPECT_LE(lods.triangles[1], HumanoidLods::kSimpleBudget);
    EXPECT_LE(lods.triangles[2], HumanoidLods::kFarBudget);
    EXPECT_GT(lods.triangles[0], 3 * lods.triangles[1]);
    EXPECT_GT(lods.triangles[1], lods.triangles[2]);
    // The full figure shows, the simpler levels wait hidden; each level's count is what it draws.
    for (int level = 0; level < 3; ++level) {
      size_t drawn = 0;
      ASSERT_FALSE(lods.levels[level].empty());
      for (const Ref<GameObject>& o : lods.levels[level]) {
        EXPECT_EQ(o->activeSelf(), level == 0);
        drawn += o->GetComponent<render::MeshRenderer>()->mesh->triangleCount();
      }
      EXPECT_EQ(drawn, lods.triangles[level]);
    }
  }
}

// Standing at rest, the figure is as tall as the pedestrians' scale takes it to be, its head about an
// eighth of that less a little (a head of 7 to 8 to the body reads as an adult, not a child).
TEST_F(HumanoidFigureTest, TheFigureIsAsTallAsItsScaleSaysWithAnAdultsHead) {
  for (HairStyle hair : {HairStyle::kShort, HairStyle::kScarf, HairStyle::kCap}) {
    HumanoidLook look;
    look.hairStyle = hair;
    anim::Skeleton& skeleton = Figure();
    const HumanoidLods lods = DressHumanoid(skeleton, look);
    float low = 1e9f, high = -1e9f, headLow = 1e9f, headHigh = -1e9f;
    for (const Ref<GameObject>& o : lods.levels[0]) {
      const render::Bounds b = o->GetComponent<render::MeshRenderer>()->worldBounds();
      low = std::min(low, b.min().y);
      high = std::max(high, b.max().y);
      if (o->transform().parent() == skeleton.bone(HumanBone::kHead)) {
        headLow = std::min(headLow, b.min().y);
        headHigh = std::max(headHigh, b.max().y);
      }
    }
    const float height = high - low;
    SCOPED_TRACE(::testing::Message() << "hair " << static_cast<int>(hair) << ": " << height << " tall, head "
                                      << headHigh - headLow);
    EXPECT_NEAR(height, traffic::kFigureHeight, 0.02f);
    EXPECT_NEAR(low, 0, 0.02f);  // soles on the ground
    // The scarf falls over the shoulders; the face within it keeps the head's size.
    if (hair != HairStyle::kScarf) {
      EXPECT_GT(height / (headHigh - headLow), 7.2f);
      EXPECT_LT(height / (headHigh - headLow), 7.8f);
    }
  }
}

// Every bone the character's clips turn carries a drawn part of the full figure, on the player and on
// a pedestrian alike, so no clip moves a bone the eye cannot see follow.
TEST_F(HumanoidFigureTest, EveryBoneTheClipsTurnCarriesItsPart) {
  const std::vector<anim::ClipPtr> all = testing::CharacterClips();
  std::set<int> turned;
  for (const anim::ClipPtr& clip : all)
    for (float share : {0.25f, 0.5f, 0.75f}) {
      anim::Pose pose;
      clip->sample(clip->length * share, pose);
      for (int i = 0; i < anim::kBoneCount; ++i)
        if (std::fabs(pose.rotation[i].w) < 0.9999f) turned.insert(i);
    }
  ASSERT_GE(turned.size(), 14u);

  PlayerCharacter player = BuildPlayerCharacter(world, {}, Quaternion::Identity());
  GameObject& person = world.CreateObject("Person");
  BuildCityPedestrian(person, 5);
  for (GameObject* root : {player.root.get(), &person}) {
    auto* skeleton = root->GetComponent<anim::Skeleton>();
    ASSERT_NE(skeleton, nullptr) << root->name;
    for (int i : turned) {
      Transform* bone = skeleton->bones[i].get();
      ASSERT_NE(bone, nullptr);
      const std::string part = std::string(anim::BoneName(static_cast<HumanBone>(i))) + "Mesh";
      Transform* mesh = bone->Find(part);
      if (!mesh) mesh = bone->Find(part + "Clothes");
      EXPECT_TRUE(mesh && mesh->gameObject().GetComponent<render::MeshRenderer>())
          << root->name << " " << part;
    }
  }
}

TEST(HumanoidDetailLevelsTest, ChoosesByDistanceWithABandRoundEachEdge) {
  // A person 1.7 m tall seen through the city camera's 60° lens: the edges lie at 25 and 55 m, with a
  // band of about 2 m each way at the first.
  World world;
  GameObject& root = world.CreateObject("Person");
  const render::LodGroup& group = AddHumanoidDetailLevels(root, HumanoidLods{}, 1.7f);
  std::vector<float> heights;
  for (const auto& level : group.levels)
    heights.push_back(level.minScreenHeight);
  const struct {
    int current;
    float distance;
    int chosen;
  } cases[] = {
      {0, 10, 0}, {0, 26, 0}, {0, 28, 1}, {1, 24, 1},  {1, 22.5f, 0}, {1, 57, 1},
      {1, 61, 2}, {2, 54, 2}, {2, 50, 1}, {0, 300, 2}, {2, 1, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(render::LodGroup::Choose(heights, c.current, render::LodGroup::HeightAt(1.7f, c.distance),
                                       group.band),
              c.chosen)
        << "from " << c.current << " at " << c.distance << " m";
}

class PedestrianWorldTest : public testing::WorldTest {
 protected:
  PedestrianWorldTest() {
    GameObject& eye = world.CreateObject("Camera");
    eye.tag = "MainCamera";
    camera = &eye.AddComponent<render::Camera>();
    GameObject& root = world.CreateObject("Person");
    BuildCityPedestrian(root, 11);
    person = &root;
    person->GetComponent<traffic::PedestrianAI>()->SetEnabled(false);
    figure = person->GetComponent<traffic::PedestrianFigure>();
    skeleton = person->GetComponent<anim::Skeleton>();
  }
  float Swing(HumanBone b) const {
    return Quaternion::Angle(Quaternion::Identity(), skeleton->bone(b)->localRotation());
  }
  render::Camera* camera = nullptr;
  GameObject* person = nullptr;
  traffic::PedestrianFigure* figure = nullptr;
  anim::Skeleton* skeleton = nullptr;
};

TEST_F(PedestrianWorldTest, APersonIsScaledToTheirHeightAndShowsOneLevelAtATime) {
  const PedestrianPerson p = PedestrianFromSeed(11);
  EXPECT_NEAR(person->transform().localScale().y * traffic::kFigureHeight, p.body.height, 1e-4f);
  auto* levels = person->GetComponent<render::LodGroup>();
  ASSERT_NE(levels, nullptr);
  const std::pair<float, int> seen[] = {{5.0f, 0}, {40.0f, 1}, {80.0f, 2}, {10.0f, 0}};
  for (const auto& [distance, level] : seen) {
    camera->transform().SetPosition({0, 1.6f, -distance});
    Step(1);
    EXPECT_EQ(levels->shown(), level) << distance << " m";
    for (int k = 0; k < 3; ++k)
      for (const Ref<GameObject>& o : levels->levels[k].objects)
        EXPECT_EQ(o->activeSelf(), k == level) << distance << " m, level " << k;
  }
}

TEST_F(PedestrianWorldTest, TheFigureWalksOnTheClipsStandsAtRestAndFreezesWhenStopped) {
  figure->speed = 1.4f;
  float widest = 0;
  for (int i = 0; i < 60; ++i) {
    Step(1);
    widest = std::max(widest, Swing(HumanBone::kLeftUpperLeg));
  }
  EXPECT_GT(widest, 18.0f);  // a stride, not a shuffle
  EXPECT_GT(figure->phase(), 0.0f);
  figure->speed = 0;
  Step(120);
  EXPECT_LT(Swing(HumanBone::kLeftUpperLeg), 3.0f);
  EXPECT_LT(Swing(HumanBone::kRightUpperLeg), 3.0f);
  // A fallen person's figure stops: the bones keep the pose they had.
  figure->speed = 1.4f;
  Step(20);
  figure->SetEnabled(false);
  const Quaternion held = skeleton->bone(HumanBone::kLeftUpperLeg)->localRotation();
  Step(30);
  EXPECT_EQ(skeleton->bone(HumanBone::kLeftUpperLeg)->localRotation(), held);
}

TEST(WeaponMeshTest, EachWeaponIsItsRealLength) {
  const struct {
    WeaponModel model;
    float shortest, longest;  // metres, butt to muzzle
  } cases[] = {
      {WeaponModel::kPistol, 0.16f, 0.23f},
      {WeaponModel::kRifle, 0.85f, 1.0f},
      {WeaponModel::kShotgun, 0.9f, 1.1f},
      {WeaponModel::kSniper, 1.05f, 1.25f},
  };
  for (const auto& c : cases) {
    const WeaponShape& shape = WeaponMesh(c.model);
    const float length = shape.body->bounds().extents.z * 2;
    EXPECT_GE(length, c.shortest) << static_cast<int>(c.model);
    EXPECT_LE(length, c.longest) << static_cast<int>(c.model);
    // The muzzle at the barrel's end, the off hand on the gun.
    EXPECT_NEAR(shape.muzzle.z, shape.body->bounds().max().z, 0.02f);
    EXPECT_GT(shape.leftGrip.z, shape.body->bounds().min().z);
    EXPECT_LT(shape.leftGrip.z, shape.muzzle.z);
  }
}

class CharacterWeaponsTest : public testing::WorldTest {
 protected:
  prefs::PreferenceStore store;
};

// In the character's hands the weapons keep their size (the figure is scaled up, the weapons are not),
// a pistol is held further out than a long gun's grip, and each long gun's butt reaches back to the
// shoulder.
TEST_F(CharacterWeaponsTest, HeldWeaponsKeepTheirSizeAndTheirOwnHolds) {
  PlayerCharacter pc = BuildPlayerCharacter(world, {}, Quaternion::Identity());
  const auto& weapons = pc.controller->Weapons;
  ASSERT_EQ(weapons.size(), 4u);
  std::set<const Transform*> holds;
  const Transform* shoulder = pc.root->GetComponent<anim::Skeleton>()->bone(HumanBone::kRightUpperArm);
  float pistolReach = 0;
  for (size_t i = 0; i < weapons.size(); ++i) {
    tps::Weapon& w = *weapons[i];
    auto* r = w.gameObject().GetComponent<render::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    const float length = r->mesh->bounds().extents.z * 2 * w.transform().lossyScale().z;
    EXPECT_NEAR(length, r->mesh->bounds().extents.z * 2, 1e-3f) << w.WeaponName;
    const Transform* hold = w.transform().parent();
    holds.insert(hold);
    const Vector3 grip = pc.root->transform().InverseTransformPoint(hold->position());
    const Vector3 at = pc.root->transform().InverseTransformPoint(shoulder->position());
    if (i == 0) {
      pistolReach = grip.z - at.z;
    } else {
      EXPECT_LT(grip.z - at.z, pistolReach) << w.WeaponName;
      const float butt = grip.z + r->mesh->bounds().min().z / kCharacterScale;
      EXPECT_NEAR(butt, at.z, 0.06f) << w.WeaponName;
    }
  }
  EXPECT_EQ(holds.size(), weapons.size());
  EXPECT_GT(pistolReach * kCharacterScale, 0.4f);  // out at arm's length
}

}  // namespace
}  // namespace velorand::content
