#include "platform/render/graphics.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/engine/game_object.h"
#include "platform/render/contact_shadow.h"
#include "platform/render/light_reach.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/occluder.h"
#include "platform/render/particle_system.h"
#include "platform/render/rigid_batch.h"

namespace velorand::render {

namespace {

struct Plane {
  float a, b, c, d;
};

// The six planes of a view-projection's frustum, each with the inside on its positive side.
void FrustumPlanes(const Matrix4x4& m, Plane out[6]) {
  auto row = [&](int r) { return Vector4{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
  Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto make = [](Vector4 p, Vector4 q, float s) {
    return Plane{p.x + s * q.x, p.y + s * q.y, p.z + s * q.z, p.w + s * q.w};
  };
  out[0] = make(r3, r0, 1);
  out[1] = make(r3, r0, -1);
  out[2] = make(r3, r1, 1);
  out[3] = make(r3, r1, -1);
  out[4] = make(r3, r2, 1);
  out[5] = make(r3, r2, -1);
}

bool InFrustum(const Plane planes[6], const Bounds& b) {
  for (int i = 0; i < 6; ++i) {
    const Plane& p = planes[i];
    float dist = p.a * b.center.x + p.b * b.center.y + p.c * b.center.z + p.d;
    float reach = std::fabs(p.a) * b.extents.x + std::fabs(p.b) * b.extents.y + std::fabs(p.c) * b.extents.z;
    if (dist < -reach) return false;
  }
  return true;
}

bool IsTransparent(const Material& m) {
  BlendMode b = m.shader().blend;
  return b == BlendMode::kAlpha || b == BlendMode::kAdditive;
}

// What an opaque draw's shader variant depends on that the renderer knows: the shader and which
// of its textures the material sets. Draws with equal keys mostly share a program.
uint32_t VariantKey(const Material& m) {
  const uint32_t shader = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&m.shader()) >> 3);
  uint32_t bits = 0;
  if (m.GetTexture(Material::kMainTex)) bits |= 1;
  if (m.GetTexture(Material::kDiffuseMap)) bits |= 2;
  if (m.GetCubeMap(Material::kReflectionMap) && m.GetFloat(Material::kReflectionStrength) > 0) bits |= 4;
  return shader * 8 + bits;
}

// Depth bands that double in depth from 8 m: within one, the order of draws costs the depth test
// little, and sorting them by program and material spares the switches.
uint32_t DepthBand(float farSide) {
  if (farSide < 8) return 0;
  return 1 + static_cast<uint32_t>(std::log2(farSide / 8));
}

// Moving things smaller than this (half-diagonal, metres) are tested against the occluders: cars and
// people, not the ground they stand on.
constexpr float kOccludeeReach = 10;

// A round soft patch, dark in the middle and clear at the rim, for the contact shadows.
TexturePtr BlobTexture() {
  constexpr int kSize = 32;
  auto t = std::make_shared<Texture>(kSize, kSize);
  t->name = "ContactShadow";
  t->wrap = WrapMode::kClamp;
  t->filter = FilterMode::kBilinear;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      float u = (x + 0.5f) / kSize * 2 - 1, v = (y + 0.5f) / kSize * 2 - 1;
      float r = std::sqrt(u * u + v * v);
      float a = std::clamp((1 - r) / 0.5f, 0.0f, 1.0f);
      t->SetPixel(x, y, {0, 0, 0, a * a * (3 - 2 * a)});
    }
  t->Apply();
  return t;
}

// The frame rate adaptive resolution holds, and the band above it where the resolution climbs back.
constexpr double kTargetFrameSeconds = 1.0 / 30;
constexpr double kRoomyFrameSeconds = kTargetFrameSeconds * 0.8;
constexpr double kAdaptEvery = 0.25;  // seconds between two steps
constexpr float kAdaptStep = 0.05f;

// A lamp whose light is below this share of the sun's is not worth a draw's lamp loop.
constexpr float kDimmestLampShareOfSun = 0.2f;

}  // namespace

Environment Environment::Day() {
  return {};
}

