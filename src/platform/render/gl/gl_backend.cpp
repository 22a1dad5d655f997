// The OpenGL backend. One frame: the sun's shadow map, then every camera pass (opaque surfaces, the
// sky behind them, transparent surfaces, particles), the upscale when the render scale is below 1,
// then the 2D overlay. Meshes and textures are uploaded on first use and again when their version
// changes; their GPU names go back through a deletion queue when the resource dies.
#include "platform/render/gl/gl_backend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>

#include "platform/core/log.h"
#include "platform/render/gl/gl_shaders.h"
#include "platform/render/mesh_library.h"

namespace velorand::render {

namespace {

std::atomic<uint64_t> gNextBackendId{1};

// GPU names whose resources died; deleted at the start of the next frame while the context is current.
struct DeletionQueue {
  bool alive = true;
  std::vector<GLuint> buffers, textures, vertexArrays, framebuffers, renderbuffers;
};

struct GlMesh : GpuHandle {
  std::shared_ptr<DeletionQueue> queue;
  GLuint vao = 0, vbo = 0, ibo = 0;
  ~GlMesh() override {
    if (!queue->alive) return;
    queue->vertexArrays.push_back(vao);
    queue->buffers.push_back(vbo);
    queue->buffers.push_back(ibo);
  }
};

struct GlTexture : GpuHandle {
  std::shared_ptr<DeletionQueue> queue;
  GLuint texture = 0;
  GLuint framebuffer = 0, depth = 0;  // render targets
  int width = 0, height = 0;
  ~GlTexture() override {
    if (!queue->alive) return;
    queue->textures.push_back(texture);
    if (framebuffer) queue->framebuffers.push_back(framebuffer);
    if (depth) queue->renderbuffers.push_back(depth);
  }
};

struct MeshVertex {
  float position[3];
  float normal[3];
  uint8_t color[4];
  float uv[2];
};

GLint Loc(GLuint program, const char* name) {
  return glGetUniformLocation(program, name);
}

void SetColor(GLint loc, Color c) {
  glUniform4f(loc, c.r, c.g, c.b, c.a);
}

void SetMatrix(GLint loc, const Matrix4x4& m) {
  glUniformMatrix4fv(loc, 1, GL_FALSE, m.m);
}

struct SurfaceProgram {
  GLuint id = 0;
  GLint model, normalMatrix, viewProj, shadowMatrix, wind, time;
  GLint baseColor, diffuseColor, reflectionStrength, emission, gloss, cutoff;
  GLint eye, sunDir, sunColor, ambientSky, ambientGround, lightCount, lightPos, lightDir, lightColor,
      lightInner;
  GLint fog, fogColor, shadowTexel;
  uint64_t passSerial = 0;  // the pass whose uniforms it holds
  uint64_t lightsKey = 0;   // which of the frame's lights it holds (and for which pass)
};

// What a surface shader variant has compiled in.
enum SurfaceFeature : uint32_t {
  kLit = 1 << 0,
  kMainTex = 1 << 1,
  kDiffuseMap = 1 << 2,
  kReflection = 1 << 3,
  kCutout = 1 << 4,
  kShadows = 1 << 5,
  kSoftShadows = 1 << 6,
  kLocalLights = 1 << 7,
  kFog = 1 << 8,
  kWind = 1 << 9,
  kLightCountShift = 10,  // bits 10..13: how many nearby lamps the variant loops over (0..8)
};

struct ParticleProgram {
  GLuint id = 0;
  GLint viewProj, right, up, eye, tint, additive, fog, fogColor, light;
};

struct SkyProgram {
  GLuint id = 0;
  GLint viewProj, model, mode, zenith, horizon, ground, tint;
};

struct DepthProgram {
  GLuint id = 0;
  GLint model, viewProj;
};

struct OverlayProgram {
  GLuint id = 0;
  GLint screen;
};

class GlBackend : public RenderBackend {
 public:
  GlBackend() : id_(gNextBackendId++), queue_(std::make_shared<DeletionQueue>()) {}
  ~GlBackend() override;

  bool Init(std::string& error);
  std::string_view name() const override { return "OpenGL"; }
  void Draw(const Frame& frame, FrameStats& stats) override;
  bool ReadPixels(Image& out) override;

 private:
  GLuint Compile(const char* vs, const char* fs, const char* label, std::string& error,
                 const char* defines = "");
  SurfaceProgram* SurfaceFor(uint32_t features);
  void DrawSurface(const Frame& frame, const CameraPass& pass, const DrawItem& d);
  void FlushDeletions();
  GlMesh* Upload(const Mesh& mesh);
  GlTexture* Upload(const Texture& texture);
  GLuint Upload(const CubeMap& cube);
  void EnsureTarget(GlTexture& t, int width, int height);
  void EnsureSceneTarget(int width, int height);
  void EnsureShadowMap(int size);

