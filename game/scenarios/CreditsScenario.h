#pragma once
// The credits: a few title cards fade in and out one after another, then the credits text scrolls up by itself
// from one screen below; a drag moves it and pauses the scroll for a while. Once the text has passed, the game
// goes back to the start scene. Sits on the scroll area's object, so it hears the area's drags. Everything is
// measured in canvas units (the container's own rect), so the layout is the same at every resolution and density.

#include <limits>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/time/Sequence.h"
#include "platform/ui/UIEventHandlers.h"

namespace platform {
class OpacityGroup;
class RectTransform;
class ScrollRect;
}  // namespace platform

namespace GameEngine {

class CreditsScenario : public platform::Component, public platform::BeginDragHandler,
                        public platform::EndDragHandler {
public:
    std::vector<platform::Ref<platform::OpacityGroup>> FadeCanvasGroup;   ///< the title cards, in order
    platform::Ref<platform::RectTransform> CanvasContainer;   ///< the area one "screen" is measured on
    platform::Ref<platform::RectTransform> ScrollContent;     ///< what scrolls (top-anchored in the scroll area)
    platform::Ref<platform::RectTransform> MadeByLayout;      ///< one screen high; the title cards' page
    platform::Ref<platform::RectTransform> EndingLayout;      ///< one screen high; the last words
    float ScrollDelay = 2.0f;            ///< s after the cards before the scroll; used up as its countdown
    float ScrollSpeed = 2.0f;            ///< canvas units per s
    float ScrollDelayAfterDrag = 2.0f;   ///< s the scroll waits after a drag ends
    float FadeGroupShowDelay = 2.0f;     ///< s before the first card
    float FadeGroupFadeDuration = 1.0f;  ///< s of each card's fade in and out (real time)
    float FadeGroupShowDuration = 3.0f;  ///< s from a card's fade in to its fade out
    float FadeGroupDelayBetween = 3.0f;  ///< s from a card's fade out to the next card
    float ScenarioEndDelay = 2.0f;       ///< s from the end of the text to the start scene

    std::string TypeName() const override { return "CreditsScenario"; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    virtual platform::Sequence Scenario();
    virtual void OnScrollValueChanged(platform::Vector2 value);
    virtual void OnDragBegin();
    virtual void OnDragEnd();
    virtual void EndScenario();
    virtual void EndScenarioImmediately();

    void OnBeginDrag(const platform::PointerEventData&) override { OnDragBegin(); }
    void OnEndDrag(const platform::PointerEventData&) override { OnDragEnd(); }

    // Where the credits are: the title cards, the wait before the scroll, scrolling, held by a drag, resting after
    // one, or done.
    enum class Phase { Cards, Waiting, Scrolling, Dragging, Resting, Ended };
    Phase CurrentPhase() const;
    // The content's anchored height above its start, canvas units (one screen below the start is -ScreenSize().y).
    float ContentOffset() const;

    // Read access for tests and replays.
    platform::Vector2 ScreenSize() const { return _screenSize; }
    bool FadeGroupEnded() const { return _fadeGroupEnded; }
    bool ScenarioEnded() const { return _scenarioEnded; }
    bool Dragging() const { return _dragging; }

private:
    platform::Vector2 MeasureScreen() const;
    // The cards fade here, a step each frame, rather than in a sequence of their own: a new sequence per fade
    // would allocate in the middle of the scene.
    void FadeCard(platform::OpacityGroup* card, float to);
    void StepCardFade();
    void StopInteraction();
    static void GoToStartScene();

    platform::Ref<platform::ScrollRect> _scrollRect;
    int _scrollListener = 0;
    bool _dragging = false;
    float _lastDraggedTime = -std::numeric_limits<float>::infinity();
    platform::Vector2 _screenSize{};
    bool _fadeGroupEnded = false;
    bool _scenarioEnded = false;
    bool _leftForStartScene = false;
    double _leaveAt = 0.0;   ///< game time at which an ended scenario goes to the start scene
    bool _horizontalScroll = false;
    bool _verticalScroll = false;
    platform::Ref<platform::OpacityGroup> _fadingCard;
    float _cardFadeFrom = 0.0f;
    float _cardFadeTo = 0.0f;
    float _cardFadeT = 1.0f;
};

}  // namespace GameEngine