Environment Environment::Night() {
  Environment e;
  e.skyZenith = {0.010f, 0.016f, 0.055f, 1};
  e.skyHorizon = {0.055f, 0.075f, 0.150f, 1};
  e.skyGround = {0.025f, 0.025f, 0.035f, 1};
  e.stars = 1;
  e.ambientSky = {0.10f, 0.12f, 0.20f, 1};
  e.ambientGround = {0.035f, 0.035f, 0.045f, 1};
  e.fogColor = {0.050f, 0.065f, 0.120f, 1};
  e.fogStart = 60;
  e.fogEnd = 420;
  e.sunColor = {0.55f, 0.64f, 0.90f, 1};
  e.sunIntensity = 0.22f;
  e.sunEuler = {40, 150, 0};
  e.night = true;
  return e;
}

int Screen::width() {
  return Graphics::Current().screenWidth();
}
int Screen::height() {
  return Graphics::Current().screenHeight();
}

// ---------------------------------------------------------------------------------------- Graphics

Graphics::Graphics(World& world) : world_(world), backend_(MakeNullBackend()) {}

Graphics::~Graphics() = default;

Graphics& Graphics::Current() {
  return World::Current().System<Graphics>();
}

void Graphics::SetBackend(std::unique_ptr<RenderBackend> backend) {
  backend_ = backend ? std::move(backend) : MakeNullBackend();
}

void Graphics::ReleaseBackend() {
  backend_ = MakeNullBackend();
}

void Graphics::SetScreenSize(int width, int height) {
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
}

void Graphics::SetQualityLevel(int level) {
  qualityLevel_ = std::clamp(level, 0, kQualityLevelCount - 1);
}

void Graphics::SetAntiAliasing(int samples) {
  antiAliasing_ = samples <= 1 ? 0 : samples <= 2 ? 2 : samples <= 4 ? 4 : 8;
}

void Graphics::SetVSyncCount(int count) {
  vSyncCount_ = std::clamp(count, 0, 1);
}

void Graphics::SetRenderScale(float scale) {
  renderScale_ = std::clamp(scale, 0.25f, 1.0f);
}

void Graphics::ApplyEnvironment(const Environment& environment) {
  environment_ = environment;
  // A scene builder applies its look before its objects are enabled: the sun then takes it when it
  // registers.
  Light* sun = nullptr;
  for (Light* l : lights_)
    if (l->type == LightType::kDirectional && (!sun || (l->shadows && !sun->shadows))) sun = l;
  if (sun) ApplySun(*sun);
  sunPending_ = !sun || !sun->shadows;
}

void Graphics::ApplySun(Light& sun) {
  sun.color = environment_.sunColor;
  sun.intensity = environment_.sunIntensity;
  sun.transform().SetEulerAngles(environment_.sunEuler);
}

void Graphics::AddOverlay(OverlayPainter* painter) {
  if (std::find(overlays_.begin(), overlays_.end(), painter) == overlays_.end()) overlays_.push_back(painter);
}

void Graphics::RemoveOverlay(OverlayPainter* painter) {
  overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), painter), overlays_.end());
}

template <class T>
void Graphics::Add(std::vector<T*>& list, T& item, int& slot) {
  if (slot >= 0) return;
  slot = static_cast<int>(list.size());
  list.push_back(&item);
}

template <class T>
void Graphics::Remove(std::vector<T*>& list, T& item, int& slot) {
  if (slot < 0 || slot >= static_cast<int>(list.size()) || list[slot] != &item) return;
  list[slot] = list.back();
  list[slot]->slot_ = slot;
  list.pop_back();
  slot = -1;
}