  void DrawShadows(const Frame& frame);
  void DrawPass(const Frame& frame, const CameraPass& pass, bool scaled);
  void SetPassUniforms(const Frame& frame, const CameraPass& pass);
  void BindMaterial(const Material& m);
  void DrawItemMesh(const DrawItem& d);
  void DrawSky(const Frame& frame, const CameraPass& pass);
  void DrawParticles(const Frame& frame, const CameraPass& pass);
  void DrawOverlay(const Frame& frame);
  void ApplyBlend(BlendMode blend, bool doubleSided);

  uint64_t id_;
  std::shared_ptr<DeletionQueue> queue_;
  bool gles_ = false;
  std::map<uint32_t, SurfaceProgram> surfaces_;  // by feature set, compiled on first use
  SurfaceProgram* sp_ = nullptr;
  uint64_t passSerial_ = 0;
  uint32_t passFeatures_ = 0;  // what the current pass adds to lit surfaces
  ParticleProgram particle_;
  SkyProgram sky_;
  DepthProgram depth_;
  OverlayProgram overlay_;
  GLuint emptyVao_ = 0;
  MeshPtr dome_, stars_, disc_;
  GLuint white_ = 0, whiteCube_ = 0, dummyShadow_ = 0;
  GLuint particleVao_ = 0, particleVbo_ = 0, quadIbo_ = 0;
  size_t quadIndexCapacity_ = 0;  // quads the pattern index buffer covers
  GLuint overlayVao_ = 0, overlayVbo_ = 0, overlayIbo_ = 0;
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  int shadowSize_ = 0;
  GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  int sceneWidth_ = 0, sceneHeight_ = 0;
  int frameWidth_ = 0, frameHeight_ = 0;
  const Material* boundMaterial_ = nullptr;
  bool shadowsThisFrame_ = false;
};

GlBackend::~GlBackend() {
  // The context is still current: free what the backend owns. Resources that outlive it find the
  // queue closed and leave their names to the context's own teardown.
  FlushDeletions();
  queue_->alive = false;
  GLuint buffers[] = {particleVbo_, quadIbo_, overlayVbo_, overlayIbo_};
  glDeleteBuffers(4, buffers);
  GLuint vaos[] = {emptyVao_, particleVao_, overlayVao_};
  glDeleteVertexArrays(3, vaos);
  GLuint textures[] = {white_, whiteCube_, dummyShadow_, shadowTex_, sceneColor_};
  glDeleteTextures(5, textures);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
  if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
  for (auto& [features, program] : surfaces_)
    glDeleteProgram(program.id);
  for (GLuint p : {particle_.id, sky_.id, depth_.id, overlay_.id})
    if (p) glDeleteProgram(p);
}

GLuint GlBackend::Compile(const char* vs, const char* fs, const char* label, std::string& error,
                          const char* defines) {
  std::string head = gles_ ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
                           : "#version 330 core\n";
  head += defines;
  const char* header = head.c_str();
  auto stage = [&](GLenum type, const char* source) -> GLuint {
    GLuint s = glCreateShader(type);
    const char* parts[] = {header, source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char info[2048] = {};
      glGetShaderInfoLog(s, sizeof info - 1, nullptr, info);
      error = std::string(label) + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") + " shader: " + info;
      glDeleteShader(s);
      return 0;
    }
    return s;
  };
  GLuint v = stage(GL_VERTEX_SHADER, vs);
  if (!v) return 0;
  GLuint f = stage(GL_FRAGMENT_SHADER, fs);
  if (!f) {
    glDeleteShader(v);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, v);
  glAttachShader(p, f);
  glLinkProgram(p);
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    glGetProgramInfoLog(p, sizeof info - 1, nullptr, info);
    error = std::string(label) + " program: " + info;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

bool GlBackend::Init(std::string& error) {
  gles_ = !epoxy_is_desktop_gl();
  // The plainest lit surface, to find out now whether surfaces compile on this driver at all.
  if (!SurfaceFor(kLit)) {
    error = "the surface shader does not compile";
    return false;
  }
  particle_.id = Compile(gl::kParticleVertex, gl::kParticleFragment, "particle", error);
  sky_.id = Compile(gl::kSkyVertex, gl::kSkyFragment, "sky", error);
  depth_.id = Compile(gl::kDepthVertex, gl::kDepthFragment, "depth", error);
  overlay_.id = Compile(gl::kOverlayVertex, gl::kOverlayFragment, "overlay", error);
  if (!particle_.id || !sky_.id || !depth_.id || !overlay_.id) return false;

  GLuint p = particle_.id;
  particle_ = {p,
               Loc(p, "u_viewProj"),
               Loc(p, "u_right"),
               Loc(p, "u_up"),
               Loc(p, "u_eye"),
               Loc(p, "u_tint"),
               Loc(p, "u_additive"),
               Loc(p, "u_fog"),
               Loc(p, "u_fogColor"),
               Loc(p, "u_light")};
  glUseProgram(p);
  glUniform1i(Loc(p, "u_mainTex"), 0);

  GLuint k = sky_.id;
  sky_ = {k,
          Loc(k, "u_viewProj"),
          Loc(k, "u_model"),
          Loc(k, "u_mode"),
          Loc(k, "u_zenith"),
          Loc(k, "u_horizon"),
          Loc(k, "u_ground"),
          Loc(k, "u_tint")};
  glUseProgram(k);
  glUniform1i(Loc(k, "u_cube"), 2);

  depth_ = {depth_.id, Loc(depth_.id, "u_model"), Loc(depth_.id, "u_viewProj")};
  overlay_ = {overlay_.id, Loc(overlay_.id, "u_screen")};
  glUseProgram(overlay_.id);
  glUniform1i(Loc(overlay_.id, "u_tex"), 0);
  glUseProgram(0);

  glGenVertexArrays(1, &emptyVao_);
  dome_ = meshes::Sphere(1, 24, 12);
  disc_ = meshes::Quad(1, 1);
  // A fixed sky of stars: small quads scattered over the upper half, of varied brightness.
  stars_ = std::make_shared<Mesh>();
  uint32_t seed = 12345;
  auto random = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  for (int i = 0; i < 700; ++i) {
    Vector3 d{random() * 2 - 1, random(), random() * 2 - 1};
    if (d.SqrMagnitude() < 0.05f || d.SqrMagnitude() > 1) continue;
    d = d.Normalized();
    Vector3 u = Vector3::Cross(d, std::fabs(d.y) < 0.9f ? Vector3::Up() : Vector3::Right()).Normalized();
    Vector3 v = Vector3::Cross(d, u);
    float size = 0.0016f + 0.0022f * random(), bright = 0.35f + 0.65f * random() * random();
    uint32_t base = static_cast<uint32_t>(stars_->positions.size());
    for (Vector3 corner : {-u - v, u - v, u + v, -u + v}) {
      stars_->positions.push_back(d + corner * size);
      stars_->colors.push_back({bright, bright, bright * 1.05f, 1});
    }
    stars_->indices.insert(stars_->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  stars_->Finish();
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenTextures(1, &whiteCube_);
  glBindTexture(GL_TEXTURE_CUBE_MAP, whiteCube_);
  for (int f = 0; f < 6; ++f)
    glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // A depth texture for the shadow sampler when there are no shadows, so every sampler always has a
  // texture of its own kind bound.
  glGenTextures(1, &dummyShadow_);
  glBindTexture(GL_TEXTURE_2D, dummyShadow_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
  glGenBuffers(1, &quadIbo_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  const GLsizei ps = sizeof(ParticleVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, ps,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, center)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, ps,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, offset)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, ps, reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, ps,
                        reinterpret_cast<void*>(offsetof(ParticleVertex, rgba)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);

  glGenVertexArrays(1, &overlayVao_);
  glGenBuffers(1, &overlayVbo_);
  glGenBuffers(1, &overlayIbo_);
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  const GLsizei os = sizeof(OverlayVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, os,
                        reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, os, reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, os,
                        reinterpret_cast<void*>(offsetof(OverlayVertex, rgba)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIbo_);
  glBindVertexArray(0);
  return true;
}

SurfaceProgram* GlBackend::SurfaceFor(uint32_t features) {
  if (auto it = surfaces_.find(features); it != surfaces_.end()) return it->second.id ? &it->second : nullptr;
  std::string defines;
  const std::pair<uint32_t, const char*> names[] = {{kLit, "LIT"},
                                                    {kMainTex, "MAIN_TEX"},
                                                    {kDiffuseMap, "DIFFUSE_MAP"},
                                                    {kReflection, "REFLECTION"},
                                                    {kCutout, "CUTOUT"},
                                                    {kShadows, "SHADOWS"},
                                                    {kSoftShadows, "SOFT_SHADOWS"},
                                                    {kFog, "FOG"},
                                                    {kWind, "WIND"}};
  for (auto [bit, name] : names)
    if (features & bit) defines += std::string("#define ") + name + "\n";
  if (uint32_t lights = (features >> kLightCountShift) & 15)
    defines += "#define LIGHT_COUNT " + std::to_string(lights) + "\n";
  std::string error;
  SurfaceProgram& p = surfaces_[features];
  GLuint s = Compile(gl::kSurfaceVertex, gl::kSurfaceFragment, "surface", error, defines.c_str());
  if (!s) {
    log::Error("surface shader (" + defines + "): " + error);
    return nullptr;
  }
  p = {s,
       Loc(s, "u_model"),
       Loc(s, "u_normalMatrix"),
       Loc(s, "u_viewProj"),
       Loc(s, "u_shadowMatrix"),
       Loc(s, "u_wind"),
       Loc(s, "u_time"),
       Loc(s, "u_baseColor"),
       Loc(s, "u_diffuseColor"),
       Loc(s, "u_reflectionStrength"),
       Loc(s, "u_emission"),
       Loc(s, "u_gloss"),
       Loc(s, "u_cutoff"),
       Loc(s, "u_eye"),
       Loc(s, "u_sunDir"),
       Loc(s, "u_sunColor"),
       Loc(s, "u_ambientSky"),
       Loc(s, "u_ambientGround"),
       Loc(s, "u_lightCount"),
       Loc(s, "u_lightPos"),
       Loc(s, "u_lightDir"),
       Loc(s, "u_lightColor"),
       Loc(s, "u_lightInner"),
       Loc(s, "u_fog"),
       Loc(s, "u_fogColor"),
       Loc(s, "u_shadowTexel")};
  glUseProgram(s);
  glUniform1i(Loc(s, "u_mainTex"), 0);
  glUniform1i(Loc(s, "u_diffuseMap"), 1);
  glUniform1i(Loc(s, "u_reflectionMap"), 2);
  glUniform1i(Loc(s, "u_shadowMap"), 3);
  sp_ = nullptr;  // the program bound is no longer the current surface's
  return &p;
}

void GlBackend::FlushDeletions() {
  auto& q = *queue_;
  if (!q.buffers.empty()) glDeleteBuffers(static_cast<GLsizei>(q.buffers.size()), q.buffers.data());
  if (!q.textures.empty()) glDeleteTextures(static_cast<GLsizei>(q.textures.size()), q.textures.data());
  if (!q.vertexArrays.empty())
    glDeleteVertexArrays(static_cast<GLsizei>(q.vertexArrays.size()), q.vertexArrays.data());
  if (!q.framebuffers.empty())
    glDeleteFramebuffers(static_cast<GLsizei>(q.framebuffers.size()), q.framebuffers.data());
  if (!q.renderbuffers.empty())
    glDeleteRenderbuffers(static_cast<GLsizei>(q.renderbuffers.size()), q.renderbuffers.data());
  q.buffers.clear();
  q.textures.clear();
  q.vertexArrays.clear();
  q.framebuffers.clear();
  q.renderbuffers.clear();
}

// ------------------------------------------------------------------------------------ uploads

GlMesh* GlBackend::Upload(const Mesh& mesh) {
  GpuSlot& slot = mesh.gpu;
  if (slot.owner != id_ || !slot.handle) {
    auto h = std::make_shared<GlMesh>();
    h->queue = queue_;
    glGenVertexArrays(1, &h->vao);
    glGenBuffers(1, &h->vbo);
    glGenBuffers(1, &h->ibo);
    glBindVertexArray(h->vao);
    glBindBuffer(GL_ARRAY_BUFFER, h->vbo);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, h->ibo);
    slot.handle = h;
    slot.owner = id_;
    slot.uploadedVersion = 0;
  }
  auto* h = static_cast<GlMesh*>(slot.handle.get());
  if (slot.uploadedVersion != mesh.version()) {
    std::vector<MeshVertex> vertices(mesh.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
      MeshVertex& v = vertices[i];
      Vector3 p = mesh.positions[i];
      Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3::Up();
      Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
      Vector2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{};
      v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {}, {uv.x, uv.y}};
      uint32_t packed = Canvas2D::Pack(c);
      std::memcpy(v.color, &packed, 4);
    }
    glBindVertexArray(h->vao);
    glBindBuffer(GL_ARRAY_BUFFER, h->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    slot.uploadedVersion = mesh.version();
  }
  return h;
}

void GlBackend::EnsureTarget(GlTexture& t, int width, int height) {
  if (t.framebuffer && t.width == width && t.height == height) return;
  // May run in the middle of a pass (a material showing a camera's picture): keep its target bound.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  if (!t.framebuffer) {
    glGenFramebuffers(1, &t.framebuffer);
    glGenRenderbuffers(1, &t.depth);
  }
  t.width = width;
  t.height = height;
  glBindTexture(GL_TEXTURE_2D, t.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    log::Error("a render target of " + std::to_string(width) + "x" + std::to_string(height) +
               " is incomplete");
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

GlTexture* GlBackend::Upload(const Texture& texture) {
  GpuSlot& slot = texture.gpu;
  if (slot.owner != id_ || !slot.handle) {
    auto h = std::make_shared<GlTexture>();
    h->queue = queue_;
    glGenTextures(1, &h->texture);
    slot.handle = h;
    slot.owner = id_;
    slot.uploadedVersion = 0;
  }
  auto* h = static_cast<GlTexture*>(slot.handle.get());
  if (texture.isRenderTarget()) {
    EnsureTarget(*h, texture.width(), texture.height());
    return h;
  }
  if (slot.uploadedVersion == texture.version()) return h;
  glBindTexture(GL_TEXTURE_2D, h->texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const bool alpha = texture.format() == TextureFormat::kAlpha8;
  // A texture of the same size that changed in a band of rows (the UI's text atlas) gets only that band.
  if (slot.uploadedVersion != 0 && h->width == texture.width() && h->height == texture.height() &&
      texture.dirtyRowsTo() > texture.dirtyRowsFrom() && texture.filter != FilterMode::kTrilinear) {
    int from = texture.dirtyRowsFrom(), rows = texture.dirtyRowsTo() - from;
    const uint8_t* data =
        texture.pixels().data() + static_cast<size_t>(from) * texture.width() * texture.bytesPerPixel();
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, from, texture.width(), rows, alpha ? GL_RED : GL_RGBA,
                    GL_UNSIGNED_BYTE, data);
    texture.ClearDirtyRows();
    slot.uploadedVersion = texture.version();
    return h;
  }
  texture.ClearDirtyRows();
  h->width = texture.width();
  h->height = texture.height();
  if (alpha) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture.width(), texture.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
    // Coverage reads as white with that opacity, so text and masks take their colour from vertices.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels().data());
  }
  GLint wrap = texture.wrap == WrapMode::kRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  switch (texture.filter) {
    case FilterMode::kPoint:
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      break;
    case FilterMode::kBilinear:
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      break;
    case FilterMode::kTrilinear:
      glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      break;
  }
  slot.uploadedVersion = texture.version();
  return h;
}

GLuint GlBackend::Upload(const CubeMap& cube) {
  GpuSlot& slot = cube.gpu;
  if (slot.owner != id_ || !slot.handle) {
    auto h = std::make_shared<GlTexture>();
    h->queue = queue_;
    glGenTextures(1, &h->texture);
    slot.handle = h;
    slot.owner = id_;
    slot.uploadedVersion = 0;
  }
  auto* h = static_cast<GlTexture*>(slot.handle.get());
  if (slot.uploadedVersion != cube.version()) {
    glBindTexture(GL_TEXTURE_CUBE_MAP, h->texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int f = 0; f < 6; ++f)
      glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA8, cube.size(), cube.size(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, cube.faces()[f].data());
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    slot.uploadedVersion = cube.version();
  }
  return h->texture;
}

void GlBackend::EnsureSceneTarget(int width, int height) {
  if (sceneFbo_ && sceneWidth_ == width && sceneHeight_ == height) return;
  if (!sceneFbo_) {
    glGenFramebuffers(1, &sceneFbo_);
    glGenTextures(1, &sceneColor_);
    glGenRenderbuffers(1, &sceneDepth_);
  }
  sceneWidth_ = width;
  sceneHeight_ = height;
  glBindTexture(GL_TEXTURE_2D, sceneColor_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::EnsureShadowMap(int size) {
  if (shadowFbo_ && shadowSize_ == size) return;
  if (!shadowFbo_) {
    glGenFramebuffers(1, &shadowFbo_);
    glGenTextures(1, &shadowTex_);
  }
  shadowSize_ = size;
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  // Linear filtering of a compared depth texture gives a 2x2 filtered edge for free.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// ------------------------------------------------------------------------------------ drawing

void GlBackend::ApplyBlend(BlendMode blend, bool doubleSided) {
  if (doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
  switch (blend) {
    case BlendMode::kOpaque:
    case BlendMode::kCutout:
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
      break;
    case BlendMode::kAlpha:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
      break;
    case BlendMode::kAdditive:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
}

void GlBackend::BindMaterial(const Material& m) {
  if (boundMaterial_ == &m) return;
  boundMaterial_ = &m;
  const ShaderInfo& shader = m.shader();
  ApplyBlend(shader.blend, shader.doubleSided);
  SetColor(sp_->baseColor, m.GetColor(Material::kBaseColor));
  SetColor(sp_->diffuseColor, m.GetColor(Material::kDiffuseColor));
  Color e = m.GetColor(Material::kEmissionColor);
  glUniform3f(sp_->emission, e.r, e.g, e.b);
  glUniform1f(sp_->gloss, m.GetFloat(Material::kGlossiness));
  glUniform1f(sp_->cutoff, m.GetFloat(Material::kCutoff));
  Vector4 wind = m.GetVector(Material::kWindDirection);
  glUniform3f(sp_->wind, wind.x, wind.y, wind.z);
  if (TexturePtr main = m.GetTexture(Material::kMainTex)) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Upload(*main)->texture);
  }
  if (TexturePtr diffuse = m.GetTexture(Material::kDiffuseMap)) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, Upload(*diffuse)->texture);
  }
  if (CubeMapPtr cube = m.GetCubeMap(Material::kReflectionMap)) {
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_CUBE_MAP, Upload(*cube));
  }
  glUniform1f(sp_->reflectionStrength, m.GetFloat(Material::kReflectionStrength));
  glActiveTexture(GL_TEXTURE0);
}

// The variant a material needs in the current pass, bound with this pass's uniforms.
void GlBackend::DrawSurface(const Frame& frame, const CameraPass& pass, const DrawItem& d) {
  const Material& m = *d.material;
  const ShaderInfo& shader = m.shader();
  // Only the lamps whose reach touches this object light it: most objects pay for none.
  int nearby[gl::kMaxLights];
  int lightCount = 0;
  uint64_t lightsKey = 0;
  if (shader.lit && (passFeatures_ & kLocalLights)) {
    Bounds b = d.mesh->bounds().Transformed(d.model);
    for (size_t i = 0; i < frame.lights.size() && lightCount < gl::kMaxLights; ++i) {
      const LightItem& l = frame.lights[i];
      Vector3 closest = Vector3::Max(b.min(), Vector3::Min(l.position, b.max()));
      if ((closest - l.position).SqrMagnitude() < l.range * l.range) {
        nearby[lightCount++] = static_cast<int>(i);
        lightsKey = lightsKey * 31 + i + 1;
      }
    }
  }
  lightsKey = lightsKey * 1000003 + passSerial_;
  uint32_t f = 0;
  if (shader.lit)
    f |= kLit | (passFeatures_ & ~kLocalLights) | (static_cast<uint32_t>(lightCount) << kLightCountShift);
  f |= passFeatures_ & kFog;
  if (m.GetTexture(Material::kMainTex)) f |= kMainTex;
  if (m.GetTexture(Material::kDiffuseMap)) f |= kDiffuseMap;
  if (m.GetCubeMap(Material::kReflectionMap) && m.GetFloat(Material::kReflectionStrength) > 0)
    f |= kReflection;
  if (shader.blend == BlendMode::kCutout) f |= kCutout;
  Vector4 wind = m.GetVector(Material::kWindDirection);
  if (wind.x != 0 || wind.y != 0 || wind.z != 0) f |= kWind;
  SurfaceProgram* p = SurfaceFor(f);
  if (!p) p = SurfaceFor(kLit);
  if (!p) return;
  if (p != sp_) {
    sp_ = p;
    glUseProgram(p->id);
    boundMaterial_ = nullptr;
    if (p->passSerial != passSerial_) SetPassUniforms(frame, pass);
  }
  if (lightCount > 0 && sp_->lightsKey != lightsKey) {
    sp_->lightsKey = lightsKey;
    float pos[gl::kMaxLights * 4], dir[gl::kMaxLights * 4], col[gl::kMaxLights * 4], inner[gl::kMaxLights];
    for (int k = 0; k < lightCount; ++k) {
      const LightItem& l = frame.lights[nearby[k]];
      Vector3 ld = l.direction.Normalized();
      const float p4[4] = {l.position.x, l.position.y, l.position.z, l.range};
      const float d4[4] = {ld.x, ld.y, ld.z, l.type == LightType::kSpot ? 1.0f : 0.0f};
      const float c4[4] = {l.color.r, l.color.g, l.color.b, l.cosOuter};
      std::copy(p4, p4 + 4, pos + k * 4);
      std::copy(d4, d4 + 4, dir + k * 4);
      std::copy(c4, c4 + 4, col + k * 4);
      inner[k] = std::max(l.cosInner, l.cosOuter + 1e-3f);
    }
    glUniform4fv(sp_->lightPos, lightCount, pos);
    glUniform4fv(sp_->lightDir, lightCount, dir);
    glUniform4fv(sp_->lightColor, lightCount, col);
    glUniform1fv(sp_->lightInner, lightCount, inner);
  }
  BindMaterial(m);
  DrawItemMesh(d);
}

void GlBackend::DrawItemMesh(const DrawItem& d) {
  GlMesh* mesh = Upload(*d.mesh);
  SetMatrix(sp_->model, d.model);
  Matrix4x4 n = d.model.Inverse().Transposed();
  const float normal[9] = {n.m[0], n.m[1], n.m[2], n.m[4], n.m[5], n.m[6], n.m[8], n.m[9], n.m[10]};
  glUniformMatrix3fv(sp_->normalMatrix, 1, GL_FALSE, normal);
  SubMesh sub = d.mesh->subMesh(d.subMesh);
  glBindVertexArray(mesh->vao);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<uintptr_t>(sub.indexStart) * sizeof(uint32_t)));
}

void GlBackend::DrawShadows(const Frame& frame) {
  shadowsThisFrame_ = frame.shadow.mapSize > 0;
  if (!shadowsThisFrame_) return;
  EnsureShadowMap(frame.shadow.mapSize);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glUseProgram(depth_.id);
  SetMatrix(depth_.viewProj, frame.shadow.viewProjection);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  glDisable(GL_BLEND);
  // Both faces cast: thin single-sided walls and ground tiles must still throw a shadow.
  glDisable(GL_CULL_FACE);
  for (const DrawItem& d : frame.shadow.casters) {
    GlMesh* mesh = Upload(*d.mesh);
    SetMatrix(depth_.model, d.model);
    SubMesh sub = d.mesh->subMesh(d.subMesh);
    glBindVertexArray(mesh->vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(sub.indexStart) * sizeof(uint32_t)));
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlBackend::SetPassUniforms(const Frame& frame, const CameraPass& pass) {
  const Environment& env = frame.environment;
  sp_->passSerial = passSerial_;
  SetMatrix(sp_->viewProj, pass.viewProjection);
  glUniform3f(sp_->eye, pass.eye.x, pass.eye.y, pass.eye.z);
  glUniform1f(sp_->time, frame.time);
  Vector3 sunDir = frame.hasSun ? frame.sun.direction.Normalized() : Vector3::Down();
  Color sun = frame.hasSun ? frame.sun.color : Color::Black();
  glUniform3f(sp_->sunDir, sunDir.x, sunDir.y, sunDir.z);
  glUniform3f(sp_->sunColor, sun.r, sun.g, sun.b);
  glUniform3f(sp_->ambientSky, env.ambientSky.r, env.ambientSky.g, env.ambientSky.b);
  glUniform3f(sp_->ambientGround, env.ambientGround.r, env.ambientGround.g, env.ambientGround.b);
  glUniform2f(sp_->fog, env.fogStart, env.fogEnd);
  glUniform3f(sp_->fogColor, env.fogColor.r, env.fogColor.g, env.fogColor.b);
  glUniform1f(sp_->shadowTexel, shadowSize_ > 0 ? 1.0f / shadowSize_ : 0.0f);
  SetMatrix(sp_->shadowMatrix, frame.shadow.viewProjection);
}

void GlBackend::DrawSky(const Frame& frame, const CameraPass& pass) {
  const Environment& env = frame.environment;
  glUseProgram(sky_.id);
  // The camera's rotation without its position: the sky stays put around it.
  Matrix4x4 rotation = pass.view;
  rotation.m[12] = rotation.m[13] = rotation.m[14] = 0;
  SetMatrix(sky_.viewProj, pass.projection * rotation);
  SetMatrix(sky_.model, Matrix4x4::Identity());
  glUniform3f(sky_.zenith, env.skyZenith.r, env.skyZenith.g, env.skyZenith.b);
  glUniform3f(sky_.horizon, env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b);
  glUniform3f(sky_.ground, env.skyGround.r, env.skyGround.g, env.skyGround.b);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_CUBE_MAP, env.skybox ? Upload(*env.skybox) : whiteCube_);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glDepthFunc(GL_LEQUAL);
  auto draw = [&](const Mesh& mesh) {
    GlMesh* m = Upload(mesh);
    glBindVertexArray(m->vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT, nullptr);
  };
  glUniform1i(sky_.mode, env.skybox ? 3 : 0);
  draw(*dome_);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  if (env.stars > 0 && !env.skybox) {
    glUniform1i(sky_.mode, 1);
    glUniform3f(sky_.tint, env.stars, env.stars, env.stars);
    draw(*stars_);
  }
  if (frame.hasSun) {
    // The disc in the sun's hue whatever its strength: a pale moon at night.
    Color disc = env.sunColor * (env.stars > 0.5f ? 0.9f : 1.6f);
    Vector3 toSun = -frame.sun.direction.Normalized();
    float size = env.stars > 0.5f ? 0.05f : 0.07f;
    Matrix4x4 place = Matrix4x4::TRS(toSun, Quaternion::LookRotation(toSun), {size, size, size});
    SetMatrix(sky_.model, place);
    glUniform1i(sky_.mode, 2);
    glUniform3f(sky_.tint, disc.r, disc.g, disc.b);
    draw(*disc_);
  }
  glDisable(GL_BLEND);
  glDepthFunc(GL_LESS);
}

void GlBackend::DrawParticles(const Frame& frame, const CameraPass& pass) {
  if (pass.particles.empty()) return;
  const Environment& env = frame.environment;
  glUseProgram(particle_.id);
  SetMatrix(particle_.viewProj, pass.viewProjection);
  glUniform3f(particle_.right, pass.right.x, pass.right.y, pass.right.z);
  glUniform3f(particle_.up, pass.up.x, pass.up.y, pass.up.z);
  glUniform3f(particle_.eye, pass.eye.x, pass.eye.y, pass.eye.z);
  glUniform3f(particle_.fog, env.fogStart, env.fogEnd, env.fog ? 1.0f : 0.0f);
  glUniform3f(particle_.fogColor, env.fogColor.r, env.fogColor.g, env.fogColor.b);
  Color sun = frame.hasSun ? frame.sun.color : Color::Black();
  auto level = [](float ambient, float direct) { return std::min(1.0f, ambient + direct * 0.6f); };
  glUniform3f(particle_.light, level(env.ambientSky.r, sun.r), level(env.ambientSky.g, sun.g),
              level(env.ambientSky.b, sun.b));
  glBindVertexArray(particleVao_);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  for (const ParticleDraw& p : pass.particles) {
    const Material& m = *p.material;
    bool additive = m.shader().blend == BlendMode::kAdditive;
    if (additive) {
      glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    } else {
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glUniform1i(particle_.additive, additive ? 1 : 0);
    SetColor(particle_.tint, m.GetColor(Material::kTintColor));
    TexturePtr tex = m.GetTexture(Material::kMainTex);
    glBindTexture(GL_TEXTURE_2D, tex ? Upload(*tex)->texture : white_);
    glBindVertexArray(particleVao_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(p.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(p.firstVertex / 4) * 6 * sizeof(uint32_t)));
  }
  glDepthMask(GL_TRUE);
}

void GlBackend::DrawPass(const Frame& frame, const CameraPass& pass, bool scaled) {
  Rect vp = pass.viewport;
  if (pass.target) {
    GlTexture* t = Upload(*pass.target);
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
  } else if (scaled) {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    float s = frame.renderScale;
    vp = {vp.x * s, vp.y * s, vp.width * s, vp.height * s};
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  GLint x = static_cast<GLint>(vp.x), y = static_cast<GLint>(vp.y);
  GLsizei w = std::max(1, static_cast<int>(vp.width + 0.5f)),
          h = std::max(1, static_cast<int>(vp.height + 0.5f));
  glViewport(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  glDepthMask(GL_TRUE);
  switch (pass.clear) {
    case CameraClear::kSkybox:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::kSolidColor:
      glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::kDepthOnly:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClear::kNothing:
      break;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  // What this pass adds to every lit surface, and the textures all of them share.
  ++passSerial_;
  sp_ = nullptr;
  const bool shadows = shadowsThisFrame_ && pass.castsShadows;
  passFeatures_ = 0;
  if (shadows) passFeatures_ |= frame.shadow.soft ? kShadows | kSoftShadows : kShadows;
  if (!frame.lights.empty()) passFeatures_ |= kLocalLights;
  if (frame.environment.fog) passFeatures_ |= kFog;
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowTex_ : dummyShadow_);
  glActiveTexture(GL_TEXTURE0);
  // Opaque surfaces come nearest first (the renderer sorted them), so the depth test spares most
  // hidden pixels.
  for (const DrawItem& d : pass.opaque)
    DrawSurface(frame, pass, d);
  if (pass.clear == CameraClear::kSkybox) {
    DrawSky(frame, pass);
    sp_ = nullptr;
  }
  for (const DrawItem& d : pass.transparent)
    DrawSurface(frame, pass, d);
  DrawParticles(frame, pass);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlBackend::DrawOverlay(const Frame& frame) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, frame.width, frame.height);
  if (frame.overlay.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(overlay_.id);
  glUniform2f(overlay_.screen, static_cast<float>(frame.width), static_cast<float>(frame.height));
  glBindVertexArray(overlayVao_);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(frame.overlayVertices.size() * sizeof(OverlayVertex)),
               frame.overlayVertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(frame.overlayIndices.size() * sizeof(uint32_t)),
               frame.overlayIndices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const OverlayBatch& b : frame.overlay) {
    if (!b.indexCount) continue;
    if (b.clip.width > 0 || b.clip.height > 0) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(b.clip.x), static_cast<GLint>(b.clip.y),
                std::max(0, static_cast<int>(b.clip.width + 0.5f)),
                std::max(0, static_cast<int>(b.clip.height + 0.5f)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, b.texture ? Upload(*b.texture)->texture : white_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

void GlBackend::Draw(const Frame& frame, FrameStats& stats) {
  FlushDeletions();
  frameWidth_ = frame.width;
  frameHeight_ = frame.height;
  CountFrame(frame, stats);

  // Particles of every pass share one upload, indexed through one quad pattern.
  if (!frame.particleVertices.empty()) {
    size_t quads = frame.particleVertices.size() / 4;
    glBindVertexArray(particleVao_);
    if (quads > quadIndexCapacity_) {
      quadIndexCapacity_ = std::max(quads, quadIndexCapacity_ * 2);
      std::vector<uint32_t> pattern(quadIndexCapacity_ * 6);
      for (size_t q = 0; q < quadIndexCapacity_; ++q) {
        uint32_t b = static_cast<uint32_t>(q * 4);
        const uint32_t tri[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(tri, tri + 6, pattern.begin() + static_cast<long>(q * 6));
      }
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(pattern.size() * sizeof(uint32_t)),
                   pattern.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(frame.particleVertices.size() * sizeof(ParticleVertex)),
                 frame.particleVertices.data(), GL_STREAM_DRAW);
  }

  DrawShadows(frame);
  const bool scaled = frame.renderScale < 0.999f;
  if (scaled)
    EnsureSceneTarget(std::max(1, static_cast<int>(frame.width * frame.renderScale)),
                      std::max(1, static_cast<int>(frame.height * frame.renderScale)));
  bool anyScreenPass = false;
  for (const CameraPass& pass : frame.passes) {
    DrawPass(frame, pass, scaled);
    if (!pass.target) anyScreenPass = true;
  }
  if (!anyScreenPass) {
    // Nothing draws to the screen: clear it, so stale pixels never show.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.width, frame.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (scaled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, frame.width, frame.height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
  }
  DrawOverlay(frame);
  glBindVertexArray(0);
}

bool GlBackend::ReadPixels(Image& out) {
  if (frameWidth_ <= 0 || frameHeight_ <= 0) return false;
  out.width = frameWidth_;
  out.height = frameHeight_;
  std::vector<uint8_t> rows(static_cast<size_t>(out.width) * out.height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL reads bottom row first; pictures store the top row first. The screen is opaque.
  out.rgba.resize(rows.size());
  const size_t stride = static_cast<size_t>(out.width) * 4;
  for (int y = 0; y < out.height; ++y)
    std::memcpy(&out.rgba[y * stride], &rows[(out.height - 1 - y) * stride], stride);
  for (size_t i = 3; i < out.rgba.size(); i += 4)
    out.rgba[i] = 255;
  return true;
}

}  // namespace

std::unique_ptr<RenderBackend> MakeGlBackend(std::string& error) {
  auto backend = std::make_unique<GlBackend>();
  if (!backend->Init(error)) return nullptr;
  return backend;
}

}  // namespace velorand::render
