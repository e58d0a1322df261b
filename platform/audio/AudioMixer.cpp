/*
 * Owns a tree of buses and a list of named parameters that either drive a bus volume or hold a
 * plain number. The constructor makes the master bus first, and every later bus hangs from it or
 * from another bus of the same mixer. SetFloat and GetFloat look a parameter up by name, then go
 * to its bus if it has one and to the stored number otherwise.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/log/Log.h"

namespace platform {

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
}

AudioMixer::AudioMixer(std::string name) : _name(std::move(name)) {
    // Must stay the first element: Master() returns the front of the list, and AddGroup falls back
    // on it.
    _groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, "Master", nullptr)));
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    if (AudioMixerGroup* existing = FindGroup(name)) {
        Log::Warning("Audio mixer '" + _name + "': group '" + name + "' already exists; keeping the first one");
        return *existing;
    }
    // A parent from another mixer would tie this bus's gain to a tree with its own lifetime.
    if (!parent || &parent->Mixer() != this) parent = &Master();
    // Each bus is allocated separately, so parent pointers and returned references survive growth
    // of the vector.
    _groups.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(*this, std::move(name), parent)));
    return *_groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (const auto& g : _groups)
        if (g->Name() == name) return g.get();
    return nullptr;
}

std::vector<AudioMixerGroup*> AudioMixer::Groups() const {
    std::vector<AudioMixerGroup*> out;
    out.reserve(_groups.size());
    for (const auto& g : _groups) out.push_back(g.get());
    return out;
}

AudioMixer::Parameter* AudioMixer::FindParameter(std::string_view name) {
    for (auto& p : _parameters)
        if (p.name == name) return &p;
    return nullptr;
}

void AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup& group) {
    if (Parameter* p = FindParameter(parameter)) {
        p->group = Ref<AudioMixerGroup>(group);
        return;
    }
    _parameters.push_back({std::move(parameter), Ref<AudioMixerGroup>(group), 0.0f});
}

void AudioMixer::ExposeParameter(std::string parameter, float value) {
    if (Parameter* p = FindParameter(parameter)) {
        p->group = nullptr;
        p->value = value;
        return;
    }
    _parameters.push_back({std::move(parameter), nullptr, value});
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    Parameter* p = FindParameter(parameter);
    if (!p) {
        Log::Warning("Audio mixer '" + _name + "': no exposed parameter '" + std::string(parameter) + "'");
        return false;
    }
    // Once the bus is gone the handle yields null, and the parameter acts as a free one.
    if (AudioMixerGroup* g = p->group.Get())
        g->SetVolumeDb(value);
    else
        p->value = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    for (const auto& p : _parameters) {
        if (p.name != parameter) continue;
        value = p.group ? p.group->VolumeDb() : p.value;
        return true;
    }
    Log::Warning("Audio mixer '" + _name + "': no exposed parameter '" + std::string(parameter) + "'");
    return false;
}

}  // namespace platform
