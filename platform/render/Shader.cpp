/*
 * Keeps the shaders of the process in one list that is searched by name. Find and Register both
 * reach it through Registry, so the built-in shaders are in place before content adds or replaces
 * one. Entries are shared and const: replacing one changes later lookups, while holders of the
 * earlier pointer keep the declaration they had.
 */
#include "platform/render/Shader.h"

namespace platform {

namespace {

std::vector<std::shared_ptr<const Shader>>& Registry() {
    // The lambda runs once, on the first call, whichever method makes it.
    static std::vector<std::shared_ptr<const Shader>> shaders = [] {
        std::vector<std::shared_ptr<const Shader>> list;
        Shader standard;
        standard.Name = "Standard";
        standard.Colors = {{"_Color", Color::White()}, {"_EmissionColor", Color::Black()}};
        // "_Pattern" picks a procedural surface (0 none, 1 stone, 2 lava, 3 wood, 4 glowing pad, 5 metal) whose
        // tiles are "_PatternScale" world units across.
        standard.Floats = {{"_Cutoff", 0.5f}, {"_Pattern", 0.0f}, {"_PatternScale", 1.0f}};
        standard.Textures = {"_MainTex"};
        list.push_back(std::make_shared<const Shader>(standard));

        Shader unlit;
        unlit.Name = "Unlit";
        unlit.Colors = {{"_Color", Color::White()}};
        unlit.Textures = {"_MainTex"};
        list.push_back(std::make_shared<const Shader>(unlit));

        // Copied from unlit, so a property added there also reaches Sprite, and Particle through
        // it.
        Shader sprite = unlit;
        sprite.Name = "Sprite";
        sprite.RenderQueue = Shader::TransparentQueue;
        sprite.DefaultBlendMode = BlendMode::Fade;
        list.push_back(std::make_shared<const Shader>(sprite));

        Shader particle = sprite;
        particle.Name = "Particle";
        list.push_back(std::make_shared<const Shader>(particle));

        // Starts from an empty shader instead of a copy, so it declares no texture property.
        Shader line;
        line.Name = "Line";
        line.Colors = {{"_Color", Color::White()}};
        line.RenderQueue = Shader::TransparentQueue;
        line.DefaultBlendMode = BlendMode::Fade;
        list.push_back(std::make_shared<const Shader>(line));
        return list;
    }();
    return shaders;
}

}  // namespace

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
    for (const auto& s : Registry())
        if (s->Name == name) return s;
    return nullptr;
}

// Goes through the list, so a shader registered as "Standard" takes the built-in's place here too.
std::shared_ptr<const Shader> Shader::Standard() { return Find("Standard"); }

void Shader::Register(Shader shader) {
    auto& list = Registry();
    auto made = std::make_shared<const Shader>(std::move(shader));
    for (auto& s : list)
        if (s->Name == made->Name) {
            // Replaced in place, which keeps names unique; Find returns the first match and would
            // never reach a second one.
            s = made;
            return;
        }
    list.push_back(made);
}

}  // namespace platform
