// Drawing: surfaces with their shader variant and material, the sky, particles, camera passes and
// the 2D overlay.
#include "platform/render/gl/gl_backend_impl.h"

#include <algorithm>
#include <cmath>

#include "platform/render/gl/gl_shaders.h"

namespace velorand::render::gl {

// A lamp's index in the frame must fit six bits, 0 to 63. Eight lamps and the four-bit count then
// take 8 * 6 + 4 = 52 bits, so no real key can equal the ~0 that means "no lamps loaded".
static_assert(kMaxFrameLights <= 64, "a draw's lamp list is keyed six bits a lamp");
static_assert(kMaxLightsPerDraw <= kMaxLights, "the surface shader holds this many lamps");

// Sets culling, blending and depth writes together, so a surface never inherits them from the one
// drawn before. The depth test itself is left to DrawPass.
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
      // Colour mixes by source alpha, while the target's alpha gathers coverage: 0.5 over 0.5
      // gives 0.5 + 0.5 * 0.5 = 0.75. One shared factor pair would square the source alpha.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      // Still tested against depth but not written, or a see-through surface would hide whatever
      // is drawn behind it later.
      glDepthMask(GL_FALSE);
      break;
    case BlendMode::kAdditive:
      glEnable(GL_BLEND);
      // Adds light without touching the target's alpha.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      glDepthMask(GL_FALSE);
      break;
  }
}

// Loads the material's state and uniforms into sp_, whose program must already be in use. The
// check is by address, and DrawSurface clears boundMaterial_ on each program switch, because
// uniforms belong to a program and the new one may hold another material's values.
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
  // Without a texture the unit keeps its old binding; DrawSurface picks a variant without kMainTex
  // in that case. The diffuse map and the cube map work the same way.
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
  // Unit 0 is left active because DrawParticles binds its textures without choosing a unit.
  glActiveTexture(GL_TEXTURE0);
}

