/*
 * Fills a material from a shader's declared defaults and then holds the values, keywords and blend
 * state that draws read. The constructor copies the shader's property lists in and applies its
 * default blend mode; later reads and writes look names up in one list per value type. Writes to
 * colours, textures and the blend mode raise the version, while float and keyword writes do not.
 */
#include "platform/render/Material.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace platform {

// A linear search by exact name that returns a pointer into the vector, valid only until an entry
// is added to that list. Null means the name was never declared or written.
template <class T>
const Material::Property<T>* Material::FindIn(const std::vector<Property<T>>& list, std::string_view name) {
    for (const auto& p : list)
        if (p.Name == name) return &p;
    return nullptr;
}

template <class T> Material::Property<T>* Material::FindIn(std::vector<Property<T>>& list, std::string_view name) {
    for (auto& p : list)
        if (p.Name == name) return &p;
    return nullptr;
}

Material::Material(std::string name, std::string_view shader) : _name(std::move(name)) {
    std::shared_ptr<const Shader> s = Shader::Find(shader);
    // An unknown name still gives a usable material. The name stored below is then that of the
    // shader found, not the one asked for.
    if (!s) {
        Log::Warning("Material \"" + _name + "\": unknown shader \"" + std::string(shader) + "\"; using \"Standard\"");
        s = Shader::Standard();
    }
    _shader = s->Name;
    _shaderQueue = s->RenderQueue;
    for (const auto& [n, c] : s->Colors) _colors.push_back({n, c, true});
    for (const auto& [n, f] : s->Floats) _floats.push_back({n, f, true});
    for (const auto& n : s->Textures) _textures.push_back({n, {}, true});
    SetBlendMode(s->DefaultBlendMode);
    // A blended shader already sits in its own queue; the material follows it until told otherwise.
    _renderQueue = -1;
}

// The copy also takes the source's version count, so equal versions do not mean two materials are
// the same one. Cloning a clone appends the suffix a second time.
MaterialPtr Material::Clone() const {
    auto copy = std::make_shared<Material>(*this);
    copy->_name = _name + " (Instance)";
    return copy;
}

bool Material::HasProperty(std::string_view name) const {
    if (auto* p = FindIn(_colors, name)) return p->Declared;
    if (auto* p = FindIn(_floats, name)) return p->Declared;
    if (auto* p = FindIn(_textures, name)) return p->Declared;
    return false;
}

// Defining a name that already exists overwrites its value, and turns an entry left by an earlier
// undeclared write into a declared one.
void Material::DefineColor(std::string_view name, Color initial) {
    ++_version;
    if (auto* p = FindIn(_colors, name)) {
        p->Declared = true;
        p->Value = initial;
    } else {
        _colors.push_back({std::string(name), initial, true});
    }
}

// Leaves the version alone, because floats are not among the values that draw items take from a
// material.
void Material::DefineFloat(std::string_view name, float initial) {
    if (auto* p = FindIn(_floats, name)) {
        p->Declared = true;
        p->Value = initial;
    } else {
        _floats.push_back({std::string(name), initial, true});
    }
}

void Material::DefineTexture(std::string_view name, std::string path) {
    ++_version;
    if (auto* p = FindIn(_textures, name)) {
        p->Declared = true;
        p->Value = std::move(path);
    } else {
        _textures.push_back({std::string(name), std::move(path), true});
    }
}

Color Material::GetColor(std::string_view name) const {
    auto* p = FindIn(_colors, name);
    return p ? p->Value : Color{};
}

// A new entry is stored as undeclared; an existing one keeps its declared flag, so writing never
// changes what HasProperty answers for it.
void Material::SetColor(std::string_view name, Color value) {
    ++_version;
    if (auto* p = FindIn(_colors, name))
        p->Value = value;
    else
        _colors.push_back({std::string(name), value, false});
}

float Material::GetFloat(std::string_view name) const {
    auto* p = FindIn(_floats, name);
    return p ? p->Value : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
    if (auto* p = FindIn(_floats, name))
        p->Value = value;
    else
        _floats.push_back({std::string(name), value, false});
}

// Returns a reference, so a missing name needs a string that outlives the call. A reference to a
// stored path can dangle once another texture is added and the list reallocates.
const std::string& Material::GetTexture(std::string_view name) const {
    static const std::string none;
    auto* p = FindIn(_textures, name);
    return p ? p->Value : none;
}

void Material::SetTexture(std::string_view name, std::string path) {
    ++_version;
    if (auto* p = FindIn(_textures, name))
        p->Value = std::move(path);
    else
        _textures.push_back({std::string(name), std::move(path), false});
}

// The check keeps each keyword in the list at most once.
void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) _keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    _keywords.erase(std::remove(_keywords.begin(), _keywords.end(), keyword), _keywords.end());
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

// Replaces the material's own queue in every mode, so a custom SetRenderQueue value must be set
// after this call, not before.
void Material::SetBlendMode(BlendMode mode) {
    ++_version;
    _blendMode = mode;
    // Sets all three alpha keywords each time, so none is left over from the previous mode.
    auto keywords = [&](bool alphaTest, bool alphaBlend, bool premultiply) {
        alphaTest ? EnableKeyword(AlphaTestKeyword) : DisableKeyword(AlphaTestKeyword);
        alphaBlend ? EnableKeyword(AlphaBlendKeyword) : DisableKeyword(AlphaBlendKeyword);
        premultiply ? EnableKeyword(AlphaPremultiplyKeyword) : DisableKeyword(AlphaPremultiplyKeyword);
    };
    switch (mode) {
        case BlendMode::Opaque:
            _srcBlend = BlendFactor::One;
            _dstBlend = BlendFactor::Zero;
            _depthWrite = true;
            keywords(false, false, false);
            _renderQueue = -1;
            break;
        // Blends like Opaque and still writes depth; only the keyword and the queue differ.
        case BlendMode::Cutout:
            _srcBlend = BlendFactor::One;
            _dstBlend = BlendFactor::Zero;
            _depthWrite = true;
            keywords(true, false, false);
            _renderQueue = Shader::AlphaTestQueue;
            break;
        // Weights the source by its alpha: at alpha 0.25 the result is 0.25 of the source plus
        // 0.75 of what is behind it.
        case BlendMode::Fade:
            _srcBlend = BlendFactor::SrcAlpha;
            _dstBlend = BlendFactor::OneMinusSrcAlpha;
            _depthWrite = false;
            keywords(false, true, false);
            _renderQueue = Shader::TransparentQueue;
            break;
        // The source is added at full strength, so its colour must already be multiplied by alpha,
        // which the premultiply keyword signals. At alpha 0.25 the background still keeps 0.75.
        case BlendMode::Transparent:
            _srcBlend = BlendFactor::One;
            _dstBlend = BlendFactor::OneMinusSrcAlpha;
            _depthWrite = false;
            keywords(false, false, true);
            _renderQueue = Shader::TransparentQueue;
            break;
    }
}

}  // namespace platform