void Graphics::Register(MeshRenderer& r) {
  Add(renderers_, r, r.slot_);
  if (batchAt_.empty() || r.batch_) return;
  // A renderer under an enabled batch is drawn through it. Cars enable and disable their look parts
  // by the hundred as they are placed: the ancestors are looked up, not asked for their components.
  for (const Transform* t = &r.transform(); t; t = t->parent())
    if (auto it = batchAt_.find(t); it != batchAt_.end()) {
      it->second->Adopt(r);
      return;
    }
}
void Graphics::Unregister(MeshRenderer& r) {
  Remove(renderers_, r, r.slot_);
}
void Graphics::Register(RigidBatch& b) {
  Add(batches_, b, b.slot_);
  batchAt_.emplace(&b.transform(), &b);
}
void Graphics::Unregister(RigidBatch& b) {
  Remove(batches_, b, b.slot_);
  if (auto it = batchAt_.find(&b.transform()); it != batchAt_.end() && it->second == &b) batchAt_.erase(it);
}
void Graphics::Register(Occluder& o) {
  Add(occluders_, o, o.slot_);
}
void Graphics::Unregister(Occluder& o) {
  Remove(occluders_, o, o.slot_);
}
void Graphics::Register(ContactShadow& c) {
  Add(contactShadows_, c, c.slot_);
}
void Graphics::Unregister(ContactShadow& c) {
  Remove(contactShadows_, c, c.slot_);
}
void Graphics::Register(Light& l) {
  Add(lights_, l, l.slot_);
  // The sun is the directional light that casts shadows; a plain one takes the look only until it comes.
  if (sunPending_ && l.type == LightType::kDirectional) {
    ApplySun(l);
    sunPending_ = !l.shadows;
  }
}
void Graphics::Unregister(Light& l) {
  Remove(lights_, l, l.slot_);
}
void Graphics::Register(Projector& p) {
  Add(projectors_, p, p.slot_);
}
void Graphics::Unregister(Projector& p) {
  Remove(projectors_, p, p.slot_);
}
void Graphics::Register(ParticleSystem& p) {
  Add(particleSystems_, p, p.slot_);
}
void Graphics::Unregister(ParticleSystem& p) {
  Remove(particleSystems_, p, p.slot_);
}
void Graphics::Register(Camera& c) {
  // Cameras keep their order of enabling: the first enabled camera is the default main one.
  if (c.slot_ >= 0) return;
  c.slot_ = 0;
  cameras_.push_back(&c);
}
void Graphics::Unregister(Camera& c) {
  if (c.slot_ < 0) return;
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), &c), cameras_.end());
  c.slot_ = -1;
}

void Graphics::BuildLights(Frame& frame, Vector3 eye) {
  Light* sun = nullptr;
  struct Scored {
    float score;
    LightItem item;
  };
  std::vector<Scored> scored;
  for (Light* l : lights_)
    if (l->type == LightType::kDirectional && (!sun || (l->shadows && !sun->shadows))) sun = l;
  // A lamp far dimmer than the sun is lost in its light (a head light by day): it lights nothing, and
  // no draw pays a lamp loop for it.
  const Color sunLight = sun ? sun->color * sun->intensity : Color::Black();
  const float dimmest = kDimmestLampShareOfSun * std::max({sunLight.r, sunLight.g, sunLight.b});
  auto bright = [dimmest](Color c) { return std::max({c.r, c.g, c.b}) > std::max(dimmest, 0.0f); };
  const bool night = environment_.night;
  for (Light* l : lights_) {
    if (l->type == LightType::kDirectional) continue;
    if (l->nightOnly && !night) continue;
    if (l->intensity <= 0 || !bright(l->color * l->intensity)) continue;
    LightItem item;
    item.type = l->type;
    item.position = l->transform().position();
    item.direction = l->transform().forward();
    item.color = l->color * l->intensity;
    item.range = std::max(0.01f, l->range);
    float half = std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f * kDeg2Rad;
    item.cosOuter = std::cos(half);
    item.cosInner = std::cos(half * 0.7f);
    scored.push_back({Vector3::Distance(eye, item.position) - item.range, item});
  }
  for (Projector* p : projectors_) {
    if (!p->material) continue;
    LightItem item;
    item.type = LightType::kSpot;
    item.projected = true;
    item.position = p->transform().position();
    item.direction = p->transform().forward();
    Color c = p->material->color();
    float strength = p->material->GetFloat(Material::kIntenceVal) * p->intensityScale;
    // A black or dark projector (an underglow left unset) would only take a lamp's place.
    item.color = Color{c.r, c.g, c.b, 1} * strength;
    if (strength <= 0 || !bright(item.color)) continue;
    item.range = std::max(0.01f, p->farClipPlane);
    float half = std::clamp(p->fieldOfView, 1.0f, 179.0f) * 0.5f * kDeg2Rad;
    item.cosOuter = std::cos(half);
    // A soft rim: the beam fades over the outer part of its cone.
    item.cosInner = std::cos(half * 0.55f);
    scored.push_back({Vector3::Distance(eye, item.position) - item.range, item});
  }
  // The lamps whose reach comes nearest the camera; each draw then takes the few of these that reach
  // it. Beyond the draw distance a lamp lights nothing anyone sees.
  std::stable_sort(scored.begin(), scored.end(),
                   [](const Scored& a, const Scored& b) { return a.score < b.score; });
  size_t keep = std::min(scored.size(), static_cast<size_t>(kMaxFrameLights));
  for (size_t i = 0; i < keep; ++i)
    frame.lights.push_back(scored[i].item);
  frame.lightsPerDraw = std::clamp(quality().maxLights, 0, kMaxLightsPerDraw);
  frame.hasSun = sun != nullptr;
  if (sun) {
    frame.sun.type = LightType::kDirectional;
    frame.sun.direction = sun->transform().forward();
    frame.sun.color = sun->color * sun->intensity;
  }
}

