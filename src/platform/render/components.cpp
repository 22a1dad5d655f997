// Mesh renderers, cameras, lights and projectors: their registration with the world's renderer and
// the camera's projections.
#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/rigid_batch.h"

namespace velorand::render {

// ------------------------------------------------------------------------------------ MeshRenderer

void MeshRenderer::SetMaterial(MaterialPtr m) {
  // Only the first slot is replaced; the materials of further submeshes stay.
  if (materials.empty()) {
    materials.push_back(std::move(m));
  } else {
    materials[0] = std::move(m);
  }
}

const Material* MeshRenderer::MaterialFor(int subMesh) const {
  if (materials.empty()) return nullptr;
  // Submeshes past the end of the list share its last material: with two materials, submesh 5 gets
  // the one at index 1.
  return materials[std::min<size_t>(subMesh, materials.size() - 1)].get();
}

Bounds MeshRenderer::worldBounds() const {
  // Without a mesh the bounds fall back to the object's position.
  if (!mesh) return {transform().position(), {}};
  return mesh->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::OnEnable() {
  world().System<Graphics>().Register(*this);
}
void MeshRenderer::OnDisable() {
  // Its batch hears of it even while the world is shutting down, so it never keeps a stale part.
  if (batch_) batch_->Release(*this);
  // Graphics is looked up rather than required here, so disabling still works once the world no
  // longer has it.
  if (auto* g = world().FindSystem<Graphics>()) g->Unregister(*this);
}

// ------------------------------------------------------------------------------------------ Light

void Light::OnEnable() {
  world().System<Graphics>().Register(*this);
}
void Light::OnDisable() {
  if (auto* g = world().FindSystem<Graphics>()) g->Unregister(*this);
}

void Projector::OnEnable() {
  world().System<Graphics>().Register(*this);
}
void Projector::OnDisable() {
  if (auto* g = world().FindSystem<Graphics>()) g->Unregister(*this);
}

// ----------------------------------------------------------------------------------------- Camera

void Camera::OnEnable() {
  world().System<Graphics>().Register(*this);
}
void Camera::OnDisable() {
  if (auto* g = world().FindSystem<Graphics>()) g->Unregister(*this);
}

Camera* Camera::main() {
  if (!World::HasCurrent()) return nullptr;
  auto* graphics = World::Current().FindSystem<Graphics>();
  if (!graphics) return nullptr;
  Camera* fallback = nullptr;
  for (Camera* c : graphics->cameras()) {
    // The tag wins wherever the camera stands in the list, even if it draws into a texture; the
    // fallback has to draw to the screen.
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!fallback && !c->targetTexture) fallback = c;
  }
  return fallback;
}

Rect Camera::pixelRect() const {
  float w, h;
  if (targetTexture) {
    w = static_cast<float>(targetTexture->width());
    h = static_cast<float>(targetTexture->height());
  } else {
    Graphics& g = world().System<Graphics>();
    w = static_cast<float>(g.screenWidth());
    h = static_cast<float>(g.screenHeight());
  }
  // The viewport is first trimmed to the target: x 0.5 with width 1 on a target 800 pixels wide
  // gives 400 pixels starting at 400.
  Rect v = viewport.Intersect({0, 0, 1, 1});
  return {v.x * w, v.y * h, v.width * w, v.height * h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  // A target or viewport without height gives 1, which avoids a division by zero.
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::projectionMatrix() const {
  float a = aspect();
  // The width follows from the aspect: size 5 at an aspect of 1.6 shows 16 by 10 metres.
  if (orthographic)
    return Matrix4x4::Orthographic(-orthographicSize * a, orthographicSize * a, -orthographicSize,
                                   orthographicSize, nearClipPlane, farClipPlane);
  return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // Only position and rotation go in, so the object's scale does not affect the view.
  return Matrix4x4::View(transform().position(), transform().rotation());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Matrix4x4 view = worldToCameraMatrix();
  Vector3 v = view.MultiplyPoint(world);
  Vector4 clip = projectionMatrix() * Vector4{v.x, v.y, v.z, 1};
  float w = std::fabs(clip.w) > 1e-8f ? clip.w : 1e-8f;
  Rect r = pixelRect();
  // After the division, -1 to 1 spans the pixel rectangle, so 0 lands in its middle. The z
  // returned is the view depth, not the clip depth, which is what ScreenToWorldPoint takes back.
  return {r.x + (clip.x / w * 0.5f + 0.5f) * r.width, r.y + (clip.y / w * 0.5f + 0.5f) * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Ray ray = ScreenPointToRay({screen.x, screen.y});
  // Along the ray to the plane `screen.z` in front of the camera.
  float along = Vector3::Dot(ray.direction, transform().forward());
  // An orthographic ray starts on the near plane and runs along forward, so depth 10 with a near
  // plane of 0.3 lies 9.7 along it. A perspective ray leans away from forward and has to run
  // further: where `along` is 0.8, depth 8 lies 10 along it.
  float fromNear = orthographic ? screen.z - nearClipPlane : screen.z / std::max(along, 1e-6f);
  // The perspective distance is measured from the camera itself, not from the ray's origin on the
  // near plane.
  return orthographic ? ray.GetPoint(fromNear) : transform().position() + ray.direction * fromNear;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
  Rect r = pixelRect();
  // Pixels become -1 to 1 across the rectangle, so x 400 of 800 gives 0; the floor of one pixel
  // avoids dividing by zero.
  float nx = (screen.x - r.x) / std::max(r.width, 1.0f) * 2 - 1,
        ny = (screen.y - r.y) / std::max(r.height, 1.0f) * 2 - 1;
  // One inverse undoes projection and view together, taking clip space straight to the world.
  Matrix4x4 inv = (projectionMatrix() * worldToCameraMatrix()).Inverse();
  auto unproject = [&](float z) {
    Vector4 p = inv * Vector4{nx, ny, z, 1};
    return Vector3{p.x / p.w, p.y / p.w, p.z / p.w};
  };
  // Depths -1 and 1 are the near and far planes, and joining their two points gives the direction
  // for both kinds of projection without a special case.
  Vector3 nearPoint = unproject(-1), farPoint = unproject(1);
  return {nearPoint, (farPoint - nearPoint).Normalized()};
}

}  // namespace velorand::render