// The variant a material needs in the current pass, bound with this pass's uniforms.
void GlBackend::DrawSurface(const Frame& frame, const CameraPass& pass, const DrawItem& d) {
  const Material& m = *d.material;
  const ShaderInfo& shader = m.shader();
  // Only the lamps the renderer found reaching this object light it: most objects pay for none.
  int lightCount = 0;
  uint64_t lightsKey = 0;  // the list itself, six bits a lamp (a frame keeps fewer than 64)
  // Lamps beyond kMaxLights are dropped from the end of the draw's list, which keeps the count
  // within the arrays below and the variant's four bits.
  if (shader.lit && (passFeatures_ & kLocalLights)) {
    lightCount = std::min<int>(d.lightCount, gl::kMaxLights);
    for (int k = 0; k < lightCount; ++k)
      lightsKey = lightsKey << 6 | d.lights[k];
    // The count goes in the low bits, so that lamp 0 alone and lamp 0 listed twice get different
    // keys. Lamps 3 and 5 give (3 << 6 | 5) << 4 | 2 = 3154.
    lightsKey = lightsKey << 4 | static_cast<uint64_t>(lightCount);
  }
  uint32_t f = 0;
  if (shader.lit) {
    // kLocalLights only says that the frame has lamps. The variant carries this draw's own count
    // instead, so that objects reached by no lamp share one without a lamp loop.
    uint32_t fromPass = passFeatures_ & ~kLocalLights;
    if (!d.inShadowArea) fromPass &= ~(kShadows | kSoftShadows);
    // Two lamps add 2 << 10 = 2048 to the feature set. The count is part of the key in surfaces_,
    // so each count is a program of its own.
    f |= kLit | fromPass | (static_cast<uint32_t>(lightCount) << kLightCountShift);
  }
  // Unlit surfaces take the fog too; for lit ones the bit is already in fromPass.
  f |= passFeatures_ & kFog;
  if (m.GetTexture(Material::kMainTex)) f |= kMainTex;
  if (m.GetTexture(Material::kDiffuseMap)) f |= kDiffuseMap;
  // A reflection of zero strength would cost a cube map read and show nothing.
  if (m.GetCubeMap(Material::kReflectionMap) && m.GetFloat(Material::kReflectionStrength) > 0)
    f |= kReflection;
  if (shader.blend == BlendMode::kCutout) f |= kCutout;
  Vector4 wind = m.GetVector(Material::kWindDirection);
  if (wind.x != 0 || wind.y != 0 || wind.z != 0) f |= kWind;
  SurfaceProgram* p = SurfaceFor(f);
  // When the wanted variant cannot be had, the plain lit one stands in; without that either, the
  // object is skipped.
  if (!p) p = SurfaceFor(kLit);
  if (!p) return;
  // Uniform values stay with their program, so coming back to one already used in this pass needs
  // no second SetPassUniforms. The material has to be loaded again all the same.
  if (p != sp_) {
    sp_ = p;
    glUseProgram(p->id);
    ++programSwitches_;
    boundMaterial_ = nullptr;
    if (p->passSerial != passSerial_) SetPassUniforms(frame, pass);
  }
  // Neighbouring draws often share their lamps, and then the upload is skipped. This must come
  // after SetPassUniforms, which resets the key.
  if (lightCount > 0 && sp_->lightsKey != lightsKey) {
    sp_->lightsKey = lightsKey;
    float pos[gl::kMaxLights * 4], dir[gl::kMaxLights * 4], col[gl::kMaxLights * 4], inner[gl::kMaxLights];
    for (int k = 0; k < lightCount; ++k) {
      const LightItem& l = frame.lights[d.lights[k]];
      Vector3 ld = l.direction.Normalized();
      const float p4[4] = {l.position.x, l.position.y, l.position.z, l.range};
      // w: 0 a point light, 1 a spot light, 2 a projected beam.
      const float kind = l.type != LightType::kSpot ? 0.0f : l.projected ? 2.0f : 1.0f;
      const float d4[4] = {ld.x, ld.y, ld.z, kind};
      // The colour's fourth component carries the cosine of the spot's outer angle, as the
      // position's carries the range.
      const float c4[4] = {l.color.r, l.color.g, l.color.b, l.cosOuter};
      std::copy(p4, p4 + 4, pos + k * 4);
      std::copy(d4, d4 + 4, dir + k * 4);
      std::copy(c4, c4 + 4, col + k * 4);
      // Keeps the inner cosine above the outer one, so that their difference is never zero: with
      // both at 0.8 the inner becomes 0.801.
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
  // Normals need the inverse transpose to stay perpendicular under uneven scale: stretching x by 2
  // must halve a normal's x, not double it. The model matrix must therefore be invertible.
  Matrix4x4 n = d.model.Inverse().Transposed();
  // The upper left 3x3 of a column-major matrix: every fourth element and the last column are left
  // out.
  const float normal[9] = {n.m[0], n.m[1], n.m[2], n.m[4], n.m[5], n.m[6], n.m[8], n.m[9], n.m[10]};
  glUniformMatrix3fv(sp_->normalMatrix, 1, GL_FALSE, normal);
  SubMesh sub = d.mesh->subMesh(d.subMesh);
  glBindVertexArray(mesh->vao);
  // The offset is in bytes into the index buffer held by the vertex array: an indexStart of 300
  // becomes 1200.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<uintptr_t>(sub.indexStart) * sizeof(uint32_t)));
}

// Fills the program in sp_ with what stays the same through a pass. DrawSurface calls it the first
// time a pass switches to a program, after glUseProgram, since glUniform writes to the program in
// use.
void GlBackend::SetPassUniforms(const Frame& frame, const CameraPass& pass) {
  const Environment& env = frame.environment;
  sp_->passSerial = passSerial_;
  sp_->lightsKey = ~0ull;  // a new pass: the lamps are this frame's
  SetMatrix(sp_->viewProj, pass.viewProjection);
  glUniform3f(sp_->eye, pass.eye.x, pass.eye.y, pass.eye.z);
  glUniform1f(sp_->time, frame.time);
  // Without a sun the colour is black, and the direction is still a unit vector rather than zero.
  Vector3 sunDir = frame.hasSun ? frame.sun.direction.Normalized() : Vector3::Down();
  Color sun = frame.hasSun ? frame.sun.color : Color::Black();
  glUniform3f(sp_->sunDir, sunDir.x, sunDir.y, sunDir.z);
  glUniform3f(sp_->sunColor, sun.r, sun.g, sun.b);
  glUniform3f(sp_->ambientSky, env.ambientSky.r, env.ambientSky.g, env.ambientSky.b);
  glUniform3f(sp_->ambientGround, env.ambientGround.r, env.ambientGround.g, env.ambientGround.b);
  glUniform2f(sp_->fog, env.fogStart, env.fogEnd);
  glUniform3f(sp_->fogColor, env.fogColor.r, env.fogColor.g, env.fogColor.b);
  // A texel's width in texture coordinates, 1/2048 for a map of 2048; zero before there is a map,
  // instead of a division by zero.
  glUniform1f(sp_->shadowTexel, shadowSize_ > 0 ? 1.0f / shadowSize_ : 0.0f);
  SetMatrix(sp_->shadowMatrix, frame.shadow.viewProjection);
}

// Drawn after the opaque surfaces, so that the depth test spares the sky behind them. It takes
// over the program and texture unit 2, which materials use for reflections, so DrawPass must
// forget sp_ afterwards.
void GlBackend::DrawSky(const Frame& frame, const CameraPass& pass) {
  const Environment& env = frame.environment;
  const SkyProgram& sky = env.skybox ? skybox_ : sky_;
  glUseProgram(sky.id);
  // The camera's rotation without its position: the sky stays put around it.
  Matrix4x4 rotation = pass.view;
  // Elements 12 to 14 of a column-major matrix are its translation.
  rotation.m[12] = rotation.m[13] = rotation.m[14] = 0;
  SetMatrix(sky.viewProj, pass.projection * rotation);
  SetMatrix(sky.model, Matrix4x4::Identity());
  glUniform3f(sky.zenith, env.skyZenith.r, env.skyZenith.g, env.skyZenith.b);
  glUniform3f(sky.horizon, env.skyHorizon.r, env.skyHorizon.g, env.skyHorizon.b);
  glUniform3f(sky.ground, env.skyGround.r, env.skyGround.g, env.skyGround.b);
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_CUBE_MAP, env.skybox ? Upload(*env.skybox) : whiteCube_);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  // Lets through a fragment whose depth equals the cleared value, which GL_LESS would reject.
  glDepthFunc(GL_LEQUAL);
  auto draw = [&](const Mesh& mesh) {
    GlMesh* m = Upload(mesh);
    glBindVertexArray(m->vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT, nullptr);
  };
  glUniform1i(sky.mode, env.skybox ? 3 : 0);
  draw(*dome_);
  glEnable(GL_BLEND);
  // Stars and disc add their light to the dome already drawn and leave the target's alpha alone.
  glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
  if (env.stars > 0 && !env.skybox) {
    glUniform1i(sky.mode, 1);
    glUniform3f(sky.tint, env.stars, env.stars, env.stars);
    draw(*stars_);
  }
  if (frame.hasSun) {
    // The disc in the sun's hue whatever its strength: a pale moon at night.
    Color disc = env.sunColor * (env.stars > 0.5f ? 0.9f : 1.6f);
    // The sun's direction is the way its light travels, so the disc lies the opposite way.
    Vector3 toSun = -frame.sun.direction.Normalized();
    float size = env.stars > 0.5f ? 0.05f : 0.07f;
    // The disc sits at distance 1 from the eye, so its scale sets its apparent size: at 0.07 one
    // mesh unit spans about 4 degrees.
    Matrix4x4 place = Matrix4x4::TRS(toSun, Quaternion::LookRotation(toSun), {size, size, size});
    SetMatrix(sky.model, place);
    glUniform1i(sky.mode, 2);
    glUniform3f(sky.tint, disc.r, disc.g, disc.b);
    draw(*disc_);
  }
  // ApplyBlend does not set the depth function, so it has to be put back here for the transparent
  // surfaces. Depth writes stay off until ApplyBlend or the end of the pass sets them.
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
  // One light level for all particles, with no direction: ambient 0.5 and sun 1.0 give 0.5 + 0.6 =
  // 1.1, capped at 1.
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
      // Unlike in ApplyBlend, source alpha does not scale the colour here; the shader is told
      // through the additive uniform.
      glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    } else {
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    glUniform1i(particle_.additive, additive ? 1 : 0);
    SetColor(particle_.tint, m.GetColor(Material::kTintColor));
    TexturePtr tex = m.GetTexture(Material::kMainTex);
    glBindTexture(GL_TEXTURE_2D, tex ? Upload(*tex)->texture : white_);
    glBindVertexArray(particleVao_);
    // Quads share a repeating index pattern, six indices for four vertices, so firstVertex must be
    // a multiple of 4: vertex 40 is quad 10, which starts at index 60, byte 240.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(p.quadCount * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(p.firstVertex / 4) * 6 * sizeof(uint32_t)));
  }
  glDepthMask(GL_TRUE);
}

