#pragma once
// One bus of an audio mixer: sources routed to it are scaled by its volume and by the volumes of the buses above
// it, up to the mixer's master. Sources hold it by handle, so a mixer that goes away leaves them routed straight
// to the listener.

#include <string>

#include "platform/object/Ref.h"

namespace platform {

class AudioMixer;

class AudioMixerGroup : public Object {
public:
    // Quietest level in decibels; at or below it the bus is silent.
    static constexpr float MinDb = -80.0f;
    // Loudest boost a bus accepts.
    static constexpr float MaxDb = 20.0f;

    const std::string& Name() const { return _name; }
    AudioMixer& Mixer() const { return *_mixer; }
    // nullptr for the master bus.
    AudioMixerGroup* Parent() const { return _parent; }

    float VolumeDb() const { return _volumeDb; }
    // Clamped to [MinDb, MaxDb]; NaN is refused with a warning.
    void SetVolumeDb(float db);
    // 10^(dB / 20), and 0 at MinDb.
    float VolumeLinear() const;
    // Linear gain, 0 (silent) to 10 (+20 dB); 0 and below give MinDb.
    void SetVolumeLinear(float gain);
    // This bus's gain times every parent's: what a source routed here is multiplied by.
    float EffectiveVolume() const;

    // Linear gain of a level in decibels, with the same silence floor as the buses.
    static float DbToLinear(float db);
    static float LinearToDb(float gain);

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
        : _mixer(&mixer), _parent(parent), _name(std::move(name)) {}

    AudioMixer* _mixer;
    AudioMixerGroup* _parent;
    std::string _name;
    float _volumeDb = 0.0f;
};

}  // namespace platform
