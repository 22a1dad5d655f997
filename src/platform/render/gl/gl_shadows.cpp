// The sun's shadow map: its depth textures and the pass that draws the casters into them. What never
// moves is drawn into a layer of its own only when the map's area or those casters change; each frame
// copies that layer into the map and draws the moving casters over it.
#include "platform/render/gl/gl_backend_impl.h"

namespace velorand::render::gl {

namespace {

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
  }
  shadowSampled_ = staticShadowTex_;
  if (!frame.shadow.casters.empty()) {
    // The static layer as the starting depth (a plain copy: same size and format; the copy ignores
    // no pixel only with the scissor off), then what moves.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, staticShadowFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
    glBlitFramebuffer(0, 0, shadowSize_, shadowSize_, 0, 0, shadowSize_, shadowSize_, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glEnable(GL_SCISSOR_TEST);
    DrawCasters(frame.shadow.casters);
    shadowSampled_ = shadowTex_;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace velorand::render::gl