void Graphics::BuildPass(Camera& camera, Frame& frame, CameraPass& pass) {
  pass.viewport = camera.pixelRect();
  pass.targetRef = camera.targetTexture;
  pass.target = camera.targetTexture.get();
  pass.view = camera.worldToCameraMatrix();
  pass.projection = camera.projectionMatrix();
  pass.viewProjection = pass.projection * pass.view;
  Transform& t = camera.transform();
  pass.eye = t.position();
  pass.right = t.right();
  pass.up = t.up();
  pass.clear = camera.clearFlags;
  pass.background = camera.backgroundColor;
  Plane planes[6];
  FrustumPlanes(pass.viewProjection, planes);
  const Vector3 forward = t.forward();
  // The quality's shorter reach is for views into the distance; a top-down map looks straight down
  // over its far plane's depth and would lose the markers on the ground.
  const float far = camera.farClipPlane * (camera.orthographic ? 1.0f : quality().drawDistanceFactor);
  // The occluders this view can have behind its objects: in view and within its reach.
  nearOccluders_.clear();
  if (!camera.orthographic)
    for (const Occluder* o : occluders_) {
      Bounds box = o->worldBox();
      if (Vector3::Distance(pass.eye, box.center) - box.extents.Magnitude() < far && InFrustum(planes, box))
        nearOccluders_.push_back(box);
    }
  auto hidden = [&](const Bounds& b) {
    for (const Bounds& o : nearOccluders_)
      if (SegmentHitsBox(pass.eye, b.center, o) && HiddenBehind(pass.eye, b, o)) return true;
    return false;
  };

  for (const Placed& placed : placed_) {
    const MeshRenderer& r = *placed.renderer;
    if (!(camera.cullingMask & (1 << (placed.layer & 31)))) continue;
    float limit = r.cullDistance > 0 ? std::min(far, r.cullDistance) : far;
    float distance = Vector3::Distance(pass.eye, placed.bounds.center) - placed.bounds.extents.Magnitude();
    if (distance > limit || !InFrustum(planes, placed.bounds)) {
      ++culled_;
      continue;
    }
    if (!r.isStatic && !nearOccluders_.empty() &&
        placed.bounds.extents.SqrMagnitude() < kOccludeeReach * kOccludeeReach && hidden(placed.bounds)) {
      ++occluded_;
      continue;
    }
    ++drawn_;
    // Opaque things sort by their far side: small near objects come before the ground and the
    // buildings they stand in front of, whose centres may be nearer than theirs.
    float farSide = distance + 2 * placed.bounds.extents.Magnitude();
    float depth = Vector3::Dot(placed.bounds.center - pass.eye, forward);
    // The lamps that reach it, chosen once for all its sub-meshes.
    uint8_t lights[kMaxLightsPerDraw];
    int lightCount = -1;
    for (int s = 0; s < r.mesh->subMeshCount(); ++s) {
      const Material* m = r.MaterialFor(s);
      if (!m) continue;
      bool transparent = IsTransparent(*m);
      DrawItem item{r.mesh.get(), s, m, placed.model, transparent ? depth : farSide};
      if (m->shader().lit && !frame.lights.empty()) {
        if (lightCount < 0)
          lightCount = ChooseLights(frame.lights, placed.bounds, pass.eye, frame.lightsPerDraw, lights);
        item.lightCount = static_cast<uint8_t>(lightCount);
        std::copy(lights, lights + lightCount, item.lights.begin());
      }
      if (!transparent) {
        item.band = DepthBand(farSide);
        item.variant = VariantKey(*m);
      }
      (transparent ? pass.transparent : pass.opaque).push_back(item);
    }
  }
  // Front to back by bands: on a software GPU the pixels a depth test spares cost far more than
  // program and material changes, but inside a band the order hardly matters to the depth test, and
  // draws sharing a program and a material go together.
  std::sort(pass.opaque.begin(), pass.opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.band != b.band) return a.band < b.band;
    if (a.variant != b.variant) return a.variant < b.variant;
    if (a.material != b.material) return a.material < b.material;
    return a.viewDepth < b.viewDepth;
  });
  std::sort(pass.transparent.begin(), pass.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material->renderQueue != b.material->renderQueue)
      return a.material->renderQueue < b.material->renderQueue;
    return a.viewDepth > b.viewDepth;
  });

  // Particles: one draw per system, each system's particles back to front unless they glow.
  std::vector<std::pair<float, const Particle*>> order;
  std::vector<std::pair<float, ParticleSystem*>> systems;
  for (ParticleSystem* ps : particleSystems_) {
    if (ps->particles().empty()) continue;
    if (!(camera.cullingMask & (1 << (ps->gameObject().layer & 31)))) continue;
    if (!InFrustum(planes, ps->bounds())) continue;
    systems.push_back({Vector3::Dot(ps->bounds().center - pass.eye, forward), ps});
  }
  std::sort(systems.begin(), systems.end(), [](auto& a, auto& b) { return a.first > b.first; });
  for (auto& [systemDepth, ps] : systems) {
    ps->EnsureMaterial();
    order.clear();
    for (const Particle& p : ps->particles())
      order.push_back({Vector3::Dot(p.position - pass.eye, forward), &p});
    if (!ps->settings.additive)
      std::sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
    ParticleDraw draw{ps->material.get(), static_cast<uint32_t>(frame.particleVertices.size()), 0};
    for (auto& [d, p] : order) {
      if (d < camera.nearClipPlane) continue;
      float size = ps->SizeOf(*p) * 0.5f;
      uint32_t rgba = Canvas2D::Pack(ps->ColorOf(*p));
      float a = p->rotation * kDeg2Rad, c = std::cos(a) * size, s = std::sin(a) * size;
      const Vector2 corners[4] = {{-c + s, -s - c}, {c + s, s - c}, {c - s, s + c}, {-c - s, -s + c}};
      const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int k = 0; k < 4; ++k)
        frame.particleVertices.push_back({p->position, corners[k], uvs[k], rgba});
      ++draw.quadCount;
    }
    if (draw.quadCount) pass.particles.push_back(draw);
  }
}

