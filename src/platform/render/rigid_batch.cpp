#include "platform/render/rigid_batch.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh_renderer.h"

namespace velorand::render {

namespace {

// Two changes of a part this close together mark it as one that keeps changing.
constexpr uint64_t kSettleFrames = 60;

uint64_t SignatureOf(const MeshRenderer& r) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  mix(r.visible);
  mix(r.castShadows);
  mix(r.gameObject().layer);
  mix(static_cast<uint64_t>(r.cullDistance * 1000));
  mix(reinterpret_cast<uintptr_t>(r.mesh.get()));
  mix(r.mesh ? r.mesh->version() : 0);
  for (const MaterialPtr& m : r.materials) {
    mix(reinterpret_cast<uintptr_t>(m.get()));
    mix(m ? m->version() : 0);
  }
  return h;
}

}  // namespace

RigidBatch::RigidBatch() = default;
RigidBatch::~RigidBatch() = default;

void RigidBatch::OnEnable() {
  Graphics& graphics = world().System<Graphics>();
  graphics.Register(*this);
  // Parts enabled before the batch are taken over now; later ones join as they are enabled.
  for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>())
    if (r->isActiveAndEnabled() && r->slot_ >= 0 && !r->batch_) Adopt(*r);
}

void RigidBatch::OnDisable() {
  for (Member& m : members_)
    m.renderer->batch_ = nullptr;
  members_.clear();
  outputs_.clear();
  dirty_ = true;
  built_ = false;
  if (auto* g = world().FindSystem<Graphics>()) g->Unregister(*this);
}

int RigidBatch::batchedRenderers() const {
  return static_cast<int>(std::count_if(members_.begin(), members_.end(),
                                        [](const Member& m) { return !m.renderer->batchLoose_; }));
}

// A part that changes again soon after its last change (moves, blinks, animates) is drawn on its own
// from then on. What the parts do before the batch is first made (a car being dressed) does not count.
void RigidBatch::NoteChange(MeshRenderer& r) {
  if (!built_) return;
  if (r.batchChangeFrame_ != 0 && frame_ < r.batchChangeFrame_ + kSettleFrames) r.batchLoose_ = true;
  r.batchChangeFrame_ = frame_;
}

void RigidBatch::Adopt(MeshRenderer& r) {
  r.batch_ = this;
  members_.push_back({&r, 0, true});
  if (r.batchLoose_) return;
  NoteChange(r);
  dirty_ = true;
}

void RigidBatch::Release(MeshRenderer& r) {
  r.batch_ = nullptr;
  members_.erase(
      std::remove_if(members_.begin(), members_.end(), [&](const Member& m) { return m.renderer == &r; }),
      members_.end());
  if (r.batchLoose_) return;
  NoteChange(r);
  dirty_ = true;
}

void RigidBatch::Refresh(uint64_t frame) {
  frame_ = frame;
  const Transform* root = &transform();
  bool changed = dirty_;
  for (size_t i = 0; i < members_.size();) {
    Member& m = members_[i];
    MeshRenderer& r = *m.renderer;
    // A part moved out from under the batch leaves it.
    bool moved = false;
    const Transform* t = &r.transform();
    for (; t && t != root; t = t->parent())
      if (t->changeStamp() > builtClock_) moved = true;
    if (!t) {
      Release(r);
      changed = true;
      continue;
    }
    ++i;
    if (r.batchLoose_ || !built_ || m.fresh) continue;
    if (moved || SignatureOf(r) != m.signature) {
      NoteChange(r);
      changed = true;
    }
  }
  if (changed) Rebuild();
}

void RigidBatch::Rebuild() {
  dirty_ = false;
  built_ = true;
  builtClock_ = Transform::changeClock();
  outputs_.clear();
  // One merged mesh per kind of material (alike but for the main colour, which goes into the
  // vertices), layer, shadow casting and draw distance, in the batch's space.
  struct Group {
    const Material* look;
    int layer;
    bool castShadows;
    float cullDistance;
    std::shared_ptr<Mesh> mesh;
  };
  std::vector<Group> groups;
  const Matrix4x4 toRoot = transform().worldToLocalMatrix();
  for (Member& m : members_) {
    MeshRenderer& r = *m.renderer;
    m.signature = SignatureOf(r);
    m.fresh = false;
    if (r.batchLoose_ || !r.visible || !r.mesh || r.mesh->indices.empty()) continue;
    const Matrix4x4 place = toRoot * r.transform().localToWorldMatrix();
    for (int s = 0; s < r.mesh->subMeshCount(); ++s) {
      const Material* material = r.MaterialFor(s);
      if (!material) continue;
      const int layer = r.gameObject().layer;
      auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
        return g.layer == layer && g.castShadows == r.castShadows && g.cullDistance == r.cullDistance &&
               g.look->SameBesidesColor(*material);
      });
      if (group == groups.end()) {
        groups.push_back({material, layer, r.castShadows, r.cullDistance, std::make_shared<Mesh>()});
        group = groups.end() - 1;
        group->mesh->name = "Batched Mesh";
      }
      group->mesh->Append(*r.mesh, place, material->color(), s);
    }
  }
  for (Group& g : groups) {
    g.mesh->Finish();
    MaterialPtr look = g.look->Clone();
    look->SetColor(Color::White());
    auto holder = std::make_unique<MeshRenderer>(std::move(g.mesh), std::move(look));
    holder->castShadows = g.castShadows;
    holder->cullDistance = g.cullDistance;
    outputs_.push_back({std::move(holder), g.layer});
  }
}

}  // namespace velorand::render
