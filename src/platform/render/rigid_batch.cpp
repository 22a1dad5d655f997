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

// The merged meshes go with the batch's life: a pooled car waiting to be placed again holds none.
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
  if (!built_ || followsParts) return;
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
  // One merged mesh per kind of material (alike but for the main colour, which goes into the
  // vertices), layer, shadow casting and draw distance, in the batch's space. The meshes of the last
  // build are filled again where their kind is still wanted: they keep their arrays' room and their
  // GPU buffers, so a part shown again or a new colour allocates nothing new.
  std::vector<Output> previous = std::move(outputs_);
  outputs_.clear();
  auto sameKind = [](const Output& o, const Material& look, int layer, bool castShadows, float cullDistance) {
    const MeshRenderer& h = *o.holder;
    return o.layer == layer && h.castShadows == castShadows && h.cullDistance == cullDistance &&
           h.material() && h.material()->SameBesidesColor(look);
  };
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
      auto kind = [&](const Output& o) {
        return sameKind(o, *material, layer, r.castShadows, r.cullDistance);
      };
      auto out = std::find_if(outputs_.begin(), outputs_.end(), kind);
      if (out == outputs_.end()) {
        auto kept = std::find_if(previous.begin(), previous.end(),
                                 [&](const Output& o) { return o.holder && kind(o); });
        if (kept != previous.end()) {
          Mesh& mesh = *kept->holder->mesh;
          mesh.positions.clear();
          mesh.normals.clear();
          mesh.colors.clear();
          mesh.uvs.clear();
          mesh.indices.clear();
          mesh.subMeshes.clear();
          outputs_.push_back(std::move(*kept));
        } else {
          auto mesh = std::make_shared<Mesh>();
          mesh->name = "Batched Mesh";
          MaterialPtr look = material->Clone();
          look->SetColor(Color::White());
          auto holder = std::make_unique<MeshRenderer>(std::move(mesh), std::move(look));
          holder->castShadows = r.castShadows;
          holder->cullDistance = r.cullDistance;
          outputs_.push_back({std::move(holder), layer});
        }
        out = outputs_.end() - 1;
      }
      out->holder->mesh->Append(*r.mesh, place, material->color(), s);
    }
  }
  for (Output& o : outputs_) {
    Mesh& mesh = *o.holder->mesh;
    // A mesh that held far more before (a car being dressed shows many parts for a moment) gives the
    // room back rather than keeping it for as long as the batch lives.
    if (mesh.positions.capacity() > 2 * mesh.positions.size() + 64) {
      mesh.positions.shrink_to_fit();
      mesh.normals.shrink_to_fit();
      mesh.colors.shrink_to_fit();
      mesh.uvs.shrink_to_fit();
      mesh.indices.shrink_to_fit();
    }
    mesh.Finish();
  }
}

}  // namespace velorand::render
