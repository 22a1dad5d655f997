// Materials: one of our shaders plus named properties. The game addresses properties by the names its
// content uses; the shaders read these (every other name is kept and ignored by drawing):
//
//   _BaseColor           colour   main colour (paint), multiplied with the vertex colours
//   _MainTex             texture  main picture, multiplied in
//   _DiffuseMap          texture  a picture laid over the paint (decals, plates), blended by its alpha
//   _DiffuseColor        colour   tint of _DiffuseMap; without a map it tints the whole surface
//   _ReflectionMap       cube     environment reflected by the surface
//   _ReflectionStrength  float    0..1, how much of the reflection shows
//   _EmissionColor       colour   light the surface gives off (lit windows, lamps)
//   _Glossiness          float    0..1, size and strength of highlights
//   _Cutoff              float    alpha below which cut-out shaders drop pixels (0.5)
//   _TintColor           colour   particle tint
//   _IntenceVal          float    brightness of a light projector's material
//   _WindDirection       vector   sway of foliage (xyz direction and strength; w unused)
//
// Shader names: ours ("Standard", "Unlit", "Unlit/Transparent", "Transparent/Diffuse",
// "Particles/Alpha Blended", "Particles/Additive", "Projector/Light") and the names the game's content
// uses, mapped to ours ("Sprites/Diffuse": lit, alpha blended, both sides;
// "Transparent/Cutout/Diffuse Double sided": lit, cut out, both sides). An unknown name draws as
// "Standard" and is logged once.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace velorand::render {

enum class BlendMode { kOpaque, kCutout, kAlpha, kAdditive };
enum class ShaderProgram { kSurface, kParticle, kProjector };

struct ShaderInfo {
  std::string_view name;
  ShaderProgram program = ShaderProgram::kSurface;
  BlendMode blend = BlendMode::kOpaque;
  bool lit = true;
  bool doubleSided = false;
};

// The shader a name stands for; unknown names give the standard one (known = false).
const ShaderInfo& FindShader(std::string_view name, bool* known = nullptr);

class Material {
 public:
  explicit Material(std::string_view shaderName = "Standard");
  // A standard material of one colour.
  static std::shared_ptr<Material> Colored(Color c, std::string_view shaderName = "Standard");

  std::string name;

  void SetShader(std::string_view shaderName);
  const std::string& shaderName() const { return shaderName_; }
  const ShaderInfo& shader() const { return *shader_; }
  // Draw order among transparent materials: higher draws later.
  int renderQueue = 0;

  // A number standing for a property name, the same for the same name all run long (faster lookups).
  static int PropertyToID(std::string_view name);

  void SetColor(std::string_view property, Color c) { Set(PropertyToID(property), c); }
  void SetColor(int id, Color c) { Set(id, c); }
  void SetFloat(std::string_view property, float v) { Set(PropertyToID(property), v); }
  void SetFloat(int id, float v) { Set(id, v); }
  void SetVector(std::string_view property, Vector4 v) { Set(PropertyToID(property), v); }
  void SetVector(int id, Vector4 v) { Set(id, v); }
  void SetTexture(std::string_view property, TexturePtr t) { Set(PropertyToID(property), std::move(t)); }
  void SetCubeMap(std::string_view property, CubeMapPtr c) { Set(PropertyToID(property), std::move(c)); }
  void SetTexture(int id, TexturePtr t) { Set(id, std::move(t)); }
  void SetCubeMap(int id, CubeMapPtr c) { Set(id, std::move(c)); }

  // Absent properties read as the shader's defaults (white, 0, no texture).
  Color GetColor(std::string_view property) const { return GetColor(PropertyToID(property)); }
  Color GetColor(int id) const;
  float GetFloat(std::string_view property) const { return GetFloat(PropertyToID(property)); }
  float GetFloat(int id) const;
  Vector4 GetVector(std::string_view property) const { return GetVector(PropertyToID(property)); }
  Vector4 GetVector(int id) const;
  TexturePtr GetTexture(std::string_view property) const { return GetTexture(PropertyToID(property)); }
  TexturePtr GetTexture(int id) const;
  CubeMapPtr GetCubeMap(std::string_view property) const { return GetCubeMap(PropertyToID(property)); }
  CubeMapPtr GetCubeMap(int id) const;
  bool HasProperty(std::string_view property) const { return Find(PropertyToID(property)) != nullptr; }

  // The main colour ("_BaseColor").
  Color color() const { return GetColor(kBaseColor); }
  void SetColor(Color c) { Set(kBaseColor, c); }

  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
  // Whether the two draw alike once their main colours are set aside: the same shader, draw order
  // and every other property, so that their surfaces can share one draw with the colours in the
  // vertices.
  bool SameBesidesColor(const Material& other) const;
  // Bumped by every change, so a backend can skip re-sending unchanged materials.
  uint64_t version() const { return version_; }

  // Ids of the properties the shaders read.
  static const int kBaseColor, kMainTex, kDiffuseMap, kDiffuseColor, kReflectionMap, kReflectionStrength,
      kEmissionColor, kGlossiness, kCutoff, kTintColor, kIntenceVal, kWindDirection;

 private:
  using Value = std::variant<float, Color, Vector4, TexturePtr, CubeMapPtr>;
  struct Property {
    int id;
    Value value;
  };
  template <class T>
  void Set(int id, T value);
  const Value* Find(int id) const;

  std::string shaderName_;
  const ShaderInfo* shader_;
  std::vector<Property> properties_;
  uint64_t version_ = 1;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace velorand::render
