#pragma once
// A dialogue zone in the trigger test scene: the shipped speech box, an input manager fed real key presses (so
// the zone, the player's button-activation ability and the automatic advance all read the same interact button
// the game does), and short ways to build lists, press, and read what the box shows.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/dialogue/DialogueBox.h"
#include "game/dialogue/DialogueZone.h"
#include "game/input/InputManager.h"
#include "game/localization/LocalizationController.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/TextGraphic.h"
#include "tests/game/input/InputTestScene.h"
#include "tests/game/level/triggers/TriggerTestScene.h"
#include "tests/support/TestLanguageSource.h"

namespace tesmora::test {

// The language source of the dialogue tests: English and Turkish for every term they name ("One" reads "One."
// and "Bir."), plus a font term; the current language starts as English. The controller forgets it all at the end.
class DialogueLanguage {
public:
    struct Term {
        std::string Key, English, Turkish;
    };
    static inline const std::vector<Term> Terms = {
        {"One", "One.", "Bir."},
        {"Two", "Two.", "İki."},
        {"Three", "Three.", "Üç."},
        {"Four", "Four.", "Dört."},
        {"Long", "A long first line, typed out slowly.", "Yavaş yavaş yazılan, uzun bir ilk satır."},
        {"Turkish", "Cheese, rose, tree.", "Peynir, gül, ağaç: şöyle böyle İzmir."},
    };
    static constexpr const char* FontTerm = "Font_Dialogue_Test";

    DialogueLanguage() {
        for (const Term& t : Terms) _source.Text(t.Key, {t.English, t.Turkish});
        _source.Object(FontTerm, GameEngine::TermType::Font, {"DejaVu Sans:Bold", "DejaVu Sans:Oblique"});
        GameEngine::LocalizationController::SetLanguage(platform::Language::English, true);
    }

    // The term's line in English or Turkish.
    static std::string Line(const std::string& key, bool turkish = false) {
        for (const Term& t : Terms)
            if (t.Key == key) return turkish ? t.Turkish : t.English;
        return key;
    }

private:
    TestLanguageSource _source;
};

class DialogueScene {
public:
    static constexpr float Frame = TriggerScene::Frame;

    DialogueScene() { Input = &Scene.CreateWith<GameEngine::InputManager>("Input Manager"); }

    // A list of messages, one per term.
    static GameEngine::DialogueList List(const std::vector<std::string>& terms) {
        GameEngine::DialogueList list;
        for (const std::string& term : terms) {
            GameEngine::DialogueItem item;
            item.Text = term;
            list.Dialogues.push_back(std::move(item));
        }
        return list;
    }

    // A zone holding `lists`; `configure` sets its other fields before it wakes.
    GameEngine::DialogueZone& MakeZone(std::vector<GameEngine::DialogueList> lists,
                                       std::function<void(GameEngine::DialogueZone&)> configure = {}) {
        return Scene.MakeZone<GameEngine::DialogueZone>([&](GameEngine::DialogueZone& zone) {
            zone.DialogueList = std::move(lists);
            if (configure) configure(zone);
        });
    }

    // The interact key goes down for one frame (the input manager keeps ButtonDown for exactly that frame) and is
    // let go in the next: two frames, since the input system never applies a press and a release in one frame.
    void Press() {
        Keys().Feed(platform::InputEvent::KeyPress(platform::KeyCode::Space));
        Scene.Frames(1);
        Keys().Feed(platform::InputEvent::KeyRelease(platform::KeyCode::Space));
        Scene.Frames(1);
    }

    // What the open box shows; "" when no box is open.
    static std::string Shown(const GameEngine::DialogueZone& zone) {
        const GameEngine::DialogueBox* box = zone.Box();
        const platform::TextGraphic* text = box ? box->DialogueText.Get() : nullptr;
        return text ? text->Text : std::string();
    }

    // Frames until `done` holds (at most `limit`); false when it never did.
    bool FramesUntil(const std::function<bool()>& done, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Scene.Frames(1);
        }
        return done();
    }

    platform::InputSystem& Keys() { return Scene.Engine().GetSystem<platform::InputSystem>(); }

    InputFolders Folders;
    DialogueLanguage Language;
    TriggerScene Scene;
    GameEngine::InputManager* Input = nullptr;
};

}  // namespace tesmora::test