// Draws one camera: opaque surfaces, sky, transparent surfaces, then particles. The order matters,
// since the later ones test depth without writing it and blend over what is there.
void GlBackend::DrawPass(const Frame& frame, const CameraPass& pass, bool offscreen) {
  Rect vp = pass.viewport;
  if (pass.target) {
    GlTexture* t = Upload(*pass.target);
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
  } else if (offscreen) {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    // Only the offscreen scene is scaled: at 0.5 a 1920x1080 viewport becomes 960x540 in the
    // buffers' lower left corner. A pass with its own target keeps its viewport as given.
    float s = frame.renderScale;
    vp = {vp.x * s, vp.y * s, vp.width * s, vp.height * s};
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  GLint x = static_cast<GLint>(vp.x), y = static_cast<GLint>(vp.y);
  // Rounded to the nearest pixel, and at least 1 so that a tiny viewport does not become empty.
  GLsizei w = std::max(1, static_cast<int>(vp.width + 0.5f)),
          h = std::max(1, static_cast<int>(vp.height + 0.5f));
  glViewport(x, y, w, h);
  // glClear ignores the viewport but obeys the scissor, which keeps one camera's clear out of
  // another's part of the screen.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  // glClear also obeys the depth mask: with writes off, the depth buffer would keep its old
  // contents.
  glDepthMask(GL_TRUE);
  switch (pass.clear) {
    case CameraClear::kSkybox:
      // The colour is left alone because DrawSky paints over it later in the pass.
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
  // Clockwise triangles are the front ones here, the reverse of OpenGL's default.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);

  // What this pass adds to every lit surface, and the textures all of them share.
  ++passSerial_;
  // Makes the first draw bind its program again and, with it, the pass uniforms and the material,
  // since other code has used the context in between.
  sp_ = nullptr;
  const bool shadows = shadowsThisFrame_ && pass.castsShadows;
  passFeatures_ = 0;
  if (shadows) passFeatures_ |= frame.shadow.soft ? kShadows | kSoftShadows : kShadows;
  if (!frame.lights.empty()) passFeatures_ |= kLocalLights;
  if (frame.environment.fog) passFeatures_ |= kFog;
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowSampled_ : dummyShadow_);
  glActiveTexture(GL_TEXTURE0);
  // Opaque surfaces come nearest first (the renderer sorted them), so the depth test spares most
  // hidden pixels.
  // A software GPU is handed the pass in parts of about this much work, so that its threads draw
  // while the rest is still submitted: by triangles rather than draws, since a few big draws (the
  // blocks, the ground) are most of the work and many small ones (the crowd) little of it.
  constexpr long kTrianglesPerFlush = 12000;
  constexpr int kMaxDrawsPerFlush = 24;
  long pending = 0;
  int pendingDraws = 0;
  // Counts samples only in passes that cast shadows, and only while the query object exists.
  const bool counting = pass.castsShadows && samplesQuery_;
  if (counting) glBeginQuery(GL_SAMPLES_PASSED, samplesQuery_);
  for (const DrawItem& d : pass.opaque) {
    DrawSurface(frame, pass, d);
    if (!softwareGpu_) continue;
    pending += d.mesh->subMesh(d.subMesh).indexCount / 3;
    // Whichever limit comes first: one draw of 12000 triangles flushes at once, while draws of 100
    // triangles flush after 24.
    if (pending >= kTrianglesPerFlush || ++pendingDraws >= kMaxDrawsPerFlush) {
      glFlush();
      ++flushes_;
      pending = 0;
      pendingDraws = 0;
    }
  }
  if (pass.clear == CameraClear::kSkybox) {
    DrawSky(frame, pass);
    sp_ = nullptr;
  }
  // After the sky, which would otherwise cover them, as they leave no depth behind. They are drawn
  // in the order the list gives.
  for (const DrawItem& d : pass.transparent)
    DrawSurface(frame, pass, d);
  if (counting) {
    glEndQuery(GL_SAMPLES_PASSED);
    GLuint samples = 0;
    // Waits until the GPU has finished the counted draws, so counting costs frame time. Particles
    // come later and are not in the number.
    glGetQueryObjectuiv(samplesQuery_, GL_QUERY_RESULT, &samples);
    samplesWritten_ += samples;
  }
  DrawParticles(frame, pass);
  // The scissor would also limit later clears and framebuffer blits, so it must not outlast the
  // pass.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Draws the 2D layer straight to the window at full size, whatever the render scale. The
// framebuffer and viewport are set even when there is nothing to draw.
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
  // The index buffer binding belongs to the vertex array, so overlayVao_ must be bound before this
  // upload or the data goes into another array's buffer.
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(frame.overlayIndices.size() * sizeof(uint32_t)),
               frame.overlayIndices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  for (const OverlayBatch& b : frame.overlay) {
    if (!b.indexCount) continue;
    // A clip of zero width and height means no clipping. If just one of them is zero, the scissor
    // is empty and the batch draws nothing. The origin is the window's lower left, as glScissor
    // takes it.
    if (b.clip.width > 0 || b.clip.height > 0) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(b.clip.x), static_cast<GLint>(b.clip.y),
                std::max(0, static_cast<int>(b.clip.width + 0.5f)),
                std::max(0, static_cast<int>(b.clip.height + 0.5f)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // A batch without a texture samples the white one, so the same shader serves both kinds.
    glBindTexture(GL_TEXTURE_2D, b.texture ? Upload(*b.texture)->texture : white_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace velorand::render::gl
