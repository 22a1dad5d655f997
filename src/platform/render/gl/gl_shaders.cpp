/*
 * Holds the GLSL text of the GL renderer as vertex and fragment pairs: surfaces, shadow depth,
 * particles, sky, 2D overlay and upscale. In each pair the vertex stage reads attributes at fixed
 * locations, or just the vertex number when upscaling, and hands v_ values to a fragment stage
 * that writes fragColor. Outputs and inputs are matched by name and type, so both must be changed
 * together. The surface pair and the sky's fragment stage also depend on feature macros defined
 * ahead of the text. Both surface stages need the same set, because VERTEX_COLOUR and SHADOWS
 * change what one writes and the other relies on.
 */
#include "platform/render/gl/gl_shaders.h"

namespace velorand::render::gl {

// ------------------------------------------------------------------------------ lit and unlit surfaces

// Surfaces. Each feature (texture, decal layer, reflection, cut-out, shadows, lamps, fog, wind) is
// compiled in only where it is used: a software GPU runs both sides of every branch, so a feature
// switched off by a uniform would still cost its texture reads on every pixel. What varies slowly
// across a face (ambient, the sun's light and highlight, fog) is worked out per vertex; the game's
// faces are flat and small, and pixels are what such a GPU pays for.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_viewProj;
uniform mat4 u_shadowMatrix;
uniform vec3 u_wind;  // sway direction and strength
uniform float u_time;
uniform vec3 u_eye;
uniform vec3 u_sunDir;    // the way sunlight travels
uniform vec3 u_sunColor;  // black when there is no sun
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform float u_gloss;
uniform vec2 u_fog;  // start, end
#ifdef VERTEX_COLOUR
uniform vec4 u_baseColor;
uniform vec4 u_diffuseColor;
uniform vec3 u_emission;
uniform vec3 u_fogColor;
out vec4 v_base;    // rgb: what reaches the eye without the sun, fogged; a: opacity
out vec3 v_sunlit;  // what the sun adds where nothing shadows it, fogged
#endif
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out vec3 v_shadow;  // shadow-map coordinates, 0..1, already biased
out vec3 v_ambient;
out vec3 v_sun;
out vec3 v_specular;
out float v_fog;
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
#ifdef WIND
  // Sway grows with height above the object's base; the phase drifts across the ground.
  float wave = 0.65 + 0.35 * sin(u_time * 1.7 + world.x * 0.35 + world.z * 0.23);
  world.xyz += u_wind * (max(a_position.y, 0.0) * 0.08 * wave);
#endif
  vec3 N = normalize(u_normalMatrix * a_normal);
  vec3 toEye = u_eye - world.xyz;
  float distance = length(toEye);
#ifdef LIT
  vec3 V = toEye / max(distance, 1e-4);
  vec3 L = -u_sunDir;
  v_ambient = mix(u_ambientGround, u_ambientSky, N.y * 0.5 + 0.5);
  float ndl = dot(N, L);
  v_sun = u_sunColor * max(ndl, 0.0);
  float shininess = mix(8.0, 96.0, u_gloss);
  v_specular = ndl > 0.0 ? u_sunColor * pow(max(dot(N, normalize(L + V)), 0.0), shininess) * u_gloss : vec3(0.0);
#else
  v_ambient = vec3(1.0);
  v_sun = vec3(0.0);
  v_specular = vec3(0.0);
#endif
#ifdef FOG
  v_fog = clamp((distance - u_fog.x) / max(u_fog.y - u_fog.x, 1e-3), 0.0, 1.0);
#else
  v_fog = 0.0;
#endif
  v_world = world.xyz;
  v_normal = N;
  v_color = a_color;
  v_uv = a_uv;
#ifdef VERTEX_COLOUR
  vec4 albedo = u_baseColor * a_color * u_diffuseColor;
  float clear = 1.0 - v_fog;
  v_base = vec4((albedo.rgb * v_ambient + u_emission) * clear + u_fogColor * v_fog, albedo.a);
  v_sunlit = (albedo.rgb * v_sun + v_specular) * clear;
#endif
#ifdef SHADOWS
  // The sun's projection is orthographic (w is 1), so the map coordinates interpolate linearly and
  // the pixel stage only looks them up.
  v_shadow = (u_shadowMatrix * world).xyz * 0.5 + 0.5 - vec3(0.0, 0.0, 0.0015);
#else
  v_shadow = vec3(0.0);
#endif
  gl_Position = u_viewProj * world;
}
)";

