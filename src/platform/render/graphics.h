// The renderer of a world: it keeps every camera, renderer, light and particle system that is
// enabled, culls them by distance and view, sorts and batches what remains into a Frame each frame and
// hands it to the backend (OpenGL in a window, the null backend headless). It also holds the
// scene's environment (sky, fog, ambient light), the quality level, the render scale and the screen
// size, and captures frames.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/world.h"
#include "platform/render/frame.h"

namespace velorand::render {

class ContactShadow;
class MeshRenderer;
class Occluder;
class ParticleSystem;
class RigidBatch;

// Something drawn over every camera in screen space (the UI), in increasing `order`.
class OverlayPainter {
 public:
  virtual ~OverlayPainter() = default;
  virtual void PaintOverlay(Canvas2D& canvas) = 0;
  int overlayOrder = 0;
};

class Graphics : public WorldSystem {
 public:
  explicit Graphics(World& world);
  ~Graphics() override;

  // The current world's renderer (made on first use, with the null backend).
  static Graphics& Current();

  void SetBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend& backend() { return *backend_; }
  // Drops the backend (before its GL context goes away); the null one takes over.
  void ReleaseBackend();

  // The screen in pixels: the window's drawable size, or a virtual 1280x720 headless.
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);

  Environment& environment() { return environment_; }
  // Sets the environment and gives the scene's sun its colour, strength and angle.
  void ApplyEnvironment(const Environment& environment);

  int qualityLevel() const { return qualityLevel_; }
  void SetQualityLevel(int level);
  const QualityLevel& quality() const { return QualityLevelInfo(qualityLevel_); }

  // 0.25..1: the 3D scene is drawn at this share of the screen's resolution and scaled up; the
  // overlay stays sharp.
  float renderScale() const { return renderScale_; }
  void SetRenderScale(float scale);
  // The share the 3D scene is drawn at now: the render scale, lowered while frames take longer than
  // a thirtieth of a second, as far as the quality level allows.
  float effectiveRenderScale() const { return renderScale_ * adaptiveScale_; }
  // Takes one frame's wall time into that (the window's frames call it through Render).
  void AdaptResolution(double frameSeconds);
  // Off: the scene stays at the render scale whatever the frame time (benchmarks compare frames at
  // one resolution).
  void SetAdaptiveResolution(bool on);

  // On: the GPU backend counts the pixels the main view's surfaces write (FrameStats::samplesWritten);
  // it waits for the count, so only measurements ask for it.
  void SetCountSamples(bool on) { countSamples_ = on; }

  // Samples per pixel of the 3D scene (0 off, 2, 4, 8); the overlay is never multisampled.
  int antiAliasing() const { return antiAliasing_; }
  void SetAntiAliasing(int samples);
  // 1: the window waits for the display's refresh before showing a frame; 0: it does not.
  int vSyncCount() const { return vSyncCount_; }
  void SetVSyncCount(int count);

  const FrameStats& lastFrameStats() const { return stats_; }
  // Whether the last frame drew the sun's shadow map.
  bool lastFrameShadows() const { return frame_.shadow.mapSize > 0; }

  void AddOverlay(OverlayPainter* painter);
  void RemoveOverlay(OverlayPainter* painter);

  // Draws the world as it is now and reads the picture back; false headless.
  bool CaptureFrame(Image& out);
  bool SaveScreenshot(const std::string& path, std::string& error);

  // Builds the frame that Render would draw (tests look at it).
  void BuildFrame(Frame& frame);

  void Render(World& world) override;
  void Shutdown(World& world) override;

  // Registration, by the components' OnEnable and OnDisable.
  void Register(MeshRenderer& r);
  void Unregister(MeshRenderer& r);
  void Register(Camera& c);
  void Unregister(Camera& c);
  void Register(Light& l);
  void Unregister(Light& l);
  void Register(Projector& p);
  void Unregister(Projector& p);
  void Register(ParticleSystem& p);
  void Unregister(ParticleSystem& p);
  void Register(RigidBatch& b);
  void Unregister(RigidBatch& b);
  void Register(Occluder& o);
  void Unregister(Occluder& o);
  void Register(ContactShadow& c);
  void Unregister(ContactShadow& c);
  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }

 private:
  template <class T>
  static void Add(std::vector<T*>& list, T& item, int& slot);
  template <class T>
  static void Remove(std::vector<T*>& list, T& item, int& slot);
  void BuildPass(Camera& camera, Frame& frame, CameraPass& pass);
  void BuildShadows(CameraPass& pass, Frame& frame);
  void BuildLights(Frame& frame, Vector3 eye);
  void BuildContactShadows(CameraPass& pass);
  void ApplySun(Light& sun);

  World& world_;
  std::unique_ptr<RenderBackend> backend_;
  int screenWidth_ = 1280, screenHeight_ = 720;
  Environment environment_;
  bool sunPending_ = false;  // the environment's sun waits for a directional light to register
  int qualityLevel_ = 3;
  float renderScale_ = 1;
  float adaptiveScale_ = 1;
  bool adaptive_ = true;
  bool countSamples_ = false;
  double smoothedFrame_ = 0, sinceAdapted_ = 0;  // seconds
  std::chrono::steady_clock::time_point lastRender_;
  int antiAliasing_ = 0;
  int vSyncCount_ = 1;
  FrameStats stats_;
  int drawn_ = 0, culled_ = 0;  // renderers of the frame being built
  int occluded_ = 0, blobs_ = 0;
  // Every drawable renderer's placement this frame, shared by the camera passes and the shadow pass.
  struct Placed {
    const MeshRenderer* renderer;
    Matrix4x4 model;
    Bounds bounds;
    int layer;
  };
  std::vector<Placed> placed_;
  Frame frame_;  // reused from frame to frame to keep its allocations
  std::vector<MeshRenderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<Projector*> projectors_;
  std::vector<ParticleSystem*> particleSystems_;
  std::vector<RigidBatch*> batches_;
  std::vector<Occluder*> occluders_;
  std::vector<ContactShadow*> contactShadows_;
  std::vector<Bounds> nearOccluders_;  // the pass's occluders worth testing, scratch
  MeshPtr blobMesh_;                   // this frame's contact shadows, rebuilt every frame
  MaterialPtr blobMaterial_;
  std::unordered_map<const Transform*, RigidBatch*> batchAt_;  // the enabled batches by their object
  uint64_t frameSerial_ = 0;
  // Whether a caster that may move has stood still long enough to join the static layer (a parked
  // car, a resting prop); keeps its place for the next frame's question.
  bool StandsStill(const MeshRenderer& r, const Matrix4x4& model);
  // Where each caster that may move stood when last seen, and since which frame it has not moved.
  struct Stance {
    const Mesh* mesh = nullptr;
    uint64_t meshVersion = 0;
    Matrix4x4 model;
    uint64_t stillSince = 0, seen = 0;
  };
  std::unordered_map<const MeshRenderer*, Stance> stances_;
  std::vector<OverlayPainter*> overlays_;
};

// The screen as game code asks for it.
class Screen {
 public:
  static int width();
  static int height();
};

}  // namespace velorand::render
