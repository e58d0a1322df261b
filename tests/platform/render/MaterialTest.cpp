// Material: declared properties, values read back, keywords and the blend-mode switch.

#include "platform/render/Material.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"

using namespace platform;

namespace {

TEST(Material, HasPropertyAnswersWhatTheShaderDeclares) {
    Material standard("Wall");
    EXPECT_TRUE(standard.HasProperty("_Color"));
    EXPECT_TRUE(standard.HasProperty("_EmissionColor"));
    EXPECT_TRUE(standard.HasProperty("_MainTex"));
    EXPECT_FALSE(standard.HasProperty("_EffectAmount"));
    // An empty name counts as undeclared.
    EXPECT_FALSE(standard.HasProperty(""));

    // The second argument picks the shader. The same question about "_EmissionColor" gets another
    // answer here than for "Wall", so declarations belong to the shader.
    Material line("Guide", "Line");
    EXPECT_TRUE(line.HasProperty("_Color"));
    EXPECT_FALSE(line.HasProperty("_EmissionColor"));

    // A write to an undeclared name is remembered but does not make the shader declare it.
    standard.SetFloat("_EffectAmount", 1.0f);
    EXPECT_FLOAT_EQ(standard.GetFloat("_EffectAmount"), 1.0f);
    EXPECT_FALSE(standard.HasProperty("_EffectAmount"));
    // DefineFloat, unlike SetFloat, makes the name count as declared on this material.
    standard.DefineFloat("_EffectAmount", 0.0f);
    EXPECT_TRUE(standard.HasProperty("_EffectAmount"));
}

TEST(Material, ReadsGiveTheValueSetElseTheShaderDefault) {
    Material m("Crate");
    EXPECT_EQ(m.MainColor(), Color::White());
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Black());
    // A colour that is neither set nor declared reads as a default-constructed Color, without
    // failing.
    EXPECT_EQ(m.GetColor("_Missing"), Color());
    m.SetColor("_EmissionColor", Color(0.2f, 0.4f, 0.6f, 1));
    // SetMainColor writes the "_Color" property, so either way of reading it sees the red.
    m.SetMainColor(Color::Red());
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(m.GetColor("_Color"), Color::Red());
    m.SetMainTexture("Textures/Crate");
    EXPECT_EQ(m.MainTexture(), "Textures/Crate");
    m.SetInt("_Steps", 3);
    EXPECT_EQ(m.GetInt("_Steps"), 3);
}

TEST(Material, UnknownShaderFallsBackToStandard) {
    LogCapture log;
    // The shader name is resolved in the constructor, so the capture has to exist before the
    // material does.
    Material m("Odd", "NoSuchShader");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Material \"Odd\": unknown shader \"NoSuchShader\"; using \"Standard\""));
    EXPECT_EQ(m.ShaderName(), "Standard");
    EXPECT_TRUE(m.HasProperty("_EmissionColor"));
}

TEST(Material, RegisteredShaderDeclaresItsProperties) {
    Shader grey;
    grey.Name = "TestGreyscale";
    grey.Colors = {{"_Color", Color::White()}};
    grey.Floats = {{"_EffectAmount", 0.0f}};
    // Registration must come before the material is made. An unknown name would fall back to
    // "Standard", which declares "_EmissionColor", and the last check would fail.
    Shader::Register(grey);
    Material m("Locked", "TestGreyscale");
    EXPECT_TRUE(m.HasProperty("_EffectAmount"));
    EXPECT_FALSE(m.HasProperty("_EmissionColor"));
}

TEST(Material, KeywordsSwitchOnAndOffOnce) {
    Material m;
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    m.EnableKeyword("_EMISSION");
    m.EnableKeyword("_EMISSION");
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
    m.DisableKeyword("_EMISSION");
    // Enabled twice, disabled once: a keyword is a switch, not a counter.
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    // Switching off a keyword that was not on is harmless and leaves no entry behind.
    m.DisableKeyword("_NEVER_ON");
    EXPECT_TRUE(m.Keywords().empty());
}

