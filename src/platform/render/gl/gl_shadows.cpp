// The sun's shadow map: its depth texture and the pass that draws every caster into it.
#include "platform/render/gl/gl_backend_impl.h"

namespace velorand::render::gl {

void GlBackend::EnsureShadowMap(int size, bool soft) {
  if (shadowFbo_ && shadowSize_ == size && shadowSoft_ == soft) return;
  if (!shadowFbo_) {
    glGenFramebuffers(1, &shadowFbo_);
    glGenTextures(1, &shadowTex_);
  }
  shadowSize_ = size;
  shadowSoft_ = soft;
  glBindTexture(GL_TEXTURE_2D, shadowTex_);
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
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlBackend::DrawShadows(const Frame& frame) {
  shadowsThisFrame_ = frame.shadow.mapSize > 0;
  if (!shadowsThisFrame_) return;
  EnsureShadowMap(frame.shadow.mapSize, frame.shadow.soft);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, shadowSize_, shadowSize_);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Casters stay inside a rim of two texels that keeps the far depth: lookups past the map's edge
  // clamp onto the rim and read as sunlit.
  glEnable(GL_SCISSOR_TEST);
  glScissor(2, 2, shadowSize_ - 4, shadowSize_ - 4);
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
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace velorand::render::gl