// With VERTEX_COLOUR the vertex stage has done the shading, and only the cut-out test and shadow
// lookup remain; textures, lamps and reflections are ignored there. Otherwise the order matters:
// lamps add to the light before albedo multiplies it, the highlight is added untinted, then
// reflection, emission and finally fog, which therefore veils them all. LIGHT_COUNT may not exceed
// the arrays' 8 entries. A lamp of range 10 seen from 5 away has fall 1 - 25/100 = 0.75 and atten
// 0.5625, and reaches exactly zero at 10. For a projected beam, a facing of 0.0625 is raised to
// 0.5.
const char* const kSurfaceFragment = R"(
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in vec3 v_shadow;
in vec3 v_ambient;
in vec3 v_sun;
in vec3 v_specular;
in float v_fog;
out vec4 fragColor;

uniform vec4 u_baseColor;
uniform sampler2D u_mainTex;
uniform sampler2D u_diffuseMap;
uniform vec4 u_diffuseColor;
uniform samplerCube u_reflectionMap;
uniform float u_reflectionStrength;
uniform vec3 u_emission;
uniform float u_cutoff;
uniform vec3 u_eye;
uniform vec3 u_sunColor;
uniform vec3 u_ambientSky;
uniform vec4 u_lightPos[8];    // xyz position, w range
uniform vec4 u_lightDir[8];    // xyz direction, w: 0 point, 1 spot, 2 projected beam
uniform vec4 u_lightColor[8];  // rgb colour, a: cosine of the cone's edge
uniform float u_lightInner[8]; // cosine where the cone is at full strength
uniform vec3 u_fogColor;
#if defined(SHADOWS) && !defined(SOFT_SHADOWS)
uniform sampler2D u_shadowMap;  // hard shadows read the depth itself: one texel, no filter
#else
uniform sampler2DShadow u_shadowMap;
#endif
uniform float u_shadowTexel;

#ifdef SHADOWS
// Pixels outside the map (beyond the shadow distance) read its rim, which keeps the far depth: sunlit.
float SunShadow() {
  vec3 p = vec3(v_shadow.xy, min(v_shadow.z, 1.0));
#ifdef SOFT_SHADOWS
  // Four linearly filtered taps half a texel apart: each already blends a 2x2 texel square.
  float h = 0.5 * u_shadowTexel;
  return 0.25 * (texture(u_shadowMap, p + vec3(-h, -h, 0.0)) + texture(u_shadowMap, p + vec3(h, -h, 0.0)) +
                 texture(u_shadowMap, p + vec3(-h, h, 0.0)) + texture(u_shadowMap, p + vec3(h, h, 0.0)));
#else
  // The texel under the pixel (the map filters nearest and clamps to its rim) and a compare: a plain
  // read costs a software GPU less than a fetch by texel number.
  return textureLod(u_shadowMap, p.xy, 0.0).r >= p.z ? 1.0 : 0.0;
#endif
}
#endif

#ifdef VERTEX_COLOUR
in vec4 v_base;
in vec3 v_sunlit;

