/*
 * Converts between decibels and linear gain and keeps each bus's volume in decibels within the
 * allowed range. The effective volume is worked out on each call by walking the parent pointers,
 * so a change higher up needs no notification.
 */
#include "platform/audio/AudioMixerGroup.h"

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"

namespace platform {

float AudioMixerGroup::DbToLinear(float db) {
    // The negated test also turns NaN into silence. Above the floor, 20 dB gives 10 and -20 dB
    // gives 0.1.
    if (!(db > MinDb)) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

float AudioMixerGroup::LinearToDb(float gain) {
    if (!(gain > 0.0f)) return MinDb;
    float db = 20.0f * std::log10(gain);
    return db < MinDb ? MinDb : (db > MaxDb ? MaxDb : db);
}

void AudioMixerGroup::SetVolumeDb(float db) {
    if (std::isnan(db)) {
        Log::Warning("Audio mixer '" + _mixer->Name() + "', group '" + _name +
                     "': volume NaN dB refused (expected a number of decibels)");
        return;
    }
    _volumeDb = db < MinDb ? MinDb : (db > MaxDb ? MaxDb : db);
}

float AudioMixerGroup::VolumeLinear() const { return DbToLinear(_volumeDb); }

void AudioMixerGroup::SetVolumeLinear(float gain) {
    if (std::isnan(gain)) {
        Log::Warning("Audio mixer '" + _mixer->Name() + "', group '" + _name +
                     "': volume NaN refused (expected a gain of 0 or more)");
        return;
    }
    _volumeDb = LinearToDb(gain);
}

float AudioMixerGroup::EffectiveVolume() const {
    float gain = 1.0f;
    // A bus at -20 dB under a master at -20 dB gives 0.1 x 0.1 = 0.01.
    for (const AudioMixerGroup* g = this; g; g = g->_parent) gain *= g->VolumeLinear();
    return gain;
}

}  // namespace platform
