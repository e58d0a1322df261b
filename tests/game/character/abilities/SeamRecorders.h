#pragma once
// Recorders installed in the sound and achievement seams for one test: they keep every request in order, so a
// test can say which sound was asked for, where, how loud and when. A looping request is answered with a real
// audio source on an object of its own, as the sound manager will answer it, so callers stop asking again.

#include <string>
#include <string_view>
#include <vector>

#include "game/achievements/AchievementSeam.h"
#include "game/sound/SoundSeam.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

namespace tesmora::test {

class SoundRecorder {
public:
    struct Heard {
        GameEngine::SfxRequest::Kinds Kind;
        std::string Clip;
        platform::Vector3 Position;
        float Volume;
        double GameTime;
        platform::AudioSource* Source;   // the source stopped (Stop) or handed back (PlayLooping)
    };

    SoundRecorder() {
        _previous = GameEngine::SoundSeam::SetHandler([this](const GameEngine::SfxRequest& r) {
            platform::Ref<platform::AudioSource> source = r.Source;
            if (r.Kind == GameEngine::SfxRequest::Kinds::PlayLooping)
                source = &platform::GameObject::Create("RecordedLoop").AddComponent<platform::AudioSource>();
            Requests.push_back({r.Kind, r.Clip ? r.Clip->Path : std::string(), r.Position, r.Volume,
                                platform::Time::GameTimeExact(), source.Get()});
            return r.Kind == GameEngine::SfxRequest::Kinds::PlayLooping ? source : platform::Ref<platform::AudioSource>();
        });
    }
    ~SoundRecorder() { GameEngine::SoundSeam::SetHandler(std::move(_previous)); }
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    // The clips asked for so far, in order; a stop reads "stop:" and the clip its source was started with.
    std::vector<std::string> Clips() const {
        std::vector<std::string> out;
        for (const Heard& h : Requests) {
            if (h.Kind != GameEngine::SfxRequest::Kinds::Stop) {
                out.push_back(h.Clip);
                continue;
            }
            std::string started;
            for (const Heard& s : Requests)
                if (s.Kind == GameEngine::SfxRequest::Kinds::PlayLooping && s.Source == h.Source) started = s.Clip;
            out.push_back("stop:" + started);
        }
        return out;
    }
    const Heard* Find(std::string_view clip) const {
        for (const Heard& h : Requests)
            if (h.Clip == clip) return &h;
        return nullptr;
    }

    std::vector<Heard> Requests;

private:
    GameEngine::SoundSeam::Handler _previous;
};

class AchievementRecorder {
public:
    AchievementRecorder() {
        _previous = GameEngine::AchievementSeam::SetHandler([this](std::string_view rule) { Rules.emplace_back(rule); });
    }
    ~AchievementRecorder() { GameEngine::AchievementSeam::SetHandler(std::move(_previous)); }
    AchievementRecorder(const AchievementRecorder&) = delete;
    AchievementRecorder& operator=(const AchievementRecorder&) = delete;

    std::vector<std::string> Rules;

private:
    GameEngine::AchievementSeam::Handler _previous;
};

}  // namespace tesmora::test