void Graphics::BuildShadows(CameraPass& pass, Frame& frame) {
  const QualityLevel& q = quality();
  if (q.shadowMapSize <= 0 || !frame.hasSun) return;
  bool sunCasts = false;
  for (Light* l : lights_)
    if (l->type == LightType::kDirectional && l->shadows) sunCasts = true;
  if (!sunCasts) return;
  Vector3 dir = frame.sun.direction.Normalized();
  if (dir.y > -0.05f) return;  // the sun is at or below the horizon: no useful shadows
  // The area that must receive shadows: a square reaching `cover` round a point ahead of the camera.
  // The map's square moves only in whole steps of a quarter of that, so that what never moves can be
  // drawn into it once per step rather than every frame; it is larger by half a step to cover the
  // area from anywhere within one.
  const float cover = q.shadowDistance * 0.5f;
  const float step = cover * 0.25f;
  const float radius = cover + step * 0.5f;
  Vector3 camForward{pass.view.At(2, 0), pass.view.At(2, 1), pass.view.At(2, 2)};
  Vector3 center = pass.eye + camForward * (cover * 0.8f);
  Quaternion rot =
      Quaternion::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vector3::Forward() : Vector3::Up());
  Matrix4x4 toLight = Matrix4x4::View({}, rot);
  Vector3 lc = toLight.MultiplyPoint(center);
  lc.x = std::round(lc.x / step) * step;
  lc.y = std::round(lc.y / step) * step;
  lc.z = std::round(lc.z / step) * step;
  center = rot * lc;
  // Casters up to this far towards the sun still cast into the box: the tallest towers (70 m) under
  // a sun above 45 degrees. Further out they only cost fill.
  const float back = 100;
  Matrix4x4 view = Matrix4x4::View(center - dir * (radius + back), rot);
  Matrix4x4 proj = Matrix4x4::Orthographic(-radius, radius, -radius, radius, 0.5f, 2 * radius + back * 2);
  frame.shadow.mapSize = q.shadowMapSize;
  frame.shadow.soft = q.softShadows;
  frame.shadow.viewProjection = proj * view;
  Plane planes[6];
  FrustumPlanes(frame.shadow.viewProjection, planes);
  // The key of the static layer: the map's size and area, and each static caster's mesh and place,
  // summed so that the casters' order (which changes whenever any renderer comes or goes) does not
  // count.
  auto hash = [](uint64_t h, const void* data, size_t bytes) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i)
      h = (h ^ b[i]) * 1099511628211ull;
    return h;
  };
  constexpr uint64_t kBasis = 1469598103934665603ull;
  uint64_t key = hash(kBasis, &frame.shadow.mapSize, sizeof frame.shadow.mapSize);
  key = hash(key, &frame.shadow.viewProjection, sizeof frame.shadow.viewProjection);
  uint64_t casters = 0;
  for (const Placed& placed : placed_) {
    const MeshRenderer& r = *placed.renderer;
    if (!r.castShadows || !InFrustum(planes, placed.bounds)) continue;
    const bool still = r.isStatic || StandsStill(r, placed.model);
    std::vector<DrawItem>& list = still ? frame.shadow.staticCasters : frame.shadow.casters;
    for (int s = 0; s < r.mesh->subMeshCount(); ++s) {
      const Material* m = r.MaterialFor(s);
      if (!m || IsTransparent(*m)) continue;
      list.push_back({r.mesh.get(), s, m, placed.model, 0});
      if (still) {
        const Mesh* mesh = r.mesh.get();
        const uint64_t version = mesh->version();
        uint64_t h = hash(kBasis, &mesh, sizeof mesh);
        h = hash(h, &version, sizeof version);
        h = hash(h, &s, sizeof s);
        casters += hash(h, &placed.model, sizeof placed.model);
      }
    }
  }
  // Forget the casters not seen this frame (gone, or out of the map's area).
  std::erase_if(stances_, [this](const auto& entry) { return entry.second.seen != frameSerial_; });
  frame.shadow.staticKey = hash(key, &casters, sizeof casters) ^ frame.shadow.staticCasters.size();
  for (std::vector<DrawItem>* list : {&pass.opaque, &pass.transparent})
    for (DrawItem& d : *list)
      d.inShadowArea = InFrustum(planes, d.mesh->bounds().Transformed(d.model));
  // Closed solids together, so the face culling switches once.
  auto byMesh = [](const DrawItem& a, const DrawItem& b) {
    if (a.mesh->closed != b.mesh->closed) return a.mesh->closed < b.mesh->closed;
    return a.mesh < b.mesh;
  };
  std::sort(frame.shadow.casters.begin(), frame.shadow.casters.end(), byMesh);
  std::sort(frame.shadow.staticCasters.begin(), frame.shadow.staticCasters.end(), byMesh);
}

