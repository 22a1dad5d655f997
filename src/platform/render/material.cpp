/*
 * Turns shader and property names into what a material is drawn with. A shader name is looked up
 * in a fixed table, and a property name becomes a small integer id from a shared registry. A
 * material keeps a pointer to its table entry and a list of values by id. Setting the shader or a
 * value raises its version, so a holder can tell that it changed. The getters search that list and
 * fall back to a default when the id is unset or holds a type they can't use.
 */
#include "platform/render/material.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <unordered_map>

#include "platform/core/log.h"

namespace velorand::render {

namespace {

// The first entry doubles as the fallback for unknown names, so Standard must stay first.
const ShaderInfo kShaders[] = {
    {"Standard", ShaderProgram::kSurface, BlendMode::kOpaque, true, false},
    {"Unlit", ShaderProgram::kSurface, BlendMode::kOpaque, false, false},
    {"Unlit/Transparent", ShaderProgram::kSurface, BlendMode::kAlpha, false, true},
    {"Transparent/Diffuse", ShaderProgram::kSurface, BlendMode::kAlpha, true, false},
    {"Transparent/Cutout/Diffuse", ShaderProgram::kSurface, BlendMode::kCutout, true, false},
    {"Transparent/Cutout/Diffuse Double sided", ShaderProgram::kSurface, BlendMode::kCutout, true, true},
    {"Sprites/Diffuse", ShaderProgram::kSurface, BlendMode::kAlpha, true, true},
    {"Particles/Alpha Blended", ShaderProgram::kParticle, BlendMode::kAlpha, false, true},
    {"Particles/Additive", ShaderProgram::kParticle, BlendMode::kAdditive, false, true},
    {"Projector/Light", ShaderProgram::kProjector, BlendMode::kAdditive, false, true},
};

struct PropertyNames {
  std::mutex mutex;
  std::unordered_map<std::string, int> ids;
};

// Built on first call, so static initialisers in other source files can ask for ids before this
// file's own statics are set up.
PropertyNames& Names() {
  static PropertyNames names;
  return names;
}

}  // namespace

const int Material::kBaseColor = Material::PropertyToID("_BaseColor");
const int Material::kMainTex = Material::PropertyToID("_MainTex");
const int Material::kDiffuseMap = Material::PropertyToID("_DiffuseMap");
const int Material::kDiffuseColor = Material::PropertyToID("_DiffuseColor");
const int Material::kReflectionMap = Material::PropertyToID("_ReflectionMap");
const int Material::kReflectionStrength = Material::PropertyToID("_ReflectionStrength");
const int Material::kEmissionColor = Material::PropertyToID("_EmissionColor");
const int Material::kGlossiness = Material::PropertyToID("_Glossiness");
const int Material::kCutoff = Material::PropertyToID("_Cutoff");
const int Material::kTintColor = Material::PropertyToID("_TintColor");
const int Material::kIntenceVal = Material::PropertyToID("_IntenceVal");
const int Material::kWindDirection = Material::PropertyToID("_WindDirection");

// Names must match exactly, case included. The reference points into the static table, so
// materials can keep its address.
const ShaderInfo& FindShader(std::string_view name, bool* known) {
  for (auto& s : kShaders)
    if (s.name == name) {
      if (known) *known = true;
      return s;
    }
  if (known) *known = false;
  return kShaders[0];
}

int Material::PropertyToID(std::string_view name) {
  auto& names = Names();
  std::lock_guard lock(names.mutex);
  // Ids start at 1 and follow the order of first use, so they may differ between runs and
  // shouldn't be saved. With two names known, asking for the first again offers 3, but emplace
  // keeps the old entry and 1 is returned.
  auto [it, added] = names.ids.emplace(std::string(name), static_cast<int>(names.ids.size()) + 1);
  return it->second;
}

Material::Material(std::string_view shaderName) {
  SetShader(shaderName);
}

std::shared_ptr<Material> Material::Colored(Color c, std::string_view shaderName) {
  auto m = std::make_shared<Material>(shaderName);
  m->SetColor(c);
  return m;
}

void Material::SetShader(std::string_view shaderName) {
  bool known = false;
  shader_ = &FindShader(shaderName, &known);
  // Keeps the name asked for even when Standard stands in for it.
  shaderName_ = std::string(shaderName);
  ++version_;
  if (!known) {
    static std::set<std::string> reported;
    // insert succeeds once per name, so a bad name shared by many materials is logged once.
    if (reported.insert(shaderName_).second)
      log::Warning("no shader named '" + shaderName_ + "'; drawing with Standard");
  }
}

template <class T>
void Material::Set(int id, T value) {
  // Goes up even when the new value equals the old one.
  ++version_;
  for (auto& p : properties_)
    if (p.id == id) {
      p.value = std::move(value);
      return;
    }
  properties_.push_back({id, std::move(value)});
}

// The template's body is visible only here, so a further value type needs its own line or callers
// won't link.
template void Material::Set<float>(int, float);
template void Material::Set<Color>(int, Color);
template void Material::Set<Vector4>(int, Vector4);
template void Material::Set<TexturePtr>(int, TexturePtr);
template void Material::Set<CubeMapPtr>(int, CubeMapPtr);

bool Material::SameBesidesColor(const Material& other) const {
  if (shader_ != other.shader_ || renderQueue != other.renderQueue) return false;
  auto count = [](const Material& m) {
    return std::count_if(m.properties_.begin(), m.properties_.end(),
                         [](const Property& p) { return p.id != kBaseColor; });
  };
  // Set keeps ids unique, so with equal counts a one-way search is enough. A colour plus a texture
  // against the same texture alone counts 1 and 1, and matches.
  if (count(*this) != count(other)) return false;
  for (const Property& p : properties_) {
    if (p.id == kBaseColor) continue;
    const Value* v = other.Find(p.id);
    // Values of different types under one id count as different.
    if (!v || !(*v == p.value)) return false;
  }
  return true;
}

// The pointer is good only until the next Set, which may overwrite the value or move the list.
const Material::Value* Material::Find(int id) const {
  for (auto& p : properties_)
    if (p.id == id) return &p.value;
  return nullptr;
}

Color Material::GetColor(int id) const {
  const Value* v = Find(id);
  if (v) {
    if (auto* c = std::get_if<Color>(v)) return *c;
    if (auto* q = std::get_if<Vector4>(v)) return {q->x, q->y, q->z, q->w};
  }
  // Unset emission must add no light, while other colours default to white, which leaves a product
  // unchanged.
  if (id == kEmissionColor) return Color::Black();
  return Color::White();
}

float Material::GetFloat(int id) const {
  const Value* v = Find(id);
  // A colour or vector stored under this id isn't converted; the defaults below apply.
  if (v)
    if (auto* f = std::get_if<float>(v)) return *f;
  if (id == kCutoff) return 0.5f;
  if (id == kIntenceVal) return 1.0f;
  if (id == kGlossiness) return 0.2f;
  return 0.0f;
}

Vector4 Material::GetVector(int id) const {
  const Value* v = Find(id);
  if (v) {
    if (auto* q = std::get_if<Vector4>(v)) return *q;
    if (auto* c = std::get_if<Color>(v)) return {c->r, c->g, c->b, c->a};
  }
  return {};
}

TexturePtr Material::GetTexture(int id) const {
  const Value* v = Find(id);
  if (v)
    if (auto* t = std::get_if<TexturePtr>(v)) return *t;
  return nullptr;
}

CubeMapPtr Material::GetCubeMap(int id) const {
  const Value* v = Find(id);
  if (v)
    if (auto* c = std::get_if<CubeMapPtr>(v)) return *c;
  return nullptr;
}

}  // namespace velorand::render