void main() {
#ifdef CUTOUT
  if (v_base.a < u_cutoff) discard;
#endif
#ifdef SHADOWS
  float shadow = SunShadow();
#else
  float shadow = 1.0;
#endif
  fragColor = vec4(v_base.rgb + v_sunlit * shadow, v_base.a);
}
#else
void main() {
  vec4 albedo = u_baseColor * v_color;
#ifdef MAIN_TEX
  albedo *= texture(u_mainTex, v_uv);
#endif
#ifdef DIFFUSE_MAP
  vec4 layer = texture(u_diffuseMap, v_uv) * u_diffuseColor;
  albedo.rgb = mix(albedo.rgb, layer.rgb, layer.a);
#else
  albedo *= u_diffuseColor;
#endif
#ifdef CUTOUT
  if (albedo.a < u_cutoff) discard;
#endif

  vec3 color = albedo.rgb;
#ifdef LIT
#ifdef SHADOWS
  // Faces turned away from the sun get none of its light whatever the lookup says; testing for them
  // costs a software GPU more than the one read.
  float shadow = SunShadow();
#else
  float shadow = 1.0;
#endif
  vec3 light = v_ambient + v_sun * shadow;
#ifdef LIGHT_COUNT
  // The lamps that reach this object, a fixed number per variant so the loop unrolls. A spot light
  // fades out across the rim of its cone; a projected beam lights whatever faces it nearly evenly,
  // so the road it grazes takes its light as a wall square to it does, only a little less.
  vec3 N = normalize(v_normal);
  if (!gl_FrontFacing) N = -N;
  for (int i = 0; i < LIGHT_COUNT; ++i) {
    vec3 d = u_lightPos[i].xyz - v_world;
    float range = u_lightPos[i].w;
    float dist2 = dot(d, d);
    vec3 Ld = d * inversesqrt(max(dist2, 1e-8));
    float fall = max(1.0 - dist2 / (range * range), 0.0);
    float atten = fall * fall;
    float kind = u_lightDir[i].w;  // 0 point, 1 spot, 2 projected beam
    if (kind > 0.5) atten *= smoothstep(u_lightColor[i].a, u_lightInner[i], dot(-Ld, u_lightDir[i].xyz));
    float facing = max(dot(N, Ld), 0.0);
    if (kind > 1.5) facing = sqrt(sqrt(facing));
    light += u_lightColor[i].rgb * (facing * atten);
  }
#endif
  color = albedo.rgb * light + v_specular * shadow;
#endif
#ifdef REFLECTION
  vec3 Nr = normalize(v_normal);
  if (!gl_FrontFacing) Nr = -Nr;
  vec3 V = normalize(u_eye - v_world);
  vec3 env = texture(u_reflectionMap, reflect(-V, Nr)).rgb;
  float facing = 1.0 - max(dot(Nr, V), 0.0);
  float k = clamp(u_reflectionStrength * (0.7 + 0.6 * facing * facing * facing), 0.0, 1.0);
  // Reflections dim with the scene's light, so a mirror sphere is not bright at night.
  vec3 lightLevel = u_ambientSky + u_sunColor * 0.6;
  color = mix(color, env * min(lightLevel * 1.4, vec3(1.0)), k);
#endif
  color += u_emission;
#ifdef FOG
  color = mix(color, u_fogColor, v_fog);
#endif
  fragColor = vec4(color, albedo.a);
}
#endif
)";

// ---------------------------------------------------------------------------------- shadow depth

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProj;
void main() { gl_Position = u_viewProj * (u_model * vec4(a_position, 1.0)); }
)";

// The colour written here goes nowhere in the shadow pass, whose framebuffer has no colour buffer;
// the rasterizer stores the depth that comes from gl_Position. Nothing is sampled or discarded, so
// a caster's shadow has the outline of its triangles. An NDC depth of 0.2 is stored as 0.6, the
// same 0.5 scale and offset the surface vertex stage applies to v_shadow. Lookups therefore agree
// with the map only while u_shadowMatrix there is the view-projection used to draw the casters
// here.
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

// Fog works differently for the two kinds of particle. Blended ones turn towards the fog colour
// and keep their alpha. Additive ones fade to black instead, because adding fog colour would
// brighten a background that already has its own fog; they also skip u_light, so a glow does not
// dim at night. Their alpha is multiplied into the colour and written as 1, so it must not be
// applied again by other means. u_fog holds start, end and a switch: with 20, 100 and 1, a
// particle 60 away gets f = 0.5. The 1e-3 floor avoids dividing by zero when start equals end.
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
uniform vec3 u_light;  // how lit the scene is: smoke is grey by day and dark at night
void main() {
  vec4 c = texture(u_mainTex, v_uv) * v_color * u_tint;
  float f = u_fog.z > 0.5 ? clamp((v_distance - u_fog.x) / max(u_fog.y - u_fog.x, 1e-3), 0.0, 1.0) : 0.0;
  if (u_additive != 0) {
    fragColor = vec4(c.rgb * c.a * (1.0 - f), 1.0);
  } else {
    fragColor = vec4(mix(c.rgb * u_light, u_fogColor, f), c.a);
  }
}
)";

// ------------------------------------------------------------------------------------------ sky

