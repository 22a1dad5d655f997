// The OpenGL backend. One frame: the sun's shadow map, then every camera pass (opaque surfaces, the
// sky behind them, transparent surfaces, particles), the upscale when the render scale is below 1,
// then the 2D overlay. Meshes and textures are uploaded on first use and again when their version
// changes; their GPU names go back through a deletion queue when the resource dies.
// This file: lifetime, shader programs and the frame's order.
#include "platform/render/gl/gl_backend.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/core/log.h"
#include "platform/render/gl/gl_backend_impl.h"
#include "platform/render/gl/gl_shaders.h"
#include "platform/render/mesh_library.h"

namespace velorand::render::gl {

namespace {

std::atomic<uint64_t> gNextBackendId{1};

}  // namespace

GlBackend::GlBackend() : id_(gNextBackendId++), queue_(std::make_shared<DeletionQueue>()) {}

GlBackend::~GlBackend() {
  // The context is still current: free what the backend owns. Resources that outlive it find the
  // queue closed and leave their names to the context's own teardown.
  FlushDeletions();
  queue_->alive = false;
  GLuint buffers[] = {particleVbo_, quadIbo_, overlayVbo_, overlayIbo_};
  glDeleteBuffers(4, buffers);
  GLuint vaos[] = {emptyVao_, particleVao_, overlayVao_};
  glDeleteVertexArrays(3, vaos);
  GLuint textures[] = {white_, whiteCube_, dummyShadow_, shadowTex_, staticShadowTex_, sceneColor_};
  glDeleteTextures(6, textures);
  if (samplesQuery_) glDeleteQueries(1, &samplesQuery_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (staticShadowFbo_) glDeleteFramebuffers(1, &staticShadowFbo_);
  if (sceneFbo_) glDeleteFramebuffers(1, &sceneFbo_);
  if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
  if (sceneDepth_) glDeleteRenderbuffers(1, &sceneDepth_);
  if (sceneColorMs_) glDeleteRenderbuffers(1, &sceneColorMs_);
  for (auto& [features, program] : surfaces_)
    glDeleteProgram(program.id);
  for (GLuint p : {particle_.id, sky_.id, skybox_.id, depth_.id, overlay_.id, upscale_})
    if (p) glDeleteProgram(p);
}

GLuint GlBackend::Compile(const char* vs, const char* fs, const char* label, std::string& error,
                          const char* defines) {
  // ES gives the two stages different default precisions for int (highp and mediump), and a uniform
  // both stages declare must agree; sampler2DShadow has no default at all, and the fragment stage's
  // lowp default for the others would read the hard shadows' depth to eight bits on a phone.
  std::string head = gles_ ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                             "precision highp sampler2D;\nprecision highp samplerCube;\n"
                             "precision highp sampler2DShadow;\n"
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
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string_view rendererName = renderer ? renderer : "";
  softwareGpu_ = rendererName.find("llvmpipe") != std::string_view::npos ||
                 rendererName.find("softpipe") != std::string_view::npos;
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  log::Info(std::string("renderer: ") + (version ? version : "?") + " on " + std::string(rendererName));
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
  if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
      epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);
  // The plainest lit surface, to find out now whether surfaces compile on this driver at all.
  if (!SurfaceFor(kLit)) {
    error = "the surface shader does not compile";
    return false;
  }
  particle_.id = Compile(gl::kParticleVertex, gl::kParticleFragment, "particle", error);
  sky_.id = Compile(gl::kSkyVertex, gl::kSkyFragment, "sky", error);
  skybox_.id = Compile(gl::kSkyVertex, gl::kSkyFragment, "skybox", error, "#define SKYBOX\n");
  depth_.id = Compile(gl::kDepthVertex, gl::kDepthFragment, "depth", error);
  overlay_.id = Compile(gl::kOverlayVertex, gl::kOverlayFragment, "overlay", error);
  upscale_ = Compile(gl::kUpscaleVertex, gl::kUpscaleFragment, "upscale", error);
  if (!particle_.id || !sky_.id || !skybox_.id || !depth_.id || !overlay_.id || !upscale_) return false;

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

  for (SkyProgram* sky : {&sky_, &skybox_}) {
    GLuint k = sky->id;
    *sky = {k,
            Loc(k, "u_viewProj"),
            Loc(k, "u_model"),
            Loc(k, "u_mode"),
            Loc(k, "u_zenith"),
            Loc(k, "u_horizon"),
            Loc(k, "u_ground"),
            Loc(k, "u_tint")};
    glUseProgram(k);
    glUniform1i(Loc(k, "u_cube"), 2);
  }

  depth_ = {depth_.id, Loc(depth_.id, "u_model"), Loc(depth_.id, "u_viewProj")};
  overlay_ = {overlay_.id, Loc(overlay_.id, "u_screen")};
  glUseProgram(overlay_.id);
  glUniform1i(Loc(overlay_.id, "u_tex"), 0);
  glUseProgram(upscale_);
  glUniform1i(Loc(upscale_, "u_tex"), 0);
  upscaleExtent_ = Loc(upscale_, "u_extent");
  upscaleClamp_ = Loc(upscale_, "u_clamp");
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
  const uint32_t lights = (features >> kLightCountShift) & 15;
  if (lights) defines += "#define LIGHT_COUNT " + std::to_string(lights) + "\n";
  // A lit surface with no picture, mirror or lamp on it has its colour worked out per vertex: the
  // pixel stage only adds the sun's share where the shadow map lets it through.
  if ((features & kLit) && !(features & (kMainTex | kDiffuseMap | kReflection)) && !lights)
    defines += "#define VERTEX_COLOUR\n";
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

void GlBackend::Draw(const Frame& frame, FrameStats& stats) {
  FlushDeletions();
  frameWidth_ = frame.width;
  anisotropy_ = std::clamp(static_cast<float>(frame.anisotropy), 1.0f, maxAnisotropy_);
  blendLevels_ = frame.anisotropy > 1;
  frameHeight_ = frame.height;
  CountFrame(frame, stats);
  programSwitches_ = flushes_ = 0;
  samplesWritten_ = 0;
  if (frame.countSamples && !samplesQuery_ && !gles_) glGenQueries(1, &samplesQuery_);
  if (!frame.countSamples && samplesQuery_) {
    glDeleteQueries(1, &samplesQuery_);
    samplesQuery_ = 0;
  }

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
  // The scene goes through an offscreen target when it is drawn smaller than the screen, or
  // multisampled for anti-aliasing (at full size only: a multisampled picture resolves 1:1).
  const bool scaled = frame.renderScale < 0.999f;
  const int samples = scaled ? 0 : std::min(frame.antiAliasing, maxSamples_);
  const bool offscreen = scaled || samples > 1;
  if (offscreen)
    EnsureSceneTarget(
        frame.width, frame.height, std::max(1, static_cast<int>(frame.width * frame.renderScale)),
        std::max(1, static_cast<int>(frame.height * frame.renderScale)), samples > 1 ? samples : 0);
  bool anyScreenPass = false;
  for (const CameraPass& pass : frame.passes) {
    DrawPass(frame, pass, offscreen);
    if (!pass.target) anyScreenPass = true;
  }
  if (!anyScreenPass) {
    // Nothing draws to the screen: clear it, so stale pixels never show.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.width, frame.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (scaled) {
    DrawUpscaledScene(frame);
  } else if (offscreen && gles_) {
    // ES resolves the multisampled scene into a texture of its own format, then draws it over the
    // screen.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
    glBlitFramebuffer(0, 0, sceneDrawWidth_, sceneDrawHeight_, 0, 0, sceneDrawWidth_, sceneDrawHeight_,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    DrawUpscaledScene(frame);
  } else if (offscreen) {
    // The multisampled scene resolves onto the screen.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, sceneDrawWidth_, sceneDrawHeight_, 0, 0, frame.width, frame.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  DrawOverlay(frame);
  glBindVertexArray(0);
  stats.gpuMeshes = queue_->meshes;
  stats.gpuMeshesMade = queue_->meshesMade;
  stats.gpuTextures = queue_->textureCount;
  stats.gpuBytes = queue_->bytes;
  stats.shaderPrograms = static_cast<int>(surfaces_.size());
  stats.sceneTargetsMade = sceneTargetsMade_;
  stats.programSwitches = programSwitches_;
  stats.flushes = flushes_;
  // Samples rather than pixels in a multisampled scene.
  stats.samplesWritten = samplesWritten_ / std::max(1, samples);
}

// A scaled blit costs a software GPU about half as much again as drawing the same pixels with a
// plain filtered read of our own.
void GlBackend::DrawUpscaledScene(const Frame& frame) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, frame.width, frame.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDepthMask(GL_FALSE);
  glUseProgram(upscale_);
  const float w = static_cast<float>(sceneWidth_), h = static_cast<float>(sceneHeight_);
  glUniform2f(upscaleExtent_, sceneDrawWidth_ / w, sceneDrawHeight_ / h);
  glUniform4f(upscaleClamp_, 0.5f / w, 0.5f / h, (sceneDrawWidth_ - 0.5f) / w, (sceneDrawHeight_ - 0.5f) / h);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, sceneColor_);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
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

}  // namespace velorand::render::gl

namespace velorand::render {

std::unique_ptr<RenderBackend> MakeGlBackend(std::string& error) {
  auto backend = std::make_unique<gl::GlBackend>();
  if (!backend->Init(error)) return nullptr;
  return backend;
}

}  // namespace velorand::render
