// The GLSL sources of the GL backend. Written in the common subset of GLSL 3.30 and GLSL ES 3.00;
// the backend puts the version line for its context in front.
#pragma once

namespace velorand::render::gl {

extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
extern const char* const kUpscaleVertex;
extern const char* const kUpscaleFragment;

inline constexpr int kMaxLights = 8;

}  // namespace velorand::render::gl
