/*
 * Runs the credits in two stages: a sequence shows the cards one after another, then Update
 * scrolls the text upwards until it has passed. The sequence hands over by setting
 * _fadeGroupEnded, after placing the text one screen below its start and giving the user back the
 * scroll axes. Dragging pauses the automatic scroll. Both the end of the text and a skip set
 * _scenarioEnded, and _leftForStartScene keeps the start scene from being requested twice.
 */
#include "game/scenarios/CreditsScenario.h"

#include <algorithm>

#include "game/level/GameManager.h"
#include "game/menus/MenuFlow.h"
#include "game/ui/Fade.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/OpacityGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace GameEngine {

void CreditsScenario::Awake() {
    platform::ScrollRect* scroll = GetComponent<platform::ScrollRect>();
    if (!scroll) scroll = GetComponentInChildren<platform::ScrollRect>();
    _scrollRect.Reset(scroll);
    if (scroll) {
        // The configured axes are remembered and switched off so the user cannot scroll during the
        // cards; the sequence puts them back at its end.
        _horizontalScroll = scroll->Horizontal;
        _verticalScroll = scroll->Vertical;
        scroll->Horizontal = false;
        scroll->Vertical = false;
        // The bounds are ours (one screen below the start .. the text's height), not the window's ends.
        scroll->HoldContent = false;
    }
    for (const auto& card : FadeCanvasGroup)
        if (platform::OpacityGroup* group = card.Get()) group->Alpha = 0.0f;
}

void CreditsScenario::OnEnable() {
    // The listener captures this, so OnDisable must remove it; an id of 0 stands for no listener.
    if (platform::ScrollRect* scroll = _scrollRect.Get())
        _scrollListener = scroll->OnValueChanged.AddListener([this](platform::Vector2 v) { OnScrollValueChanged(v); });
}

void CreditsScenario::OnDisable() {
    if (platform::ScrollRect* scroll = _scrollRect.Get(); scroll && _scrollListener != 0)
        scroll->OnValueChanged.RemoveListener(_scrollListener);
    _scrollListener = 0;
}

platform::Vector2 CreditsScenario::MeasureScreen() const {
    // The container's rect in canvas units: the layout below is in canvas units too, so one "screen" means the
    // same on a small window, a large one and a dense display (screen pixels would overshoot on the latter).
    if (const platform::RectTransform* container = CanvasContainer.Get()) {
        const platform::Rect rect = container->GetRect();
        return {rect.width, rect.height};
    }
    if (const platform::Canvas* canvas = platform::Canvas::RootCanvasOf(GetGameObject())) return canvas->Size();
    return {};
}

void CreditsScenario::Start() {
    // Measured before the sequence starts, because the sequence and the scroll bounds both use
    // this height.
    _screenSize = MeasureScreen();
    for (platform::RectTransform* layout : {MadeByLayout.Get(), EndingLayout.Get()})
        if (layout) layout->SizeDelta.y = _screenSize.y;
    StartSequence(Scenario());
}

// Card references are read again after each wait, since a card may be gone by then. With a show
// duration of 3 and a delay between of 1, a card starts fading out after 3 s and is switched off
// after 4 s, so the fade out runs within the delay.
platform::Sequence CreditsScenario::Scenario() {
    co_await platform::WaitForSeconds(FadeGroupShowDelay);
    for (const auto& card : FadeCanvasGroup) {
        platform::OpacityGroup* group = card.Get();
        if (!group) continue;
        group->GetGameObject().SetActive(true);
        FadeCard(group, 1.0f);
        co_await platform::WaitForSeconds(FadeGroupShowDuration);
        if ((group = card.Get())) FadeCard(group, 0.0f);
        co_await platform::WaitForSeconds(FadeGroupDelayBetween);
        if ((group = card.Get())) group->GetGameObject().SetActive(false);
    }
    if (platform::RectTransform* madeBy = MadeByLayout.Get()) madeBy->GetGameObject().SetActive(false);
    if (platform::RectTransform* content = ScrollContent.Get()) content->AnchoredPosition.y = -_screenSize.y;
    if (platform::ScrollRect* scroll = _scrollRect.Get()) {
        scroll->Horizontal = _horizontalScroll;
        scroll->Vertical = _verticalScroll;
    }
    // Set last: until then Update does not scroll, so the text is in place before it moves.
    _fadeGroupEnded = true;
}

void CreditsScenario::FadeCard(platform::OpacityGroup* card, float to) {
    // A card still fading lands on its goal first, so it never stays half seen.
    if (platform::OpacityGroup* previous = _fadingCard.Get(); previous && previous != card) previous->Alpha = _cardFadeTo;
    _fadingCard.Reset(card);
    // Starts from the current alpha, so a card turned round halfway through its fade does not
    // jump.
    _cardFadeFrom = card->Alpha;
    _cardFadeTo = to;
    _cardFadeT = 0.0f;
}

