// Quality levels 0 (fastest) to 5 (best looking). Each level sets the sun's shadows, the share of
// particles emitted, how far objects are drawn, how many lights shade a pixel, the share of the
// screen's resolution the 3D scene is drawn at, and anti-aliasing. The settings panel offers 0, 2
// and 5 (Low, Medium, High); the README's table says what each looks like.
#pragma once

#include <string_view>

namespace velorand::render {

struct QualityLevel {
  std::string_view name;
  int shadowMapSize;         // 0: no shadows
  float shadowDistance;      // metres from the camera that receive shadows
  bool softShadows;          // filtered shadow edges
  float particleFactor;      // share of each system's particles that are emitted
  float drawDistanceFactor;  // multiplies every camera's far distance for culling
  int maxLights;             // spot and point lights one draw is lit by, the nearest that reach it
                             // (the sun always lights it)
  float minRenderScale;      // on a slow machine the 3D scene may be drawn down to this share of the
                             // screen's resolution to hold 30 frames a second (1: always full)
  int anisotropy;            // most samples a texture filter takes along a slope (1: none, and each pixel
                             // reads the nearest mip level; above 1 the levels blend too)
  float renderScale = 1;     // share of the screen's resolution the 3D scene is drawn at, stretched up
  int antiAliasing = 0;      // samples per pixel of the 3D scene (0: off)
};

inline constexpr int kQualityLevelCount = 6;
const QualityLevel& QualityLevelInfo(int level);  // clamped to 0..5

// The engine-wide quality level of the current world, as game code sets it.
class QualitySettings {
 public:
  static int GetQualityLevel();
  // Sets the level with its render scale and anti-aliasing. Expensive changes (shadow maps) are
  // applied at once either way; the flag is kept for callers that pass it.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  static std::string_view LevelName(int level) { return QualityLevelInfo(level).name; }
  // Samples per pixel of the 3D scene: 0 (off), 2, 4 or 8.
  static void SetAntiAliasing(int samples);
  static int antiAliasing();
  // 0: frames are shown as soon as they are drawn; 1: each waits for the display's refresh.
  static void SetVSyncCount(int count);
  static int vSyncCount();
};

}  // namespace velorand::render
