/*
 * Turns 2D drawing calls into the vertices, indices and batches of a frame's overlay, and counts
 * what drawing a finished frame costs. Both Quad forms end in Triangles, which appends to the
 * frame's shared arrays and extends the batch that BatchFor picks for the texture and the current
 * clip. The null backend does its whole drawing by counting.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/mathf.h"
#include "platform/render/frame.h"

namespace velorand::render {

uint32_t Canvas2D::Pack(Color c) {
  // Red goes into the lowest byte: opaque red packs to 0xFF0000FF, and a channel of 0.5 rounds to
  // 128.
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(mathf::Clamp01(v) * 255.0f)); };
  return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

void Canvas2D::PushClip(Rect r) {
  clipStack_.push_back(clip_);
  // A clip with neither width nor height means no clipping, so the first rectangle is taken as it
  // is and nested ones are cut to the region around them.
  clip_ = clip_.width > 0 || clip_.height > 0 ? clip_.Intersect(r) : r;
  // An empty intersection must still clip everything away, so keep a 0-size rect somewhere.
  if (clip_.empty()) clip_ = {r.x, r.y, 0, 0.0001f};
}

void Canvas2D::PopClip() {
  // A pop without a matching push leaves the current clip alone.
  if (clipStack_.empty()) return;
  clip_ = clipStack_.back();
  clipStack_.pop_back();
}

OverlayBatch& Canvas2D::BatchFor(const std::shared_ptr<const Texture>& tex) {
  auto& batches = frame_.overlay;
  // Only the last batch may grow, because a batch is one unbroken run of indices and later drawing
  // must stay on top: textures A, B, A make three batches.
  if (batches.empty() || batches.back().texture != tex || !(batches.back().clip == clip_)) {
    OverlayBatch b;
    b.texture = tex;
    b.clip = clip_;
    b.firstIndex = static_cast<uint32_t>(frame_.overlayIndices.size());
    batches.push_back(std::move(b));
  }
  return batches.back();
}

void Canvas2D::Quad(const Rect& r, const Rect& uv, Color c, const std::shared_ptr<const Texture>& tex) {
  const Color corners[4] = {c, c, c, c};
  Quad(r, uv, corners, tex);
}

void Canvas2D::Quad(const Rect& r, const Rect& uv, const Color corners[4],
                    const std::shared_ptr<const Texture>& tex) {
  if (r.empty()) return;
  if (clip_.width > 0 || clip_.height > 0) {
    // What lies wholly outside the clip is dropped here; a quad partly inside goes in uncut, with
    // the clip kept in its batch.
    if (clip_.Intersect(r).empty()) return;
  }
  const Vector2 p[4] = {
      {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
  const Vector2 t[4] = {
      {uv.xMin(), uv.yMin()}, {uv.xMax(), uv.yMin()}, {uv.xMax(), uv.yMax()}, {uv.xMin(), uv.yMax()}};
  const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
  Triangles(p, t, corners, 4, idx, 6, tex);
}

void Canvas2D::Triangles(const Vector2* positions, const Vector2* uvs, const Color* colors, int vertexCount,
                         const uint32_t* indices, int indexCount, const std::shared_ptr<const Texture>& tex) {
  if (vertexCount <= 0 || indexCount <= 0) return;
  // This must come before the indices are appended, as a new batch takes the current end of the
  // index array as its start.
  OverlayBatch& batch = BatchFor(tex);
  // Callers number their vertices from 0: with 8 vertices already in the frame, their index 2 is
  // stored as 10.
  uint32_t base = static_cast<uint32_t>(frame_.overlayVertices.size());
  for (int i = 0; i < vertexCount; ++i)
    frame_.overlayVertices.push_back({positions[i], uvs ? uvs[i] : Vector2{}, Pack(colors[i])});
  for (int i = 0; i < indexCount; ++i)
    frame_.overlayIndices.push_back(base + indices[i]);
  batch.indexCount += static_cast<uint32_t>(indexCount);
}

// The pass count is set but the other counts are added to, so `stats` has to start at zero to hold
// one frame's figures.
void CountFrame(const Frame& frame, FrameStats& stats) {
  stats.passes = static_cast<int>(frame.passes.size());
  auto triangles = [](const DrawItem& d) {
    return static_cast<long>(d.mesh->subMesh(d.subMesh).indexCount / 3);
  };
  for (const CameraPass& pass : frame.passes) {
    if (pass.clear == CameraClear::kSkybox) {
      // The dome, and the stars and the sun's disc when there are any.
      stats.drawCalls +=
          1 + (frame.environment.stars > 0 && !frame.environment.skybox ? 1 : 0) + (frame.hasSun ? 1 : 0);
    }
    for (auto* list : {&pass.opaque, &pass.transparent})
      for (auto& d : *list) {
        ++stats.drawCalls;
        stats.triangles += triangles(d);
        if (d.lightCount > 0) ++stats.lampLitDraws;
      }
    for (auto& p : pass.particles) {
      ++stats.drawCalls;
      stats.triangles += p.quadCount * 2;
    }
  }
  if (frame.shadow.mapSize > 0)
    for (auto& d : frame.shadow.casters) {
      ++stats.drawCalls;
      stats.triangles += triangles(d);
    }
  if (frame.renderScale < 1) ++stats.drawCalls;  // the scaled scene is stretched onto the screen
  for (auto& b : frame.overlay)
    if (b.indexCount) {
      ++stats.drawCalls;
      stats.triangles += b.indexCount / 3;
    }
}

namespace {

class NullBackend : public RenderBackend {
 public:
  std::string_view name() const override { return "null"; }
  void Draw(const Frame& frame, FrameStats& stats) override { CountFrame(frame, stats); }
};

}  // namespace

std::unique_ptr<RenderBackend> MakeNullBackend() {
  return std::make_unique<NullBackend>();
}

}  // namespace velorand::render
