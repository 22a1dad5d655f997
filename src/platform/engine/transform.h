// Position, rotation and scale of an object relative to its parent, and the parent/child tree.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace velorand {

class GameObject;
class LifeToken;

enum class Space { kSelf, kWorld };

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }
  const LifeToken& lifeToken() const;

  // Local values, relative to the parent.
  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
  }
  void SetLocalRotation(Quaternion r) {
    localRotation_ = r.Normalized();
    Touch();
  }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
  }
  void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

  // World values.
  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  Vector3 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion r);
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  void SetPositionAndRotation(Vector3 p, Quaternion r) {
    SetPosition(p);
    SetRotation(r);
  }

  Vector3 forward() const { return rotation() * Vector3::Forward(); }
  Vector3 right() const { return rotation() * Vector3::Right(); }
  Vector3 up() const { return rotation() * Vector3::Up(); }

  Matrix4x4 localToWorldMatrix() const { return Composed().matrix; }
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

  void Translate(Vector3 delta, Space space = Space::kSelf);
  void Rotate(Vector3 eulerDeg, Space space = Space::kSelf);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 target, Vector3 up = Vector3::Up());

  // The tree. Children keep their order; a new child goes last.
  Transform* parent() const { return parent_; }
  Transform& root();
  // keepWorld: the object stays where it is in the world (its local values change).
  void SetParent(Transform* parent, bool keepWorld = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(index); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform& ancestor) const;
  // A child by name, or a path of names "a/b/c"; inactive children are found too.
  Transform* Find(std::string_view path) const;

  // Change stamps, for code that mirrors world poses (physics): every change of local values or of
  // the parent takes the next value of one counter shared by all transforms. The world pose is the
  // same as at counter value `since` when no transform from here to the root changed after it.
  static uint64_t changeClock() { return changeCounter_; }
  // When this transform's own local values or parent last changed.
  uint64_t changeStamp() const { return changed_; }
  bool UnchangedSince(uint64_t since) const {
    for (const Transform* t = this; t; t = t->parent_)
      if (t->changed_ > since) return false;
    return true;
  }

 private:
  friend class World;
  void Touch() { changed_ = ++changeCounter_; }
  // The world pose, composed once and kept until a transform from here to the root changes: bones,
  // wheels and the parts of cars ask for it many times a frame. Composed by the same arithmetic each
  // time, so a kept pose is bit for bit the one a fresh composition gives.
  struct ComposedPose {
    Matrix4x4 matrix;
    Quaternion rotation;
  };
  const ComposedPose& Composed() const;
  static inline uint64_t changeCounter_ = 0;
  uint64_t changed_ = 0;
  mutable ComposedPose world_;
  mutable uint64_t worldAt_ = 0;  // changeClock() when world_ was composed
  mutable bool worldKnown_ = false;
  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
};

}  // namespace velorand
