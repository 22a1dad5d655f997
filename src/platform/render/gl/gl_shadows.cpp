// The sun's shadow map: its depth textures and the pass that draws the casters into them. What never
// moves is drawn into a layer of its own only when the map's area or those casters change; the map the
// surfaces read is that layer with the moving casters drawn over it. Each frame puts the static depth
// back only where the moving casters were drawn the frame before (a car's few square metres), rather
// than copying the whole layer: on a software GPU that copy costs as much as a screen of pixels.
#include <algorithm>
#include <cmath>

#include "platform/render/gl/gl_backend_impl.h"

namespace velorand::render::gl {

namespace {

// The texels a caster can write: its world box seen from the sun, a texel wider all round for the
// rasterizer's rounding, inside the map.
TexelRect CasterTexels(const DrawItem& d, const Matrix4x4& sunViewProjection, int size) {
  const Bounds box = d.mesh->bounds().Transformed(d.model);
  float minX = 2, minY = 2, maxX = -2, maxY = -2;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 offset{corner & 1 ? box.extents.x : -box.extents.x,
                         corner & 2 ? box.extents.y : -box.extents.y,
                         corner & 4 ? box.extents.z : -box.extents.z};
    // The sun's projection is orthographic: no division by w.
    const Vector3 p = sunViewProjection.MultiplyPoint(box.center + offset);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  auto texel = [size](float ndc, float round) {
    const float t =
        round < 0 ? std::floor((ndc * 0.5f + 0.5f) * size) - 1 : std::ceil((ndc * 0.5f + 0.5f) * size) + 1;
    return static_cast<int>(std::clamp(t, 0.0f, static_cast<float>(size)));
  };
  return {texel(minX, -1), texel(minY, -1), texel(maxX, 1), texel(maxY, 1)};
}

bool Touch(const TexelRect& a, const TexelRect& b) {
  return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// The casters' texels as a few rectangles: those that touch become one (a car's parts are one).
std::vector<TexelRect> CastersTexels(const std::vector<DrawItem>& casters, const Matrix4x4& sunViewProjection,
                                     int size) {
  std::vector<TexelRect> rects;
  for (const DrawItem& d : casters) {
    TexelRect r = CasterTexels(d, sunViewProjection, size);
    if (r.x0 >= r.x1 || r.y0 >= r.y1) continue;
    // Swallow every rectangle the new one touches, until it touches none.
    for (size_t i = 0; i < rects.size();) {
      if (Touch(rects[i], r)) {
        r = {std::min(r.x0, rects[i].x0), std::min(r.y0, rects[i].y0), std::max(r.x1, rects[i].x1),
             std::max(r.y1, rects[i].y1)};
        rects[i] = rects.back();
        rects.pop_back();
        i = 0;
      } else {
        ++i;
      }
    }
    rects.push_back(r);
  }
  return rects;
}

void MakeDepthTarget(GLuint& fbo, GLuint& texture, int size, bool soft) {
  if (!fbo) {
    glGenFramebuffers(1, &fbo);
    glGenTextures(1, &texture);
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  // 16 bits resolve the sun's depth range to millimetres and halve what every lookup reads.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
               nullptr);
  // Linear filtering of a compared depth texture blends a 2x2 texel square, but a software GPU pays
  // four reads for it: hard shadows take one texel.
  const GLint filter = soft ? GL_LINEAR : GL_NEAREST;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Soft shadows compare in the sampler (filtered taps); hard ones fetch the depth and compare it.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, soft ? GL_COMPARE_REF_TO_TEXTURE : GL_NONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

}  // namespace

void GlBackend::EnsureShadowMap(int size, bool soft) {
  if (shadowFbo_ && shadowSize_ == size && shadowSoft_ == soft) return;
  shadowSize_ = size;
  shadowSoft_ = soft;
  MakeDepthTarget(shadowFbo_, shadowTex_, size, soft);
  MakeDepthTarget(staticShadowFbo_, staticShadowTex_, size, soft);
  staticShadowKey_ = 0;
  movingShadowRects_.clear();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::DrawCasters(const std::vector<DrawItem>& casters) {
  // A closed solid's faces turned away from the sun lie behind its lit ones: only open meshes (thin
  // walls, ground tiles, single-sided panels) need both faces to cast.
  bool culling = false;
  glDisable(GL_CULL_FACE);
  for (const DrawItem& d : casters) {
    if (d.mesh->closed != culling) {
      culling = d.mesh->closed;
      if (culling) {
        glEnable(GL_CULL_FACE);
      } else {
        glDisable(GL_CULL_FACE);
      }
    }
    GlMesh* mesh = Upload(*d.mesh);
    SetMatrix(depth_.model, d.model);
    SubMesh sub = d.mesh->subMesh(d.subMesh);
    glBindVertexArray(mesh->vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(sub.indexStart) * sizeof(uint32_t)));
  }
}

void GlBackend::DrawShadows(const Frame& frame) {
  shadowsThisFrame_ = frame.shadow.mapSize > 0;
  if (!shadowsThisFrame_) return;
  EnsureShadowMap(frame.shadow.mapSize, frame.shadow.soft);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glUseProgram(depth_.id);
  SetMatrix(depth_.viewProj, frame.shadow.viewProjection);
  // The depth test is set here, not left from the frame before: the first frame of all comes before
  // any pass has switched it on, and its static layer stays until the map's area moves.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glPolygonOffset(1.5f, 3.0f);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Casters stay inside a rim of two texels that keeps the far depth: lookups past the map's edge
  // clamp onto the rim and read as sunlit.
  glScissor(2, 2, shadowSize_ - 4, shadowSize_ - 4);
  if (frame.shadow.staticKey != staticShadowKey_) {
    staticShadowKey_ = frame.shadow.staticKey;
    glBindFramebuffer(GL_FRAMEBUFFER, staticShadowFbo_);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    DrawCasters(frame.shadow.staticCasters);
    // The whole map is stale: it takes the new layer before the moving casters next draw.
    movingShadowRects_.assign(1, {0, 0, shadowSize_, shadowSize_});
  }
  shadowSampled_ = staticShadowTex_;
  if (!frame.shadow.casters.empty()) {
    // The static depth back where the moving casters were (a plain copy: same size and format; the
    // copy skips what the scissor leaves out, so the scissor is off), then what moves now.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, staticShadowFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
    for (const TexelRect& r : movingShadowRects_)
      glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glEnable(GL_SCISSOR_TEST);
    DrawCasters(frame.shadow.casters);
    movingShadowRects_ = CastersTexels(frame.shadow.casters, frame.shadow.viewProjection, shadowSize_);
    shadowSampled_ = shadowTex_;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace velorand::render::gl