// The same smooth step in real time as the game's other group fades.
void CreditsScenario::StepCardFade() {
    // Draws first and advances afterwards, so the goal is set exactly on a frame of its own. With
    // a progress of 0.5 per frame, t is 0, then 0.5, then 1, and the third frame sets the goal and
    // lets go of the card.
    platform::OpacityGroup* card = _fadingCard.Get();
    if (!card) return;
    if (_cardFadeT >= 1.0f) {
        card->Alpha = _cardFadeTo;
        _fadingCard.Reset();
        return;
    }
    card->Alpha = platform::Mathf::SmoothStep(_cardFadeFrom, _cardFadeTo, _cardFadeT);
    _cardFadeT += Fade::Progress(platform::Time::UnscaledDeltaTime(), FadeGroupFadeDuration);
}

void CreditsScenario::Update() {
    // Runs ahead of the ended check so that a fade under way still finishes after the credits are
    // skipped or over.
    StepCardFade();
    if (_scenarioEnded) {
        // The wait before the start scene is counted here rather than by a sequence: starting one takes its frame
        // from the heap, and the credits run out long after their scene has settled.
        if (!_leftForStartScene && platform::Time::GameTime() >= _leaveAt) {
            _leftForStartScene = true;
            GoToStartScene();
        }
        return;
    }
    if (!_fadeGroupEnded) return;
    const float dt = platform::Time::DeltaTime();
    // The setting itself is the countdown, used up once the cards are done; it is not restored
    // afterwards.
    if (ScrollDelay > 0.0f) {
        ScrollDelay -= dt;
        return;
    }
    if (_dragging || platform::Time::GameTime() - _lastDraggedTime < ScrollDelayAfterDrag) return;
    platform::RectTransform* content = ScrollContent.Get();
    if (!content) return;
    // The text travels from one screen below to its own height: with a screen of 600 and a text of
    // 2000 that is 2600 units, or 26 s at a speed of 100.
    if (content->AnchoredPosition.y >= content->GetRect().height) {
        EndScenario();
        return;
    }
    content->AnchoredPosition.y += ScrollSpeed * dt;
}

// Tests the conditions in the order Update does, so the two must be changed together.
CreditsScenario::Phase CreditsScenario::CurrentPhase() const {
    if (_scenarioEnded) return Phase::Ended;
    if (!_fadeGroupEnded) return Phase::Cards;
    if (ScrollDelay > 0.0f) return Phase::Waiting;
    if (_dragging) return Phase::Dragging;
    if (platform::Time::GameTime() - _lastDraggedTime < ScrollDelayAfterDrag) return Phase::Resting;
    return Phase::Scrolling;
}

float CreditsScenario::ContentOffset() const {
    const platform::RectTransform* content = ScrollContent.Get();
    return content ? content->AnchoredPosition.y : 0.0f;
}

void CreditsScenario::OnScrollValueChanged(platform::Vector2) {
    platform::RectTransform* content = ScrollContent.Get();
    if (!content) return;
    // Keeps a drag within the same range as the automatic scroll: with a screen of 600 and a text
    // of 2000, 2300 becomes 2000 and -700 becomes -600. The max keeps the upper bound from falling
    // below the lower one, which std::clamp requires.
    content->AnchoredPosition.y = std::clamp(content->AnchoredPosition.y, -_screenSize.y,
                                             std::max(-_screenSize.y, content->GetRect().height));
}

void CreditsScenario::OnDragBegin() {
    const platform::ScrollRect* scroll = _scrollRect.Get();
    // With both axes off, as during the cards, a drag is not taken up and so does not pause
    // anything.
    if (scroll && (scroll->Horizontal || scroll->Vertical)) _dragging = true;
}

void CreditsScenario::OnDragEnd() {
    // Only a drag that was taken up starts the rest period before scrolling resumes.
    if (_dragging) _lastDraggedTime = platform::Time::GameTime();
    _dragging = false;
}

void CreditsScenario::StopInteraction() {
    if (platform::ScrollRect* scroll = _scrollRect.Get()) {
        platform::OpacityGroup* group = scroll->GetComponent<platform::OpacityGroup>();
        // Added only when missing, so a second call finds the group made by the first.
        if (!group) group = &scroll->GetGameObject().AddComponent<platform::OpacityGroup>();
        group->Interactable = false;
    }
}

void CreditsScenario::GoToStartScene() {
    const GameManager* game = GameManager::TryGetInstance();
    MenuFlow::GotoLevel(game ? game->StartScene : std::string("_StartMenu"), false);
}

void CreditsScenario::EndScenario() {
    StopInteraction();
    // A repeated call leaves _leaveAt alone, so the delay is not started over.
    if (_scenarioEnded) return;
    _scenarioEnded = true;
    _leaveAt = platform::Time::GameTime() + ScenarioEndDelay;
}

void CreditsScenario::EndScenarioImmediately() {
    StopInteraction();
    _scenarioEnded = true;
    // Tests the departure rather than _scenarioEnded, so a skip during the end delay still leaves
    // at once.
    if (_leftForStartScene) return;
    _leftForStartScene = true;
    GoToStartScene();
}

}  // namespace GameEngine
