// One frame as the backends draw it: the culled, sorted draw lists of every camera, the lights, the
// sun's shadow setup, the particles and the 2D overlay (the UI). Graphics builds it; a backend only
// draws it. Pointers in it are valid for the duration of one Draw call.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/quality.h"
#include "platform/render/rect.h"

namespace velorand::render {

// A frame keeps the lamps nearest the main camera, and each draw loops over the few of them that
// reach it.
inline constexpr int kMaxFrameLights = 48;
inline constexpr int kMaxLightsPerDraw = 8;

struct DrawItem {
  const Mesh* mesh = nullptr;
  int subMesh = 0;
  const Material* material = nullptr;
  Matrix4x4 model;
  float viewDepth = 0;  // distance along the camera's forward, for sorting
  // Whether any of it lies where the sun's shadow map reaches; what lies outside is sunlit, and is
  // drawn without looking the map up.
  bool inShadowArea = true;
  // The frame's lamps that reach it (indices into Frame::lights), nearest first, for lit materials;
  // none where no lamp reaches.
  uint8_t lightCount = 0;
  std::array<uint8_t, kMaxLightsPerDraw> lights{};
  // Opaque draws: the depth band they fall in, then what their shader variant and material share,
  // so that draws of one band go through one program and one material after another.
  uint32_t band = 0;
  uint32_t variant = 0;
};

struct LightItem {
  LightType type = LightType::kPoint;
  Vector3 position, direction;  // direction the light travels
  Color color;                  // premultiplied by intensity
  float range = 10;
  float cosOuter = 0, cosInner = 0;  // spot cone edges
  // A projected beam (a head light, a street lamp's cone) throws its light onto whatever faces it,
  // the ground at a grazing angle included, as a slide projector does; a plain lamp lights a face by
  // how squarely it is turned towards it.
  bool projected = false;
};

struct ParticleVertex {
  Vector3 center;
  Vector2 offset;  // the corner's offset from the centre in camera right/up units (metres)
  Vector2 uv;
  uint32_t rgba;  // packed colour, red in the lowest byte
};

struct ParticleDraw {
  const Material* material = nullptr;
  uint32_t firstVertex = 0;
  uint32_t quadCount = 0;
};

struct CameraPass {
  Matrix4x4 view, projection, viewProjection;
  Vector3 eye;
  Vector3 right, up;                // the camera's axes in the world, for camera-facing particles
  Rect viewport;                    // pixels of the target
  const Texture* target = nullptr;  // null: the screen
  TexturePtr targetRef;
  CameraClear clear = CameraClear::kSkybox;
  Color background;
  bool castsShadows = false;          // the sun's shadow map is fitted to this camera
  std::vector<DrawItem> opaque;       // front to back, grouped by material
  std::vector<DrawItem> transparent;  // back to front
  std::vector<ParticleDraw> particles;
};

struct ShadowSetup {
  int mapSize = 0;  // 0: no shadows this frame
  bool soft = false;
  Matrix4x4 viewProjection;
  std::vector<DrawItem> casters;        // drawn every frame
  std::vector<DrawItem> staticCasters;  // drawn only when `staticKey` changes, and kept
  uint64_t staticKey = 0;               // the map's area and every static caster's mesh and place
};

struct OverlayVertex {
  Vector2 position;  // screen pixels, lower left origin
  Vector2 uv;
  uint32_t rgba;
};

struct OverlayBatch {
  std::shared_ptr<const Texture> texture;  // null: plain colour
  Rect clip;                               // screen pixels; empty: no clipping
  uint32_t firstIndex = 0, indexCount = 0;
};

struct Frame {
  int width = 0, height = 0;  // screen pixels
  float renderScale = 1;      // the 3D scene is drawn at this share of the screen's resolution
  int antiAliasing = 0;       // samples per pixel of the 3D scene (0 or 1: none)
  int anisotropy = 1;         // most samples a texture filter may take along a slope
  bool countSamples = false;  // count the pixels the main view's surfaces write
  float time = 0;             // seconds, for animated shaders
  Environment environment;
  bool hasSun = false;
  LightItem sun;
  std::vector<LightItem> lights;  // spot and point lights near the main camera, nearest first
  int lightsPerDraw = 0;          // most lamps one draw is lit by
  ShadowSetup shadow;
  std::vector<CameraPass> passes;  // in drawing order
  std::vector<ParticleVertex> particleVertices;
  std::vector<OverlayVertex> overlayVertices;
  std::vector<uint32_t> overlayIndices;
  std::vector<OverlayBatch> overlay;
};

struct FrameStats {
  int drawCalls = 0;
  long triangles = 0;
  int renderersDrawn = 0;
  int renderersCulled = 0;
  int particles = 0;
  int passes = 0;
  int lampLitDraws = 0;  // draws whose surface loops over lamps (the sun's light is not one)
  // What the backend holds on the GPU for meshes and textures once the frame is drawn (0 headless):
  // steady while nothing new comes into view, whatever is placed and taken back.
  int gpuMeshes = 0;
  long gpuMeshesMade = 0;  // since the backend started: meshes given GPU buffers for the first time
  int gpuTextures = 0;
  long gpuBytes = 0;
  int shaderPrograms = 0;    // surface variants compiled so far
  int sceneTargetsMade = 0;  // times the offscreen scene's buffers were made (for a new screen size)
  int occluded = 0;          // renderers in view but hidden behind an occluder, not drawn
  int contactShadows = 0;    // blobs drawn under the crowd (one draw for all of them)
  // What a GPU backend did on the CPU's side: surface programs bound, and batches handed over early.
  int programSwitches = 0;
  int flushes = 0;
  long samplesWritten = 0;  // pixels the main view's surfaces wrote, when counting was asked for
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual std::string_view name() const = 0;
  // Draws the frame into the current drawing surface and counts what it did.
  virtual void Draw(const Frame& frame, FrameStats& stats) = 0;
  // The drawing surface as last drawn; false when there is none (the null backend).
  virtual bool ReadPixels(Image& out) { return false; }
};

// Draws nothing and counts the draw calls a GPU backend would make, for headless runs and tests.
std::unique_ptr<RenderBackend> MakeNullBackend();
// The draw calls a frame costs, as every backend counts them.
void CountFrame(const Frame& frame, FrameStats& stats);

// Builds the 2D overlay of a frame: quads in screen pixels, batched by texture and clip rectangle.
class Canvas2D {
 public:
  explicit Canvas2D(Frame& frame) : frame_(frame) {}
  int width() const { return frame_.width; }
  int height() const { return frame_.height; }

  void PushClip(Rect r);
  void PopClip();
  const Rect& clip() const { return clip_; }

  // A rectangle with a texture region (uv, lower left origin) and one colour or four corner colours
  // (lower left, lower right, upper right, upper left).
  void Quad(const Rect& r, const Rect& uv, Color c, const std::shared_ptr<const Texture>& tex);
  void Quad(const Rect& r, const Rect& uv, const Color corners[4], const std::shared_ptr<const Texture>& tex);
  // Any triangles: `positions`/`uvs`/`colors` per vertex, three indices per triangle.
  void Triangles(const Vector2* positions, const Vector2* uvs, const Color* colors, int vertexCount,
                 const uint32_t* indices, int indexCount, const std::shared_ptr<const Texture>& tex);

  static uint32_t Pack(Color c);

 private:
  OverlayBatch& BatchFor(const std::shared_ptr<const Texture>& tex);
  Frame& frame_;
  Rect clip_;
  std::vector<Rect> clipStack_;
};

}  // namespace velorand::render
