#pragma once
// Timed sequences that move the colour or opacity of one target (image, label, rich label, sprite, material,
// renderer, opacity group) to a goal, one step per frame. Nothing happens until the caller starts the sequence
// on one of its own components; it may `co_await` it to wait for the end. A target destroyed midway ends the
// sequence without touching it.

#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/time/Sequence.h"

namespace platform {
class Image;
class Label;
class RichLabel;
class SpriteRenderer;
class Renderer;
class OpacityGroup;
}  // namespace platform

namespace GameEngine {

class Fade {
public:
    Fade() = delete;

    // Red, green and blue jump to the goal's at once; the alpha moves from the target's own on a smooth step.
    // Game time.
    static platform::Sequence FadeImage(platform::Image* target, float duration, platform::Color color);
    static platform::Sequence FadeText(platform::Label* target, float duration, platform::Color color);
    static platform::Sequence FadeRichText(platform::RichLabel* target, float duration, platform::Color color);
    // The same on the sprite renderer's own material colour; it sets one more in-between colour than the others.
    static platform::Sequence FadeSprite(platform::SpriteRenderer* target, float duration, platform::Color color);

    // The material's main colour. `easeOut` false blends all four channels linearly from the start colour;
    // true blends from the present colour by a smooth step, so the change starts slowly and speeds up. Game time.
    static platform::Sequence FadeMaterial(const platform::MaterialPtr& target, float duration, platform::Color color,
                                           bool easeOut);
    // Only the alpha: the goal keeps the material's red, green and blue as they are when the fade starts.
    static platform::Sequence FadeMaterial(const platform::MaterialPtr& target, float duration, float targetAlpha);
    // The renderer's own material (made on first use), linear blend.
    static platform::Sequence FadeRenderer(platform::Renderer* target, float duration, platform::Color color);
    static platform::Sequence FadeRenderer(platform::Renderer* target, float duration, float targetAlpha);

    // The group's alpha on a smooth step; real time when `unscaled` (runs while the game is paused).
    static platform::Sequence FadeCanvasGroup(platform::OpacityGroup* target, float duration, float targetAlpha,
                                              bool unscaled);

    // Share of a fade one frame of `deltaTime` covers. A zero, negative or NaN duration covers everything at once,
    // so such a fade lands on its goal on its second step even while the game time stands still (0 / 0 would
    // leave it on NaN).
    static float Progress(float deltaTime, float duration);
};

}  // namespace GameEngine
