#pragma once
// How a surface is drawn: a shader's named colour, float and texture properties, feature keywords and the blend
// state. Renderers share a material as a template until one asks for its own instance (Renderer::GetMaterial),
// so a colour change on one object never leaks to the others that use the same template.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Shader.h"

namespace platform {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

enum class BlendFactor {
    Zero = 0,
    One = 1,
    SrcAlpha = 5,
    OneMinusSrcAlpha = 10,
};

class Material {
public:
    static constexpr std::string_view MainColorProperty = "_Color";
    static constexpr std::string_view EmissionColorProperty = "_EmissionColor";
    static constexpr std::string_view MainTextureProperty = "_MainTex";
    static constexpr std::string_view EmissionKeyword = "_EMISSION";
    static constexpr std::string_view AlphaBlendKeyword = "_ALPHA_BLEND";
    static constexpr std::string_view AlphaTestKeyword = "_ALPHA_TEST";
    static constexpr std::string_view AlphaPremultiplyKeyword = "_ALPHA_PREMULTIPLY";

    // An unknown shader name logs a warning and falls back to "Standard".
    explicit Material(std::string name = "Material", std::string_view shader = "Standard");
    static MaterialPtr Create(std::string name = "Material", std::string_view shader = "Standard") {
        return std::make_shared<Material>(std::move(name), shader);
    }
    // A new material with every property, keyword and blend setting of this one, named "<name> (Instance)".
    MaterialPtr Clone() const;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& ShaderName() const { return _shader; }

    // Properties the shader declares, plus those defined on the material itself (content templates may add some).
    bool HasProperty(std::string_view name) const;
    void DefineColor(std::string_view name, Color initial);
    void DefineFloat(std::string_view name, float initial);
    void DefineTexture(std::string_view name, std::string path = {});

    // Reads give the value set, else the shader default, else zero (transparent black, 0, empty path). A write
    // to a name the shader does not declare is kept and read back, but HasProperty stays false: the shader
    // would ignore it.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    const std::string& GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::string path);

    // "_Color" and "_MainTex", the properties most code touches.
    Color MainColor() const { return GetColor(MainColorProperty); }
    void SetMainColor(Color c) { SetColor(MainColorProperty, c); }
    const std::string& MainTexture() const { return GetTexture(MainTextureProperty); }
    void SetMainTexture(std::string path) { SetTexture(MainTextureProperty, std::move(path)); }

    // Shader feature switches such as "_EMISSION".
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& Keywords() const { return _keywords; }

    // Switches the whole blend state (factors, depth writes, alpha keywords, queue) at run time.
    void SetBlendMode(BlendMode mode);
    BlendMode GetBlendMode() const { return _blendMode; }
    BlendFactor SourceBlend() const { return _srcBlend; }
    BlendFactor DestinationBlend() const { return _dstBlend; }
    bool DepthWrite() const { return _depthWrite; }
    bool IsTransparent() const { return RenderQueue() > Shader::AlphaTestQueue; }
    // The queue in use: the material's own, or the shader's when the material's is -1.
    int RenderQueue() const { return _renderQueue >= 0 ? _renderQueue : _shaderQueue; }
    int OwnRenderQueue() const { return _renderQueue; }
    void SetRenderQueue(int queue) {
        _renderQueue = queue < -1 ? -1 : queue;
        ++_version;
    }
    // Bumped by every change of what a draw item takes from the material (colours, textures, blend mode, queue), so
    // the render model can keep the items of materials that did not change.
    uint32_t Version() const { return _version; }

private:
    template <class T> struct Property {
        std::string Name;
        T Value;
        bool Declared;   // by the shader or DefineX; undeclared ones are only remembered writes
    };
    template <class T> static const Property<T>* FindIn(const std::vector<Property<T>>& list, std::string_view name);
    template <class T> static Property<T>* FindIn(std::vector<Property<T>>& list, std::string_view name);

    std::string _name;
    std::string _shader;
    int _shaderQueue = Shader::GeometryQueue;
    std::vector<Property<Color>> _colors;
    std::vector<Property<float>> _floats;
    std::vector<Property<std::string>> _textures;
    std::vector<std::string> _keywords;
    BlendMode _blendMode = BlendMode::Opaque;
    BlendFactor _srcBlend = BlendFactor::One;
    BlendFactor _dstBlend = BlendFactor::Zero;
    bool _depthWrite = true;
    int _renderQueue = -1;
    uint32_t _version = 0;
};

}  // namespace platform
