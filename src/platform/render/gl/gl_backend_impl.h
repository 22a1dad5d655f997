// The GL backend's own types, shared by its source files: GPU handles, shader programs with their
// uniform locations, and the backend class. Nothing outside gl/ includes this.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/frame.h"

namespace velorand::render::gl {

// GPU names whose resources died; deleted at the start of the next frame while the context is current.
// It also tallies what the live handles hold, for the frame's statistics.
struct DeletionQueue {
  bool alive = true;
  std::vector<GLuint> buffers, textures, vertexArrays, framebuffers, renderbuffers;
  int meshes = 0, textureCount = 0;
  long bytes = 0;
  long meshesMade = 0;
};

struct GlMesh : GpuHandle {
  std::shared_ptr<DeletionQueue> queue;
  GLuint vao = 0, vbo = 0, ibo = 0;
  long bytes = 0;  // vertices and indices as last uploaded
  size_t vertexBytes = 0, indexBytes = 0;
  explicit GlMesh(std::shared_ptr<DeletionQueue> q) : queue(std::move(q)) {
    ++queue->meshes;
    ++queue->meshesMade;
  }
  void SetBytes(long b) {
    queue->bytes += b - bytes;
    bytes = b;
  }
  ~GlMesh() override {
    --queue->meshes;
    queue->bytes -= bytes;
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
  float anisotropy = 1;       // the filter's setting as last applied
  bool blendsLevels = false;  // trilinear rather than the nearest mip level
  long bytes = 0;             // pixels (and a target's depth) as last uploaded, mip levels included
  explicit GlTexture(std::shared_ptr<DeletionQueue> q) : queue(std::move(q)) { ++queue->textureCount; }
  void SetBytes(long b) {
    queue->bytes += b - bytes;
    bytes = b;
  }
  ~GlTexture() override {
    --queue->textureCount;
    queue->bytes -= bytes;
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

inline GLint Loc(GLuint program, const char* name) {
  return glGetUniformLocation(program, name);
}

inline void SetColor(GLint loc, Color c) {
  glUniform4f(loc, c.r, c.g, c.b, c.a);
}

inline void SetMatrix(GLint loc, const Matrix4x4& m) {
  glUniformMatrix4fv(loc, 1, GL_FALSE, m.m);
}

struct SurfaceProgram {
  GLuint id = 0;
  GLint model, normalMatrix, viewProj, shadowMatrix, wind, time;
  GLint baseColor, diffuseColor, reflectionStrength, emission, gloss, cutoff;
  GLint eye, sunDir, sunColor, ambientSky, ambientGround, lightCount, lightPos, lightDir, lightColor,
      lightInner;
  GLint fog, fogColor, shadowTexel;
  uint64_t passSerial = 0;     // the pass whose uniforms it holds
  uint64_t lightsKey = ~0ull;  // which of the frame's lights it holds in this pass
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

// A rectangle of a shadow map's texels, from (x0, y0) up to but not including (x1, y1).
struct TexelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class GlBackend : public RenderBackend {
 public:
  GlBackend();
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
  // Buffers for a scene of width x height pixels, at least the screen's size.
  void EnsureSceneTarget(int screenWidth, int screenHeight, int width, int height, int samples);
  void EnsureShadowMap(int size, bool soft);
  void ApplyMipFilter(GlTexture& h);  // to the bound texture

  void DrawShadows(const Frame& frame);
  void DrawCasters(const std::vector<DrawItem>& casters);
  void DrawPass(const Frame& frame, const CameraPass& pass, bool offscreen);
  void SetPassUniforms(const Frame& frame, const CameraPass& pass);
  void BindMaterial(const Material& m);
  void DrawItemMesh(const DrawItem& d);
  void DrawSky(const Frame& frame, const CameraPass& pass);
  void DrawParticles(const Frame& frame, const CameraPass& pass);
  void DrawOverlay(const Frame& frame);
  void DrawUpscaledScene(const Frame& frame);
  void ApplyBlend(BlendMode blend, bool doubleSided);

  uint64_t id_;
  std::shared_ptr<DeletionQueue> queue_;
  bool gles_ = false;
  std::map<uint32_t, SurfaceProgram> surfaces_;  // by feature set, compiled on first use
  SurfaceProgram* sp_ = nullptr;
  uint64_t passSerial_ = 0;
  uint32_t passFeatures_ = 0;  // what the current pass adds to lit surfaces
  ParticleProgram particle_;
  // The sky's colours, stars and disc; and the same with a cube map behind them, which only a scene
  // with a skybox pays for (a software GPU reads a texture even where a branch skips it).
  SkyProgram sky_, skybox_;
  DepthProgram depth_;
  OverlayProgram overlay_;
  GLuint upscale_ = 0;  // stretches a scene drawn smaller than the screen over it
  GLint upscaleExtent_ = -1, upscaleClamp_ = -1;
  GLuint emptyVao_ = 0;
  MeshPtr dome_, stars_, disc_;
  GLuint white_ = 0, whiteCube_ = 0, dummyShadow_ = 0;
  GLuint particleVao_ = 0, particleVbo_ = 0, quadIbo_ = 0;
  size_t quadIndexCapacity_ = 0;  // quads the pattern index buffer covers
  GLuint overlayVao_ = 0, overlayVbo_ = 0, overlayIbo_ = 0;
  // The map the surfaces read; and the static casters' layer, copied into it where the moving casters
  // were before they are drawn again, and redrawn only when its key changes.
  GLuint shadowFbo_ = 0, shadowTex_ = 0;
  GLuint staticShadowFbo_ = 0, staticShadowTex_ = 0;
  uint64_t staticShadowKey_ = 0;
  // Where the map differs from the static layer: the moving casters' texels when they were last
  // drawn, or the whole map after the layer changed.
  std::vector<TexelRect> movingShadowRects_;
  GLuint shadowSampled_ = 0;  // the texture the surfaces read this frame
  int shadowSize_ = 0;
  bool shadowSoft_ = false;
  // The offscreen scene: its buffers are made at the screen's size, and a scene drawn smaller takes
  // their lower left corner, so that the render scale moving does not make them again.
  GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;
  GLuint sceneColorMs_ = 0;  // the colour buffer when the scene is multisampled
  GLuint resolveFbo_ = 0;    // ES: the multisampled scene resolves into sceneColor_ through it
  int sceneWidth_ = 0, sceneHeight_ = 0, sceneSamples_ = 0;  // the buffers' size
  int sceneDrawWidth_ = 0, sceneDrawHeight_ = 0;             // the corner this frame's scene takes
  int sceneTargetsMade_ = 0;
  GLint maxSamples_ = 0;
  GLfloat maxAnisotropy_ = 1;
  bool blendLevels_ = true;  // this frame's wish: mip levels blended (trilinear)
  float anisotropy_ = 1;     // this frame's wish, within what the driver offers  // 1: the driver filters no
                             // more than bilinear-trilinear
  int frameWidth_ = 0, frameHeight_ = 0;
  const Material* boundMaterial_ = nullptr;
  bool shadowsThisFrame_ = false;
  // A software GPU (llvmpipe) starts drawing only when it is handed a batch of work at a flush: a
  // pass is handed over in parts, so that its threads draw while the rest is still being submitted.
  bool softwareGpu_ = false;
  // This frame's counts for its statistics.
  int programSwitches_ = 0, flushes_ = 0;
  long samplesWritten_ = 0;
  GLuint samplesQuery_ = 0;  // made while the frame asks for the count (not on GLES, which lacks it)
};

}  // namespace velorand::render::gl
