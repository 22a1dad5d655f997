// What surrounds a scene: the sky, the ambient light, fog, the sun's look and whether it is night.
// The day and night looks are the two the game switches between.
#pragma once

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace velorand::render {

struct Environment {
  // Sky: a gradient from the zenith to the horizon and the ground below, or a cube map when set.
  Color skyZenith{0.28f, 0.50f, 0.82f, 1};
  Color skyHorizon{0.72f, 0.83f, 0.93f, 1};
  Color skyGround{0.36f, 0.38f, 0.40f, 1};
  CubeMapPtr skybox;
  float stars = 0;  // 0..1, brightness of the stars drawn into a gradient sky

  // Ambient light from above and from below (hemisphere lighting).
  Color ambientSky{0.45f, 0.50f, 0.58f, 1};
  Color ambientGround{0.25f, 0.23f, 0.20f, 1};

  // Linear fog between two distances from the camera.
  bool fog = true;
  Color fogColor{0.70f, 0.80f, 0.90f, 1};
  float fogStart = 120;
  float fogEnd = 600;

  // What the scene's sun (its first directional light) is given by ApplyTo.
  Color sunColor{1.0f, 0.95f, 0.86f, 1};
  float sunIntensity = 1.1f;
  Vector3 sunEuler{50, -30, 0};

  // Night: lamps marked night-only light their surroundings too; by day they only glow.
  bool night = false;

  static Environment Day();
  static Environment Night();
};

}  // namespace velorand::render
