#pragma once
// A tree of buses (mixer groups) under one master, and named parameters exposed to code: the volume sliders of the
// settings set "MusicVolume" without knowing which bus it moves. Mixers are shared resources, made in code or by a
// content loader.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"

namespace platform {

class AudioMixer {
public:
    static std::shared_ptr<AudioMixer> Create(std::string name);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    const std::string& Name() const { return _name; }
    // The root bus, named "Master"; always there.
    AudioMixerGroup& Master() { return *_groups.front(); }

    // A new bus under `parent` (the master when nullptr or a bus of another mixer). A name already used gives the
    // existing bus and a warning, so content cannot make two buses that FindGroup cannot tell apart.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup* parent = nullptr);
    AudioMixerGroup* FindGroup(std::string_view name) const;
    // Master first, then in the order added.
    std::vector<AudioMixerGroup*> Groups() const;

    // Makes `parameter` read and write the volume (dB) of `group`. Re-exposing a name rebinds it.
    void ExposeVolume(std::string parameter, AudioMixerGroup& group);
    // A free parameter holding a plain number (effects the null backend does not model).
    void ExposeParameter(std::string parameter, float value);
    // False, with a warning naming the mixer, for a parameter that is not exposed.
    bool SetFloat(std::string_view parameter, float value);
    bool GetFloat(std::string_view parameter, float& value) const;

private:
    explicit AudioMixer(std::string name);

    struct Parameter {
        std::string name;
        Ref<AudioMixerGroup> group;   // none for a free parameter
        float value = 0.0f;
    };
    Parameter* FindParameter(std::string_view name);

    std::string _name;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<Parameter> _parameters;
};

}  // namespace platform