bool Graphics::StandsStill(const MeshRenderer& r, const Matrix4x4& model) {
  // Half a second without moving: a caster that stops for a moment (a car at a light) costs one
  // redraw of the static layer as it joins and one as it leaves; one that never stops costs none.
  constexpr uint64_t kStillFrames = 30;
  Stance& s = stances_[&r];
  const Mesh* mesh = r.mesh.get();
  if (s.seen == 0 || s.mesh != mesh || s.meshVersion != mesh->version() ||
      std::memcmp(&s.model, &model, sizeof model) != 0) {
    s.mesh = mesh;
    s.meshVersion = mesh->version();
    s.model = model;
    s.stillSince = frameSerial_;
  }
  s.seen = frameSerial_;
  return frameSerial_ - s.stillSince >= kStillFrames;
}

// Every contact shadow near enough to read, as one mesh of quads drawn before the other see-through
// surfaces (it lies on the ground under them).
void Graphics::BuildContactShadows(CameraPass& pass) {
  constexpr float kReach = 160;  // metres: further off a patch is a pixel or two the fog takes
  if (contactShadows_.empty()) return;
  if (!blobMesh_) {
    blobMesh_ = std::make_shared<Mesh>();
    blobMesh_->name = "ContactShadows";
    blobMaterial_ = Material::Colored(Color::White(), "Unlit/Transparent");
    blobMaterial_->name = "ContactShadow";
    blobMaterial_->SetTexture(Material::kMainTex, BlobTexture());
  }
  Mesh& m = *blobMesh_;
  m.positions.clear();
  m.normals.clear();
  m.colors.clear();
  m.uvs.clear();
  m.indices.clear();
  Plane planes[6];
  FrustumPlanes(pass.viewProjection, planes);
  for (const ContactShadow* c : contactShadows_) {
    const Transform& t = c->transform();
    const Vector3 at = t.position() + Vector3{0, c->lift, 0};
    if (Vector3::Distance(at, pass.eye) > kReach) continue;
    Vector3 forward = t.forward();
    forward.y = 0;
    forward = forward.SqrMagnitude() > 1e-6f ? forward.Normalized() : Vector3::Forward();
    const Vector3 right{forward.z, 0, -forward.x};
    const Vector3 along = forward * (c->length * 0.5f), across = right * (c->width * 0.5f);
    const float reach = std::max(c->length, c->width) * 0.5f;
    if (!InFrustum(planes, {at, {reach, 0.1f, reach}})) continue;
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    const Vector3 corners[4] = {at - along - across, at - along + across, at + along + across,
                                at + along - across};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
      m.positions.push_back(corners[k]);
      m.normals.push_back(Vector3::Up());
      m.colors.push_back({1, 1, 1, std::clamp(c->opacity, 0.0f, 1.0f)});
      m.uvs.push_back(uvs[k]);
    }
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    ++blobs_;
  }
  if (!blobs_) return;
  m.Finish();
  DrawItem item{blobMesh_.get(), 0, blobMaterial_.get(), Matrix4x4::Identity(), 0};
  pass.transparent.insert(pass.transparent.begin(), item);
}

