#include "platform/render/gl/gl_shaders.h"

namespace velorand::render::gl {

// ------------------------------------------------------------------------------ lit and unlit surfaces

const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProj;
uniform mat4 u_shadowMatrix;
uniform vec4 u_wind;  // xyz: sway direction and strength; w: 1 when set
uniform float u_time;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out vec4 v_shadow;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  if (u_wind.w > 0.5) {
    // Sway grows with height above the object's base; the phase drifts across the ground.
    float height = max(a_position.y, 0.0);
    float wave = 0.65 + 0.35 * sin(u_time * 1.7 + world.x * 0.35 + world.z * 0.23);
    world.xyz += u_wind.xyz * (height * 0.08 * wave);
  }
  v_world = world.xyz;
  v_normal = u_normalMatrix * a_normal;
  v_color = a_color;
  v_uv = a_uv;
  v_shadow = u_shadowMatrix * world;
  gl_Position = u_viewProj * world;
}
)";

const char* const kSurfaceFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in vec4 v_shadow;
out vec4 fragColor;

uniform vec4 u_baseColor;
uniform sampler2D u_mainTex;
uniform int u_hasMainTex;
uniform sampler2D u_diffuseMap;
uniform int u_hasDiffuseMap;
uniform vec4 u_diffuseColor;
uniform samplerCube u_reflectionMap;
uniform int u_hasReflection;
uniform float u_reflectionStrength;
uniform vec3 u_emission;
uniform float u_gloss;
uniform float u_cutoff;  // below zero: no cut-out
uniform int u_lit;

uniform vec3 u_eye;
uniform vec3 u_sunDir;    // the way sunlight travels
uniform vec3 u_sunColor;  // black when there is no sun
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform int u_lightCount;
uniform vec4 u_lightPos[8];    // xyz position, w range
uniform vec4 u_lightDir[8];    // xyz direction, w: 1 spot, 0 point
uniform vec4 u_lightColor[8];  // rgb colour, a: cosine of the cone's edge
uniform float u_lightInner[8]; // cosine where the cone is at full strength
uniform vec3 u_fog;            // start, end, 1 when on
uniform vec3 u_fogColor;
uniform sampler2DShadow u_shadowMap;
uniform int u_shadowOn;
uniform int u_shadowSoft;
uniform float u_shadowTexel;

float SunShadow() {
  if (u_shadowOn == 0) return 1.0;
  vec3 p = v_shadow.xyz / v_shadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  p.z -= 0.0015;
  if (u_shadowSoft == 0) return texture(u_shadowMap, p);
  float sum = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      sum += texture(u_shadowMap, p + vec3(float(x), float(y), 0.0) * u_shadowTexel);
  return sum / 9.0;
}

void main() {
  vec4 albedo = u_baseColor * v_color;
  if (u_hasMainTex != 0) albedo *= texture(u_mainTex, v_uv);
  if (u_hasDiffuseMap != 0) {
    vec4 layer = texture(u_diffuseMap, v_uv) * u_diffuseColor;
    albedo.rgb = mix(albedo.rgb, layer.rgb, layer.a);
  } else {
    albedo *= u_diffuseColor;
  }
  if (albedo.a < u_cutoff) discard;

  vec3 color;
  vec3 toEye = u_eye - v_world;
  float eyeDistance = length(toEye);
  vec3 V = toEye / max(eyeDistance, 1e-4);
  vec3 N = normalize(v_normal);
  if (!gl_FrontFacing) N = -N;
  if (u_lit != 0) {
    vec3 light = mix(u_ambientGround, u_ambientSky, N.y * 0.5 + 0.5);
    vec3 specular = vec3(0.0);
    float shininess = mix(8.0, 96.0, u_gloss);
    vec3 L = -u_sunDir;
    float ndl = max(dot(N, L), 0.0);
    if (ndl > 0.0) {
      float shadow = SunShadow();
      light += u_sunColor * ndl * shadow;
      vec3 H = normalize(L + V);
      specular += u_sunColor * pow(max(dot(N, H), 0.0), shininess) * u_gloss * shadow;
    }
    for (int i = 0; i < 8; ++i) {
      if (i >= u_lightCount) break;
      vec3 d = u_lightPos[i].xyz - v_world;
      float dist = length(d);
      float range = u_lightPos[i].w;
      if (dist >= range) continue;
      vec3 Ld = d / max(dist, 1e-4);
      float fall = 1.0 - (dist * dist) / (range * range);
      float atten = fall * fall;
      if (u_lightDir[i].w > 0.5) {
        float c = dot(-Ld, u_lightDir[i].xyz);
        atten *= smoothstep(u_lightColor[i].a, u_lightInner[i], c);
      }
      float nl = max(dot(N, Ld), 0.0);
      light += u_lightColor[i].rgb * nl * atten;
      vec3 H = normalize(Ld + V);
      specular += u_lightColor[i].rgb * pow(max(dot(N, H), 0.0), shininess) * u_gloss * atten;
    }
    color = albedo.rgb * light + specular;
  } else {
    color = albedo.rgb;
  }
  if (u_hasReflection != 0) {
    vec3 R = reflect(-V, N);
    vec3 env = texture(u_reflectionMap, R).rgb;
    float facing = 1.0 - max(dot(N, V), 0.0);
    float k = clamp(u_reflectionStrength * (0.7 + 0.6 * facing * facing * facing), 0.0, 1.0);
    // Reflections dim with the scene's light, so a mirror sphere is not bright at night.
    vec3 lightLevel = u_ambientSky + u_sunColor * 0.6;
    color = mix(color, env * min(lightLevel * 1.4, vec3(1.0)), k);
  }
  color += u_emission;
  if (u_fog.z > 0.5) {
    float f = clamp((eyeDistance - u_fog.x) / max(u_fog.y - u_fog.x, 1e-3), 0.0, 1.0);
    color = mix(color, u_fogColor, f);
  }
  fragColor = vec4(color, albedo.a);
}
)";

