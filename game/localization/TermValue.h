#pragma once
// How a term's value reads as each C++ type the game asks for. A type accepts some term kinds; asking a term of
// another kind (a material from a texture term) gives nothing, and the controller logs it once per term.

#include <memory>
#include <optional>
#include <string>

#include "game/localization/TermData.h"
#include "platform/render/Material.h"
#include "platform/scene/AssetPath.h"
#include "platform/scene/TemplateRef.h"

namespace platform {
class AudioClip;
}

namespace GameEngine {

// A font as the text backend finds it: a fontconfig "Family:Style" name.
struct FontName {
    std::string Name;
    bool operator==(const FontName&) const = default;
};

template <class T>
struct TermValue;

// Any term reads as text: its TextData.
template <>
struct TermValue<std::string> {
    static constexpr const char* Name = "text";
    static bool Accepts(TermType) { return true; }
    static std::optional<std::string> Read(const TermContent& c) {
        if (c.TextData.empty()) return std::nullopt;
        return c.TextData;
    }
};

template <>
struct TermValue<FontName> {
    static constexpr const char* Name = "font";
    static bool Accepts(TermType t) { return t == TermType::Font; }
    static std::optional<FontName> Read(const TermContent& c) {
        if (c.ObjectData.empty()) return std::nullopt;
        return FontName{c.ObjectData};
    }
};

// Images (textures and sprites) and plain files are read by path; the backends load them.
template <>
struct TermValue<platform::AssetPath> {
    static constexpr const char* Name = "file";
    static bool Accepts(TermType t) { return t == TermType::Texture || t == TermType::Sprite || t == TermType::Object; }
    static std::optional<platform::AssetPath> Read(const TermContent& c) {
        if (c.ObjectData.empty()) return std::nullopt;
        return platform::AssetPath{c.ObjectData};
    }
};

template <>
struct TermValue<platform::TemplateRef> {
    static constexpr const char* Name = "template";
    static bool Accepts(TermType t) { return t == TermType::SceneObject; }
    static std::optional<platform::TemplateRef> Read(const TermContent& c) {
        if (c.ObjectData.empty()) return std::nullopt;
        return platform::TemplateRef{c.ObjectData};
    }
};

template <>
struct TermValue<std::shared_ptr<platform::AudioClip>> {
    static constexpr const char* Name = "audio clip";
    static bool Accepts(TermType t) { return t == TermType::AudioClip; }
    static std::optional<std::shared_ptr<platform::AudioClip>> Read(const TermContent& c);
};

template <>
struct TermValue<platform::MaterialPtr> {
    static constexpr const char* Name = "material";
    static bool Accepts(TermType t) { return t == TermType::Material; }
    static std::optional<platform::MaterialPtr> Read(const TermContent& c);
};

}  // namespace GameEngine
