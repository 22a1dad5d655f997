/*
 * Derives world poses from local values and parent links, and edits the parent/child tree. World
 * setters convert their argument into the parent's space, store it as a local value and call
 * Touch, whose new stamp outdates the kept poses of this transform and its descendants.
 */
#include "platform/engine/transform.h"

#include <algorithm>

#include "platform/core/text.h"
#include "platform/engine/world.h"

namespace velorand {

const LifeToken& Transform::lifeToken() const {
  return owner_.lifeToken();
}

const Transform::ComposedPose& Transform::Composed() const {
  // Stamps are checked upward, so a change need not visit descendants: for a pose composed at
  // counter 7, a parent touched at 8 forces a fresh composition.
  if (worldKnown_ && UnchangedSince(worldAt_)) return world_;
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    const ComposedPose& p = parent_->Composed();
    world_.matrix = p.matrix * local;
    world_.rotation = p.rotation * localRotation_;
  } else {
    world_.matrix = local;
    world_.rotation = localRotation_;
  }
  worldAt_ = changeCounter_;
  worldKnown_ = true;
  return world_;
}

Vector3 Transform::position() const {
  // An object's own rotation and scale do not move its origin, so the parent's matrix is enough.
  return parent_ ? parent_->Composed().matrix.MultiplyPoint(localPosition_) : localPosition_;
}

Quaternion Transform::rotation() const {
  return parent_ ? Composed().rotation : localRotation_;
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

void Transform::SetRotation(Quaternion r) {
  // Solves parent * local = r for the local rotation.
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * r : r).Normalized();
  Touch();
}

void Transform::Translate(Vector3 delta, Space space) {
  SetPosition(position() + (space == Space::kSelf ? rotation() * delta : delta));
}

void Transform::Rotate(Vector3 eulerDeg, Space space) {
  Quaternion q = Quaternion::Euler(eulerDeg);
  if (space == Space::kSelf) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    SetLocalRotation(localRotation_ * q);
  } else {
    SetRotation(q * rotation());
  }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion q = Quaternion::AngleAxis(degrees, axis);
  // Turning 180 degrees about Y around (1,0,0) takes an object from (3,0,0) to (-1,0,0).
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
  Vector3 dir = target - position();
  if (dir.SqrMagnitude() < kEpsilon) return;
  SetRotation(Quaternion::LookRotation(dir, up));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_)
    t = t->parent_;
  return *t;
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (owner_.destroyed()) return;
  if (parent && !owner_.world().AcceptsChildren(*parent, owner_.name)) parent = nullptr;
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
  // The world values must be read before parent_ changes, since they are computed through it.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  parent_ = parent;
  Touch();
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::One();
    // World scale 6 under parent scale 2 gives local 3; a zero parent axis gives 0 instead of a
    // division by zero. No Touch is needed, as SetRotation has just stamped this transform and
    // nothing has composed its pose since.
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                   ps.z != 0 ? worldScale.z / ps.z : 0};
  }
  // Comes last because it can run component callbacks, which must see the finished tree.
  owner_.world().OnReparented(owner_);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::find(s.begin(), s.end(), this));
  // The size is already one smaller here: moving A in A, B, C to index 3 clamps to 2 and gives B,
  // C, A.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  for (const std::string& part : text::Split(path, '/')) {
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      // The first match is final: if two children are named "a" and only the second has a "b",
      // "a/b" finds nothing.
      if (child->owner_.name == part && !child->owner_.destroyQueued()) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<Transform*>(current);
}

}  // namespace velorand