// One row holds the full state expected after a switch to the mode: blend factors, depth writing,
// the three blend keywords and the effective render queue.
struct BlendCase {
    BlendMode mode;
    BlendFactor src, dst;
    bool depthWrite;
    bool alphaTest, alphaBlend, premultiply;
    int queue;
};

TEST(Material, BlendModeSetsTheWholeBlendState) {
    // Opaque and Cutout share their blend factors and differ only in the alpha-test keyword and
    // the queue. Fade and Transparent share a queue but differ in source factor and keyword, so no
    // single column tells all modes apart.
    const BlendCase cases[] = {
        {BlendMode::Opaque, BlendFactor::One, BlendFactor::Zero, true, false, false, false, 2000},
        {BlendMode::Cutout, BlendFactor::One, BlendFactor::Zero, true, true, false, false, 2450},
        {BlendMode::Fade, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, false, false, true, false, 3000},
        {BlendMode::Transparent, BlendFactor::One, BlendFactor::OneMinusSrcAlpha, false, false, false, true, 3000},
    };
    // A single material goes through all 4 x 4 = 16 pairs, a switch to the same mode included. A
    // fresh one per pair would hide state left over from earlier switches.
    Material m;
    // Each mode is entered from every other one, so no state of the previous mode may survive the switch.
    for (const auto& from : cases)
        for (const auto& to : cases) {
            m.SetBlendMode(from.mode);
            m.SetBlendMode(to.mode);
            EXPECT_EQ(m.GetBlendMode(), to.mode);
            EXPECT_EQ(m.SourceBlend(), to.src);
            EXPECT_EQ(m.DestinationBlend(), to.dst);
            EXPECT_EQ(m.DepthWrite(), to.depthWrite);
            EXPECT_EQ(m.IsKeywordEnabled(Material::AlphaTestKeyword), to.alphaTest);
            EXPECT_EQ(m.IsKeywordEnabled(Material::AlphaBlendKeyword), to.alphaBlend);
            EXPECT_EQ(m.IsKeywordEnabled(Material::AlphaPremultiplyKeyword), to.premultiply);
            EXPECT_EQ(m.RenderQueue(), to.queue);
            // Only queue 3000 counts as transparent here; Cutout at 2450 still counts as opaque.
            EXPECT_EQ(m.IsTransparent(), to.queue == 3000);
        }
    // Opaque hands the queue back to the shader.
    m.SetBlendMode(BlendMode::Opaque);
    // -1 means the material has no queue of its own. RenderQueue() then gives the shader's 2000,
    // as the Opaque row expects.
    EXPECT_EQ(m.OwnRenderQueue(), -1);
}

// A mode switch may clear only its own three keywords. Resetting the whole keyword set would pass
// the pair test above but lose "_EMISSION" here.
TEST(Material, BlendSwitchKeepsOtherKeywords) {
    Material m;
    m.EnableKeyword("_EMISSION");
    m.SetBlendMode(BlendMode::Fade);
    m.SetBlendMode(BlendMode::Opaque);
    EXPECT_TRUE(m.IsKeywordEnabled("_EMISSION"));
}

TEST(Material, CloneIsIndependent) {
    auto original = Material::Create("Glass");
    original->EnableKeyword("_EMISSION");
    original->SetMainColor(Color::Blue());
    original->SetBlendMode(BlendMode::Fade);
    // The clone takes over colour, keywords and blend mode, and its name gets the suffix "
    // (Instance)".
    MaterialPtr copy = original->Clone();
    EXPECT_EQ(copy->Name(), "Glass (Instance)");
    EXPECT_EQ(copy->MainColor(), Color::Blue());
    EXPECT_TRUE(copy->IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(copy->GetBlendMode(), BlendMode::Fade);
    // Colour and keyword are changed separately because each could be shared by mistake: a copy
    // that kept a reference to either would show its change in the original.
    copy->SetMainColor(Color::Green());
    copy->DisableKeyword("_EMISSION");
    EXPECT_EQ(original->MainColor(), Color::Blue());
    EXPECT_TRUE(original->IsKeywordEnabled("_EMISSION"));
}

}  // namespace