void Graphics::BuildFrame(Frame& frame) {
  frame.width = screenWidth_;
  frame.height = screenHeight_;
  frame.renderScale = effectiveRenderScale();
  frame.antiAliasing = antiAliasing_;
  frame.anisotropy = quality().anisotropy;
  frame.countSamples = countSamples_;
  frame.time = static_cast<float>(std::fmod(world_.clock().time, 3600.0));
  frame.environment = environment_;
  frame.passes.clear();
  frame.lights.clear();
  frame.shadow.mapSize = 0;
  frame.shadow.casters.clear();
  frame.shadow.staticCasters.clear();
  frame.shadow.staticKey = 0;
  frame.particleVertices.clear();
  frame.overlayVertices.clear();
  frame.overlayIndices.clear();
  frame.overlay.clear();
  drawn_ = culled_ = occluded_ = blobs_ = 0;

  placed_.clear();
  ++frameSerial_;
  for (RigidBatch* b : batches_) {
    b->Refresh(frameSerial_);
    if (b->outputs_.empty()) continue;
    Matrix4x4 model = b->transform().localToWorldMatrix();
    for (const RigidBatch::Output& o : b->outputs_)
      placed_.push_back({o.holder.get(), model, o.holder->mesh->bounds().Transformed(model), o.layer});
  }
  for (MeshRenderer* r : renderers_) {
    if (!r->visible || !r->mesh || r->materials.empty() || r->mesh->indices.empty()) continue;
    if (r->batch_ && !r->batchLoose_) continue;  // drawn through its batch
    Matrix4x4 model = r->transform().localToWorldMatrix();
    placed_.push_back({r, model, r->mesh->bounds().Transformed(model), r->gameObject().layer});
  }

  std::vector<Camera*> order;
  for (Camera* c : cameras_)
    if (!c->targetTexture || c->drawEvery <= 1 || (frameSerial_ - 1) % c->drawEvery == 0) order.push_back(c);
  std::stable_sort(order.begin(), order.end(), [](Camera* a, Camera* b) {
    bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
    if (at != bt) return at;
    return a->depth < b->depth;
  });
  Camera* main = Camera::main();
  if (main && main->targetTexture) main = nullptr;
  for (Camera* c : order)
    if (!main && !c->targetTexture) main = c;
  BuildLights(frame, main ? main->transform().position() : Vector3{});

  frame.passes.resize(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    CameraPass& pass = frame.passes[i];
    pass.opaque.clear();
    pass.transparent.clear();
    pass.particles.clear();
    BuildPass(*order[i], frame, pass);
    pass.castsShadows = order[i] == main;
    if (pass.castsShadows) {
      BuildShadows(pass, frame);
      if (frame.shadow.mapSize > 0) BuildContactShadows(pass);
    }
  }

  Canvas2D canvas(frame);
  std::vector<OverlayPainter*> painters = overlays_;
  std::stable_sort(painters.begin(), painters.end(),
                   [](OverlayPainter* a, OverlayPainter* b) { return a->overlayOrder < b->overlayOrder; });
  for (OverlayPainter* p : painters)
    p->PaintOverlay(canvas);
  placed_.clear();
}