// ---------------------------------------------------------------------------------- shadow depth

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProj;
void main() { gl_Position = u_viewProj * (u_model * vec4(a_position, 1.0)); }
)";

const char* const kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// ------------------------------------------------------------------------------------ particles

const char* const kParticleVertex = R"(
layout(location = 0) in vec3 a_center;
layout(location = 1) in vec2 a_offset;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_viewProj;
uniform vec3 u_right;
uniform vec3 u_up;
uniform vec3 u_eye;
out vec2 v_uv;
out vec4 v_color;
out float v_distance;
void main() {
  vec3 world = a_center + u_right * a_offset.x + u_up * a_offset.y;
  v_uv = a_uv;
  v_color = a_color;
  v_distance = length(world - u_eye);
  gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = R"(
in vec2 v_uv;
in vec4 v_color;
in float v_distance;
out vec4 fragColor;
uniform sampler2D u_mainTex;
uniform vec4 u_tint;
uniform int u_additive;
uniform vec3 u_fog;
uniform vec3 u_fogColor;
void main() {
  vec4 c = texture(u_mainTex, v_uv) * v_color * u_tint;
  float f = u_fog.z > 0.5 ? clamp((v_distance - u_fog.x) / max(u_fog.y - u_fog.x, 1e-3), 0.0, 1.0) : 0.0;
  if (u_additive != 0) {
    fragColor = vec4(c.rgb * c.a * (1.0 - f), 1.0);
  } else {
    fragColor = vec4(mix(c.rgb, u_fogColor, f), c.a);
  }
}
)";

// ------------------------------------------------------------------------------------------ sky

const char* const kSkyVertex = R"(
out vec2 v_ndc;
void main() {
  // One triangle covering the screen, at the far plane.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 v_ndc;
out vec4 fragColor;
uniform mat4 u_invViewProj;
uniform vec3 u_eye;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform float u_stars;
uniform vec3 u_sunDir;
uniform vec3 u_discColor;
uniform int u_hasCube;
uniform samplerCube u_cube;

float Hash(vec3 p) {
  p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

void main() {
  vec4 far = u_invViewProj * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - u_eye);
  vec3 color;
  if (u_hasCube != 0) {
    color = texture(u_cube, dir).rgb;
  } else if (dir.y >= 0.0) {
    color = mix(u_horizon, u_zenith, pow(dir.y, 0.6));
  } else {
    color = mix(u_horizon, u_ground, min(1.0, -dir.y * 4.0));
  }
  if (u_stars > 0.0 && dir.y > 0.0) {
    vec3 cell = floor(dir * 260.0);
    float h = Hash(cell);
    float star = step(0.9975, h) * (0.4 + 0.6 * fract(h * 91.7));
    color += vec3(star * u_stars * smoothstep(0.02, 0.25, dir.y));
  }
  float toSun = max(dot(dir, -u_sunDir), 0.0);
  color += u_discColor * (smoothstep(0.9992, 0.9996, toSun) + 0.25 * pow(toSun, 24.0));
  fragColor = vec4(color, 1.0);
}
)";

// ------------------------------------------------------------------------------------ 2D overlay

const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kOverlayFragment = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
uniform sampler2D u_tex;
void main() { fragColor = texture(u_tex, v_uv) * v_color; }
)";

}  // namespace velorand::render::gl
