/*
 * Runs colour and opacity fades as coroutines that advance once per frame. The public functions
 * only turn their target into a handle or weak pointer and return the matching local coroutine;
 * the renderer and alpha-only material forms first work out a material or goal and end up in
 * MaterialFade. Each step finds the target again, adds Fade::Progress to t and writes a blend, and
 * a fade whose target survives finishes by writing the exact goal. Fades know nothing of each
 * other, so two running on one target both write to it.
 */
#include "game/ui/Fade.h"

#include <limits>
#include <memory>

#include "platform/math/Mathf.h"
#include "platform/object/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RichLabel.h"

namespace GameEngine {

using platform::Color;
using platform::Mathf;
using platform::Material;
using platform::MaterialPtr;
using platform::NextFrame;
using platform::Ref;
using platform::Sequence;
using platform::Time;

namespace {

// The coroutines take their targets as handles, never as references or raw pointers: the frame outlives the
// caller's arguments, and a handle reads as none once its target is destroyed.

Color WithFadedAlpha(Color goal, float startAlpha, float t) {
    // The alpha does not move linearly: from 0 to 1 it is about 0.16 at t = 0.25 and 0.5 at t =
    // 0.5. SpriteFade can pass a t above 1, even infinity, so SmoothStep has to clamp it.
    return goal.WithAlpha(Mathf::SmoothStep(startAlpha, goal.a, t));
}

Sequence GraphicFade(Ref<platform::Graphic> target, float duration, Color goal) {
    if (!target) co_return;
    // Read when the sequence first runs, not when the Fade function is called, so an alpha changed
    // in between is the one used.
    const float startAlpha = target->Color.a;
    float t = 0.0f;
    target->Color = WithFadedAlpha(goal, startAlpha, t);
    co_await NextFrame();
    // The raw pointer is fetched anew after each wait, because the target may be destroyed while
    // the coroutine is suspended.
    while (platform::Graphic* graphic = target.Get()) {
        t += Fade::Progress(Time::DeltaTime(), duration);
        // With a duration of 1 s and frames of 0.25 s, the steps write t = 0, 0.25, 0.5 and 0.75,
        // and the fifth writes the goal and ends.
        if (t >= 1.0f) {
            graphic->Color = goal;
            co_return;
        }
        graphic->Color = WithFadedAlpha(goal, startAlpha, t);
        co_await NextFrame();
    }
}

// Reads the material afresh each step: the renderer may lose it or be destroyed between frames.
MaterialPtr MaterialOf(const Ref<platform::SpriteRenderer>& target) {
    platform::SpriteRenderer* sprite = target.Get();
    return sprite ? sprite->GetMaterial() : nullptr;
}

Sequence SpriteFade(Ref<platform::SpriteRenderer> target, float duration, Color goal) {
    float startAlpha = 0.0f;
    if (MaterialPtr material = MaterialOf(target)) {
        startAlpha = material->MainColor().a;
        material->SetMainColor(WithFadedAlpha(goal, startAlpha, 0.0f));
    } else {
        co_return;
    }
    co_await NextFrame();
    float t = 0.0f;
    // Tests before it adds the frame's share, so the last in-between colour is set one frame later than the
    // other colour fades set theirs.
    while (t < 1.0f) {
        MaterialPtr material = MaterialOf(target);
        if (!material) co_return;
        // With those same frames the fifth step writes t = 1 and the sequence ends only on the
        // sixth, after the loop.
        t += Fade::Progress(Time::DeltaTime(), duration);
        material->SetMainColor(WithFadedAlpha(goal, startAlpha, t));
        // Locals of a coroutine live on across a wait, so without this the fade would own the
        // material until the next frame.
        material.reset();
        co_await NextFrame();
    }
    if (MaterialPtr material = MaterialOf(target)) material->SetMainColor(goal);
}

// Weak, so a fade never keeps a destroyed renderer's material alive.
Sequence MaterialFade(std::weak_ptr<Material> target, float duration, Color goal, bool easeOut) {
    Color start;
    if (MaterialPtr material = target.lock()) start = material->MainColor();
    else co_return;
    float t = 0.0f;
    while (t < 1.0f) {
        MaterialPtr material = target.lock();
        if (!material) co_return;
        // Ease-out blends from where the colour is now, so each frame closes a growing share of what is left.
        Color now = easeOut ? Color::Lerp(material->MainColor(), goal, Mathf::SmoothStep(0.0f, 1.0f, t))
                            : Color::Lerp(start, goal, t);
        // For a channel going from 0 to 1, t = 0.25, 0.5 and 0.75 give the same values in the
        // linear blend but about 0.16, 0.58 and 0.93 with ease-out. Ease-out builds on its own
        // last result, so its path also depends on the frame rate.
        material->SetMainColor(now);
        material.reset();
        t += Fade::Progress(Time::DeltaTime(), duration);
        co_await NextFrame();
    }
    // The loop ends before a t of 1 or more is ever written, so this line is what lands the fade
    // on its goal.
    if (MaterialPtr material = target.lock()) material->SetMainColor(goal);
}

Sequence MaterialAlphaFade(std::weak_ptr<Material> target, float duration, float targetAlpha) {
    Color goal;
    // MaterialFade writes all four channels, so a red, green or blue changed elsewhere during the
    // fade is overwritten on the next step.
    if (MaterialPtr material = target.lock()) goal = material->MainColor().WithAlpha(targetAlpha);
    else co_return;
    co_await MaterialFade(target, duration, goal, false);
}

Sequence RendererFade(Ref<platform::Renderer> target, float duration, Color goal) {
    std::weak_ptr<Material> material;
    // The renderer is needed only here. The fade then follows this one material, unlike
    // SpriteFade, which asks its renderer again at each step.
    if (platform::Renderer* renderer = target.Get()) material = renderer->GetMaterial();
    if (material.expired()) co_return;
    co_await MaterialFade(material, duration, goal, false);
}

Sequence RendererAlphaFade(Ref<platform::Renderer> target, float duration, float targetAlpha) {
    Color goal;
    platform::Renderer* renderer = target.Get();
    if (!renderer) co_return;
    if (MaterialPtr material = renderer->GetMaterial()) goal = material->MainColor().WithAlpha(targetAlpha);
    else co_return;
    co_await RendererFade(target, duration, goal);
}

Sequence GroupFade(Ref<platform::OpacityGroup> target, float duration, float targetAlpha, bool unscaled) {
    if (!target) co_return;
    const float startAlpha = target->Alpha;
    float t = 0.0f;
    while (t < 1.0f) {
        platform::OpacityGroup* group = target.Get();
        if (!group) co_return;
        group->Alpha = Mathf::SmoothStep(startAlpha, targetAlpha, t);
        // While game time stands still, a scaled fade with a positive duration gains nothing and
        // waits at its present alpha.
        t += Fade::Progress(unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime(), duration);
        co_await NextFrame();
    }
    if (platform::OpacityGroup* group = target.Get()) group->Alpha = targetAlpha;
}

}  // namespace

float Fade::Progress(float deltaTime, float duration) {
    // Written as a negated test because comparisons with NaN are false, so `duration <= 0` would
    // let NaN through. Infinity pushes t past 1 in a single step.
    if (!(duration > 0.0f)) return std::numeric_limits<float>::infinity();
    return deltaTime / duration;
}

Sequence Fade::FadeImage(platform::Image* target, float duration, Color color) {
    return GraphicFade(Ref<platform::Graphic>(target), duration, color);
}

Sequence Fade::FadeText(platform::Label* target, float duration, Color color) {
    return GraphicFade(Ref<platform::Graphic>(target), duration, color);
}

Sequence Fade::FadeRichText(platform::RichLabel* target, float duration, Color color) {
    return GraphicFade(Ref<platform::Graphic>(target), duration, color);
}

Sequence Fade::FadeSprite(platform::SpriteRenderer* target, float duration, Color color) {
    return SpriteFade(Ref<platform::SpriteRenderer>(target), duration, color);
}

Sequence Fade::FadeMaterial(const MaterialPtr& target, float duration, Color color, bool easeOut) {
    // The shared pointer becomes a weak one as the argument is passed, so even a sequence that is
    // never started does not keep the material alive.
    return MaterialFade(target, duration, color, easeOut);
}

Sequence Fade::FadeMaterial(const MaterialPtr& target, float duration, float targetAlpha) {
    return MaterialAlphaFade(target, duration, targetAlpha);
}

Sequence Fade::FadeRenderer(platform::Renderer* target, float duration, Color color) {
    return RendererFade(Ref<platform::Renderer>(target), duration, color);
}

Sequence Fade::FadeRenderer(platform::Renderer* target, float duration, float targetAlpha) {
    return RendererAlphaFade(Ref<platform::Renderer>(target), duration, targetAlpha);
}

Sequence Fade::FadeCanvasGroup(platform::OpacityGroup* target, float duration, float targetAlpha, bool unscaled) {
    return GroupFade(Ref<platform::OpacityGroup>(target), duration, targetAlpha, unscaled);
}

}  // namespace GameEngine