void Graphics::SetAdaptiveResolution(bool on) {
  adaptive_ = on;
  if (!on) adaptiveScale_ = 1;
}

void Graphics::AdaptResolution(double seconds) {
  const float floor = quality().minRenderScale;
  if (floor >= 1 || !adaptive_) {
    adaptiveScale_ = 1;
    return;
  }
  // A frame held up by loading or a pause says nothing about drawing.
  if (seconds <= 0 || seconds > 0.25) return;
  smoothedFrame_ = smoothedFrame_ > 0 ? smoothedFrame_ * 0.9 + seconds * 0.1 : seconds;
  sinceAdapted_ += seconds;
  if (sinceAdapted_ < kAdaptEvery) return;
  if (smoothedFrame_ > kTargetFrameSeconds * 1.02 && adaptiveScale_ > floor) {
    adaptiveScale_ = std::max(floor, adaptiveScale_ - kAdaptStep);
    sinceAdapted_ = 0;
  } else if (smoothedFrame_ < kRoomyFrameSeconds && adaptiveScale_ < 1) {
    adaptiveScale_ = std::min(1.0f, adaptiveScale_ + kAdaptStep);
    sinceAdapted_ = 0;
  }
}

void Graphics::Render(World&) {
  // Only a real renderer's frames take time worth adapting to.
  const auto now = std::chrono::steady_clock::now();
  if (backend_->name() != "null" && lastRender_.time_since_epoch().count() != 0)
    AdaptResolution(std::chrono::duration<double>(now - lastRender_).count());
  lastRender_ = now;
  BuildFrame(frame_);
  stats_ = {};
  backend_->Draw(frame_, stats_);
  stats_.renderersDrawn = drawn_;
  stats_.renderersCulled = culled_;
  stats_.occluded = occluded_;
  stats_.contactShadows = blobs_;
  stats_.particles = static_cast<int>(frame_.particleVertices.size() / 4);
}

bool Graphics::CaptureFrame(Image& out) {
  BuildFrame(frame_);
  FrameStats scratch;
  backend_->Draw(frame_, scratch);
  return backend_->ReadPixels(out);
}

bool Graphics::SaveScreenshot(const std::string& path, std::string& error) {
  Image image;
  if (!CaptureFrame(image)) {
    error = "screenshots need a window (the " + std::string(backend_->name()) + " renderer draws nothing)";
    return false;
  }
  return image.SavePng(path, error);
}

void Graphics::Shutdown(World&) {
  ReleaseBackend();
}

}  // namespace velorand::render