// The sky is a dome around the camera whose colours are worked out per vertex, so the pixels it
// covers cost next to nothing; stars are tiny quads on the dome and the sun (or moon) a disc.
const char* const kSkyVertex = R"(
layout(location = 0) in vec3 a_position;  // a direction (the dome), or a point near one (stars, disc)
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
uniform mat4 u_viewProj;  // the camera's rotation only: the sky never comes closer
uniform mat4 u_model;
uniform int u_mode;       // 0 dome, 1 stars, 2 disc, 3 cube map
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_tint;      // stars: brightness; disc: its colour
out vec4 v_color;
out vec2 v_uv;
out vec3 v_dir;
void main() {
  vec3 p = (u_model * vec4(a_position, 1.0)).xyz;
  vec3 d = normalize(p);
  if (u_mode == 0) {
    vec3 c = d.y >= 0.0 ? mix(u_horizon, u_zenith, pow(d.y, 0.6)) : mix(u_horizon, u_ground, min(1.0, -d.y * 4.0));
    v_color = vec4(c, 1.0);
  } else {
    // Stars fade out towards the horizon.
    float fade = u_mode == 1 ? smoothstep(0.02, 0.25, d.y) : 1.0;
    v_color = vec4(u_tint * a_color.rgb * fade, 1.0);
  }
  v_uv = a_uv;
  v_dir = p;
  vec4 clip = u_viewProj * vec4(p, 1.0);
  gl_Position = clip.xyww;  // on the far plane: only uncovered pixels are drawn
}
)";

// Dome and stars arrive fully coloured from the vertex stage and pass straight through. The cube
// map is read with v_dir as interpolated, since a cube lookup needs only a direction and not unit
// length. Without SKYBOX, mode 3 falls through to the plain vertex colour, so that mode needs the
// macro. For the disc, r is the squared distance from the centre: 0 at uv (0.5, 0.5), 1 at the
// middle of an edge, 2 at a corner. There step() removes the glow term, which would otherwise be
// 0.35 * (1 - 2) = -0.35. Alpha stays 1, so the falloff lies in the colour alone.
const char* const kSkyFragment = R"(
in vec4 v_color;
in vec2 v_uv;
in vec3 v_dir;
out vec4 fragColor;
uniform int u_mode;
uniform samplerCube u_cube;
void main() {
#ifdef SKYBOX
  if (u_mode == 3) {
    fragColor = vec4(texture(u_cube, v_dir).rgb, 1.0);
    return;
  }
#endif
  if (u_mode == 2) {
    vec2 q = v_uv * 2.0 - 1.0;
    float r = dot(q, q);
    float a = smoothstep(1.0, 0.8, r) + 0.35 * (1.0 - r) * step(r, 1.0);
    fragColor = vec4(v_color.rgb * a, 1.0);
  } else {
    fragColor = v_color;
  }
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

// One shader serves pictures and text, because single-channel textures are uploaded with a swizzle
// that reads as white with the coverage as alpha. A coverage of 0.5 under a half-opaque red vertex
// gives (1, 0, 0, 0.25). The colour is not multiplied by alpha here, so blending has to do it. The
// texture is read for every pixel, so a plain coloured shape needs a white texel to sample.
// Positions come in the units of u_screen, counted from the lower left: on an 800 by 600 screen
// (0, 0) maps to (-1, -1) and (400, 300) to the centre.
const char* const kOverlayFragment = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
uniform sampler2D u_tex;
void main() { fragColor = texture(u_tex, v_uv) * v_color; }
)";

// ------------------------------------------------------------------------------------- upscale

// The scene drawn smaller than the screen, stretched over it: one triangle that covers the screen,
// each pixel a filtered read of the scene.
const char* const kUpscaleVertex = R"(
out vec2 v_uv;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_uv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The scene covers the lower left corner of its target: u_extent is that corner's share of the target
// and u_clamp keeps the filter half a texel inside it, so its border never blends with what lies
// beyond (an older, larger picture).
const char* const kUpscaleFragment = R"(
in vec2 v_uv;
out vec4 fragColor;
uniform sampler2D u_tex;
uniform vec2 u_extent;
uniform vec4 u_clamp;
void main() { fragColor = texture(u_tex, clamp(v_uv * u_extent, u_clamp.xy, u_clamp.zw)); }
)";

}  // namespace velorand::render::gl
