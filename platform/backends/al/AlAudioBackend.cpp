/*
 * Plays voices through OpenAL, either on a sound device or mixed into memory by Render. StartVoice
 * gives a voice a source and then either a whole decoded buffer shared by clip or, for a long
 * clip, a decoder feeding a queue of small buffers. Place and Level set its position, fade and
 * gain. The stream thread tops up the queues, or Render does so when there is no such thread.
 * _mutex guards the voices between the game and that thread, and the context has to be current
 * before AL calls. A voice without a source stays in _voices but is silent.
 */
#include "platform/backends/al/AlAudioBackend.h"

#include <alsa/asoundlib.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>

#include "platform/audio/NullAudioBackend.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

ALenum FloatFormat(int channels) { return channels == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32; }

// The engine's +z is the device's -z; x and y agree.
void ToDevice(Vector3 v, ALfloat out[3]) {
    // So (1, 2, 3) becomes (1, 2, -3). Positions and listener directions both have to go through
    // here, or the two would be in different coordinate systems.
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

float FiniteGain(float gain) { return gain > 0.0f ? gain : 0.0f; }   // NaN too

// Seconds of sound in a buffer of float samples.
double BufferSeconds(ALuint buffer) {
    // The lower bounds of 1 further down keep the division away from zero. For stereo at 44100 Hz,
    // 352800 bytes / (4 x 2 x 44100) is 1 second.
    ALint bytes = 0, channels = 1, frequency = 1;
    alGetBufferi(buffer, AL_SIZE, &bytes);
    alGetBufferi(buffer, AL_CHANNELS, &channels);
    alGetBufferi(buffer, AL_FREQUENCY, &frequency);
    return static_cast<double>(bytes) / (static_cast<double>(sizeof(float)) * std::max(channels, 1) * std::max(frequency, 1));
}

// Moves a voice of whole-decoded samples to `time`; false (the device would take it for 0) past its last sample.
bool SetOffset(ALuint source, float time) {
    // The source must already have its buffer, as the length is read from it. With a buffer of 2
    // s, a time of 1.5 is used as it is, -1 counts as 0, and 2.0 is refused.
    ALint buffer = 0;
    alGetSourcei(source, AL_BUFFER, &buffer);
    const double t = std::max(static_cast<double>(time), 0.0);
    if (t >= BufferSeconds(static_cast<ALuint>(buffer))) return false;
    alSourcef(source, AL_SEC_OFFSET, static_cast<float>(t));
    return true;
}

}  // namespace

// Takes over the device: it is closed here if the context is refused, and by the backend's
// destructor otherwise, so callers must not close it after this call.
std::unique_ptr<AlAudioBackend> AlAudioBackend::Create(ALCdevice* device, const ALCint* attributes,
                                                       const AlAudioSettings& settings, bool loopback,
                                                       std::string& error) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        error = "the sound device refused a mixing context (error " + std::to_string(alcGetError(device)) + ")";
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<AlAudioBackend> b(new AlAudioBackend());
    b->_device = device;
    b->_context = context;
    b->_loopback = loopback;
    b->_settings = settings;
    // At least two buffers, so one can be refilled while another plays. StartStream indexes a
    // voice's Buffers up to this count, hence the upper limit.
    b->_settings.StreamBuffers = std::clamp(settings.StreamBuffers, 2, MaxStreamBuffers);
    b->_settings.StreamBufferFrames = std::max(settings.StreamBufferFrames, 256);
    b->_settings.StreamPollMs = std::max(settings.StreamPollMs, 1);
    // Room for one stream buffer in stereo. One scratch serves all streams because alBufferData
    // copies the samples out before the next fill.
    b->_scratch.resize(static_cast<size_t>(b->_settings.StreamBufferFrames) * 2);
    ALCint frequency = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
    b->_frequency = frequency;
    if (const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER)) b->_deviceName = name;
    // The AL calls below act on whichever context is current, so this has to come before them.
    b->MakeCurrent();
    // Each voice carries its own fade curve; sources have no velocity, so no Doppler shift either.
    if (alIsExtensionPresent("AL_EXT_source_distance_model")) alEnable(AL_SOURCE_DISTANCE_MODEL);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alDopplerFactor(0.0f);
    b->_spatializeStereo = alIsExtensionPresent("AL_SOFT_source_spatialize");
    b->SetListenerPose({});
    // Started last, since the thread uses the context and settings prepared above. Its bare
    // pointer stays good because the destructor joins the thread.
    if (!loopback || settings.LoopbackStreamThread) b->_streamThread = std::thread([raw = b.get()] { raw->StreamLoop(); });
    return b;
}

namespace {

// What a log line calls a clip: its file, or its name for one held in memory.
std::string ClipName(const AudioClip& clip) {
    return clip.FilePath().empty() ? clip.Name() : clip.FilePath().string();
}

// The sound libraries report a missing card on stderr in a dozen lines of their own; the game says it in one.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

void QuietSoundLibraries() {
    // The static runs its body once, however many backends are opened; the variable and the ALSA
    // handler apply to the whole process anyway.
    static const bool quiet = [] {
        setenv("ALSOFT_LOGLEVEL", "0", 0);  // a player's own setting wins
        snd_lib_error_set_handler(QuietAlsa);
        return true;
    }();
    (void)quiet;
}

}  // namespace

std::unique_ptr<AlAudioBackend> AlAudioBackend::Open(const AlAudioSettings& settings, std::string& error) {
    // Has to come before alcOpenDevice, since looking for a card is what makes the libraries
    // complain.
    QuietSoundLibraries();
    ALCdevice* device = alcOpenDevice(settings.Device.empty() ? nullptr : settings.Device.c_str());
    if (!device) {
        error = settings.Device.empty() ? "no sound device could be opened"
                                        : "the sound device '" + settings.Device + "' could not be opened";
        return nullptr;
    }
    // Pairs of key and value, ended by 0. The frequency is only a request, so Create reads back
    // the one the device really uses.
    const ALCint attributes[] = {ALC_FREQUENCY, std::max(settings.Frequency, 8000), 0};
    return Create(device, attributes, settings, false, error);
}

std::unique_ptr<AlAudioBackend> AlAudioBackend::OpenLoopback(const AlAudioSettings& settings, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "the audio library cannot mix into memory (no loopback device)";
        return nullptr;
    }
    ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
    if (!device) {
        error = "the loopback device could not be opened";
        return nullptr;
    }
    const int frequency = std::max(settings.Frequency, 8000);
    if (!alcIsRenderFormatSupportedSOFT(device, frequency, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        error = "the loopback device cannot mix stereo floats at " + std::to_string(frequency) + " Hz";
        // Create has not taken the device over yet, so this path closes it itself.
        alcCloseDevice(device);
        return nullptr;
    }
    // Stereo floats match the two samples per frame that Render steps through. HRTF and the
    // limiter are off, so neither of them alters the mixed samples.
    const ALCint attributes[] = {ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                 ALC_FREQUENCY, frequency, ALC_HRTF_SOFT, ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
    return Create(device, attributes, settings, true, error);
}

// Takes things down in order of dependence: the stream thread first, as it walks _voices, then the
// sources, because a buffer still attached to one cannot be deleted, then the buffers, the context
// and the device.
AlAudioBackend::~AlAudioBackend() {
    if (_streamThread.joinable()) {
        {
            // Setting the flag under the lock means the stream thread cannot test it, miss the
            // notification and then sleep through a whole poll.
            std::lock_guard lock(_mutex);
            _stopping = true;
        }
        _wake.notify_all();
        _streamThread.join();
    }
    MakeCurrent();
    for (auto& [id, voice] : _voices) Release(voice);
    _voices.clear();
    if (!_freeSources.empty()) alDeleteSources(static_cast<ALsizei>(_freeSources.size()), _freeSources.data());
    for (auto& [clip, buffer] : _buffers)
        if (buffer) alDeleteBuffers(1, &buffer);
    // Let go of first, since a context should not be destroyed while it is current.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
    alcCloseDevice(_device);
}

void AlAudioBackend::MakeCurrent() const {
    // The current context is shared by the whole process, so another backend may have taken it
    // since the last call. Comparing first avoids a needless switch.
    if (alcGetCurrentContext() != _context) alcMakeContextCurrent(_context);
}

ALuint AlAudioBackend::BufferOf(const std::shared_ptr<AudioClip>& clip) {
    // A stored 0 means that decoding failed before; callers treat it as a silent clip.
    if (auto it = _buffers.find(clip.get()); it != _buffers.end()) return it->second;
    ALuint buffer = 0;
    std::string error;
    if (auto decoder = AudioDecoder::Open(*clip, error)) {
        std::vector<float> samples(static_cast<size_t>(decoder->Frames() * decoder->Channels()));
        const long long frames = decoder->Read(samples.data(), decoder->Frames());
        // AL holds on to an error until it is read. Clearing an older one makes the check below
        // speak only for the two calls in between.
        alGetError();
        alGenBuffers(1, &buffer);
        alBufferData(buffer, FloatFormat(decoder->Channels()), samples.data(),
                     static_cast<ALsizei>(frames * decoder->Channels() * static_cast<long long>(sizeof(float))),
                     decoder->Frequency());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            buffer = 0;
            error = "the device refused its samples";
        }
    }
    // A failed decode is remembered too, so a broken file logs once, not on every play.
    if (!buffer)
        Log::Error("Sound: clip '" + ClipName(*clip) + "' could not be decoded (" + error + "); it stays silent");
    // The key is the clip's bare address, so the clip goes into _clips as well: were it freed, a
    // new clip at the same address would find this buffer.
    _buffers.emplace(clip.get(), buffer);
    _clips.push_back(clip);
    return buffer;
}

// Reuses a released source before asking the device for a new one. Returns 0, which names no
// source, when the device has none left; that limit is found by trying, not by counting.
ALuint AlAudioBackend::TakeSource() {
    if (!_freeSources.empty()) {
        ALuint source = _freeSources.back();
        _freeSources.pop_back();
        return source;
    }
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() == AL_NO_ERROR) return source;
    if (!_sourcesWarned)
        Log::Warning("Sound: the device has no voice left (" + std::to_string(_voices.size()) +
                     " are playing); further voices are not heard until some end");
    _sourcesWarned = true;
    return 0;
}

// Gives back what the voice holds but leaves its entry in _voices to the caller. The source is
// stopped and detached first, because queued buffers cannot be deleted and the pool should hand
// out sources with no old sound on them.
void AlAudioBackend::Release(Voice& voice) {
    if (voice.Source) {
        alSourceStop(voice.Source);
        alSourcei(voice.Source, AL_BUFFER, 0);   // also empties a stream's queue
        _freeSources.push_back(voice.Source);
        voice.Source = 0;
    }
    // Only a stream owns its buffers. The buffer of a whole-decoded clip belongs to _buffers, and
    // other voices may be playing it.
    if (voice.Stream) {
        alDeleteBuffers(_settings.StreamBuffers, voice.Buffers.data());
        voice.Stream.reset();
    }
}

AlAudioBackend::Voice* AlAudioBackend::Find(AudioVoiceId id) {
    auto it = _voices.find(id);
    return it == _voices.end() ? nullptr : &it->second;
}

const AlAudioBackend::Voice* AlAudioBackend::Find(AudioVoiceId id) const {
    auto it = _voices.find(id);
    return it == _voices.end() ? nullptr : &it->second;
}

// Expects clamped values. A logarithmic voice at blend 1 gives true; a blend of 0.5 gives false,
// and so does a linear fade with both distances at 10.
bool AlAudioBackend::NativeFade(const AudioSpatial& s) const {
    // The device's own curves are those of a fully placed voice; a half-placed one, or a linear fade with no room
    // between its distances, is levelled here with the shared formula.
    return s.Blend >= 1.0f && (s.Rolloff == AudioRolloffMode::Logarithmic || s.MaxDistance > s.MinDistance);
}

// Sends what the spatial settings decide and leaves the gain to Level. The properties a branch
// depends on are written each time, because a source from the pool still carries those of its last
// voice.
void AlAudioBackend::Place(Voice& voice) {
    if (!voice.Source) return;
    const AudioSpatial s = voice.Spatial.Clamped();
    const ALuint src = voice.Source;
    if (s.Blend <= 0.0f) {
        // Flat: at the listener's own ears, which the device plays without panning or fading.
        alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(src, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(src, AL_ROLLOFF_FACTOR, 0.0f);
        if (_spatializeStereo) alSourcei(src, AL_SOURCE_SPATIALIZE_SOFT, AL_FALSE);
    } else {
        ALfloat p[3];
        ToDevice(voice.Position, p);
        alSourcei(src, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcefv(src, AL_POSITION, p);
        if (_spatializeStereo) alSourcei(src, AL_SOURCE_SPATIALIZE_SOFT, AL_TRUE);
        if (NativeFade(s)) {
            alSourcei(src, AL_DISTANCE_MODEL, s.Rolloff == AudioRolloffMode::Logarithmic ? AL_INVERSE_DISTANCE_CLAMPED
                                                                                         : AL_LINEAR_DISTANCE_CLAMPED);
            alSourcef(src, AL_REFERENCE_DISTANCE, s.MinDistance);
            alSourcef(src, AL_MAX_DISTANCE, s.MaxDistance);
            alSourcef(src, AL_ROLLOFF_FACTOR, s.RolloffFactor);
        } else {
            // A factor of 0 switches the device's own fade off, leaving it to Level; with both at
            // work distance would count twice.
            alSourcef(src, AL_ROLLOFF_FACTOR, 0.0f);
        }
    }
    Level(voice);
}

void AlAudioBackend::Level(Voice& voice) {
    if (!voice.Source) return;
    const AudioSpatial s = voice.Spatial.Clamped();
    float gain = FiniteGain(voice.Gain);
    // At blend 0.5, MinDistance 1 and factor 1, a logarithmic voice 3 units away has a fade of 1 /
    // (1 + 2), about 0.33, so its gain is multiplied by about 0.67.
    if (s.Blend > 0.0f && !NativeFade(s)) gain *= DistanceGain(s, Vector3::Distance(voice.Position, _listener.Position));
    alSourcef(voice.Source, AL_GAIN, gain);
}

// Decodes up to one stream buffer and queues it; false once nothing is left to read. A loop with
// 1000 frames left that wants 4096 reads those, seeks to 0 and reads 3096 more, so the wrap falls
// inside the buffer without a gap.
bool AlAudioBackend::Fill(Voice& voice, ALuint buffer) {
    AudioDecoder& d = *voice.Stream;
    const long long want = _settings.StreamBufferFrames;
    long long got = 0;
    bool justWrapped = false;
    while (got < want) {
        // Samples are interleaved, so the frames read so far are multiplied by the channel count
        // to find the next free float.
        const long long n = d.Read(_scratch.data() + got * d.Channels(), want - got);
        got += n;
        if (got >= want || !voice.Loop) break;
        // At the end a loop goes on from the start; nothing read right after a wrap is an empty file.
        if (n > 0) justWrapped = false;
        if (justWrapped || !d.Seek(0)) break;
        justWrapped = true;
    }
    // Ended means the decoder has no more to give, not that the voice is silent: buffers queued
    // earlier may still be playing.
    if (got == 0) {
        voice.Ended = true;
        return false;
    }
    alBufferData(buffer, voice.Format, _scratch.data(),
                 static_cast<ALsizei>(got * d.Channels() * static_cast<long long>(sizeof(float))), d.Frequency());
    alSourceQueueBuffers(voice.Source, 1, &buffer);
    return true;
}

void AlAudioBackend::StartStream(Voice& voice, float time) {
    // Stopping and detaching empties the queue, which frees all of the voice's buffers for the
    // fill below.
    alSourceStop(voice.Source);
    alSourcei(voice.Source, AL_BUFFER, 0);
    AudioDecoder& d = *voice.Stream;
    // 1.5 s at 48000 Hz is frame 72000, and a negative time starts at 0. The product is made in
    // double because a float cannot hold every whole number above 16777216, which is about 350 s
    // at that rate.
    d.Seek(static_cast<long long>(static_cast<double>(std::max(time, 0.0f)) * d.Frequency()));
    voice.Ended = false;
    for (int i = 0; i < _settings.StreamBuffers; ++i)
        if (!Fill(voice, voice.Buffers[static_cast<size_t>(i)])) break;
    if (!voice.Paused && !voice.Ended) alSourcePlay(voice.Source);
}

// One top-up: buffers that have been played leave the queue, take the next samples and join it
// again. Once the stream has ended they stay out, so the queue drains to its last sample. Voices
// with a whole buffer have no Stream and are skipped.
void AlAudioBackend::Service(Voice& voice) {
    if (!voice.Stream || !voice.Source) return;
    ALint processed = 0;
    alGetSourcei(voice.Source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(voice.Source, 1, &buffer);
        if (!voice.Ended) Fill(voice, buffer);
    }
    ALint state = 0, queued = 0;
    alGetSourcei(voice.Source, AL_SOURCE_STATE, &state);
    // Read after the refill, so the count includes the buffers just queued.
    alGetSourcei(voice.Source, AL_BUFFERS_QUEUED, &queued);
    // A stream that ran dry (a stall longer than its queue) goes on where its samples are.
    if (!voice.Paused && state != AL_PLAYING && queued > 0) alSourcePlay(voice.Source);
}

// One pass over the streams for a backend without a stream thread; Render calls it before each
// slice.
void AlAudioBackend::ServiceStreams() {
    std::lock_guard lock(_mutex);
    MakeCurrent();
    for (auto& [id, voice] : _voices) Service(voice);
}

void AlAudioBackend::StreamLoop() {
    // With this extension the thread has its own current context, so a switch made elsewhere in
    // the process does not reach it and MakeCurrent below finds nothing to change.
    if (alcIsExtensionPresent(nullptr, "ALC_EXT_thread_local_context")) alcSetThreadContext(_context);
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        MakeCurrent();
        for (auto& [id, voice] : _voices) Service(voice);
        // The wait gives up _mutex while it sleeps, which is when calls from the game get their
        // turn, and takes it back before _stopping is tested. The loop calls Service directly
        // because ServiceStreams would lock a mutex this thread already holds.
        _wake.wait_for(lock, std::chrono::milliseconds(_settings.StreamPollMs));
    }
}

void AlAudioBackend::Render(float* out, int frames) {
    if (!_loopback) return;
    // In slices no longer than a stream buffer, so a queue never runs dry between two top-ups.
    const int slice = std::max(1, _settings.StreamBufferFrames / 2);
    for (int done = 0; done < frames;) {
        // With stream buffers of 4096 frames, a request for 5000 is mixed as 2048, 2048 and 904.
        const int n = std::min(slice, frames - done);
        if (!_streamThread.joinable()) ServiceStreams();
        {
            // Held only for the mix, as ServiceStreams above takes the same lock itself.
            std::lock_guard lock(_mutex);
            alcRenderSamplesSOFT(_device, out + static_cast<ptrdiff_t>(done) * 2, n);
        }
        done += n;
    }
}

void AlAudioBackend::StartVoice(const AudioVoiceStart& start) {
    std::lock_guard lock(_mutex);
    MakeCurrent();
    // An id used again replaces its old voice, whose source and buffers must be given back before
    // the entry goes.
    if (auto old = _voices.find(start.Voice); old != _voices.end()) {
        Release(old->second);
        _voices.erase(old);
    }
    // The entry is made before anything can fail, so a voice that stays silent still takes later
    // changes. Its Source remains 0, which makes the other methods skip their AL calls.
    Voice& voice = _voices[start.Voice];
    voice.Loop = start.Loop;
    voice.Gain = start.Volume;
    voice.Position = start.Position;
    voice.Spatial = start.Spatial;
    // A made clip of silence has no samples to play.
    if (!start.Clip || !start.Clip->HasSamples()) return;

    // Length alone decides, and a clip of exactly StreamLongerThan is still decoded whole.
    const bool streamed = start.Clip->Length() > _settings.StreamLongerThan;
    ALuint buffer = 0;
    std::unique_ptr<AudioDecoder> stream;
    if (streamed) {
        std::string error;
        // Each streamed voice opens its own decoder, so two voices of the same music keep separate
        // places in it.
        stream = AudioDecoder::Open(*start.Clip, error);
        if (!stream) {
            Log::Error("Sound: music '" + ClipName(*start.Clip) + "' could not be decoded (" + error +
                       "); it stays silent");
            return;
        }
    } else if (!(buffer = BufferOf(start.Clip))) {
        return;
    }
    // Taken only after the sound has proved decodable, so a broken clip uses up no source.
    voice.Source = TakeSource();
    if (!voice.Source) return;
    const ALuint src = voice.Source;
    alSourcef(src, AL_PITCH, start.Pitch > 0.0f ? start.Pitch : 1.0f);
    Place(voice);
    if (streamed) {
        voice.Format = FloatFormat(stream->Channels());
        // Has to be in place before StartStream, which reads the decoder from the voice; Release
        // also goes by it to know that Buffers need deleting.
        voice.Stream = std::move(stream);
        alGenBuffers(_settings.StreamBuffers, voice.Buffers.data());
        alSourcei(src, AL_LOOPING, AL_FALSE);   // the decoder wraps a streamed loop
        StartStream(voice, start.Time);
        return;
    }
    // Attached before SetOffset, which measures the time against this buffer's length.
    alSourcei(src, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(src, AL_LOOPING, start.Loop ? AL_TRUE : AL_FALSE);
    if (SetOffset(src, start.Time)) alSourcePlay(src);   // past the end nothing is left to hear
}

void AlAudioBackend::StopVoice(AudioVoiceId id) {
    std::lock_guard lock(_mutex);
    auto it = _voices.find(id);
    // An unknown id, or one stopped already, is ignored.
    if (it == _voices.end()) return;
    MakeCurrent();
    Release(it->second);
    _voices.erase(it);
}

void AlAudioBackend::PauseVoice(AudioVoiceId id, bool paused) {
    WithVoice(id, [&](Voice& voice) {
        if (voice.Paused == paused) return;
        voice.Paused = paused;
        if (!voice.Source) return;
        // The device's state is asked because alSourcePlay on a stopped source starts it from the
        // beginning: a clip that ran out must not sound again just because it is resumed.
        ALint state = 0;
        alGetSourcei(voice.Source, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) alSourcePause(voice.Source);
        if (!paused && state == AL_PAUSED) alSourcePlay(voice.Source);
    });
}

void AlAudioBackend::SetVoiceVolume(AudioVoiceId id, float volume) {
    WithVoice(id, [&](Voice& voice) {
        voice.Gain = volume;
        Level(voice);
    });
}

void AlAudioBackend::SetVoicePitch(AudioVoiceId id, float pitch) {
    WithVoice(id, [&](Voice& voice) {
        // A pitch of 0 or less, or NaN, leaves the old pitch in force, whereas StartVoice falls
        // back to 1.
        if (voice.Source && pitch > 0.0f) alSourcef(voice.Source, AL_PITCH, pitch);
    });
}

void AlAudioBackend::SetVoiceLoop(AudioVoiceId id, bool loop) {
    WithVoice(id, [&](Voice& voice) {
        if (voice.Loop == loop) return;
        // Fill looks at this flag whenever the decoder reaches its end, so a running stream needs
        // no device call.
        voice.Loop = loop;
        if (!voice.Source) return;
        // Looping off: the pass under way is the last one, which the audio world ends by stopping the voice.
        if (!voice.Stream) alSourcei(voice.Source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        else if (loop && voice.Ended) StartStream(voice, 0.0f);
    });
}

void AlAudioBackend::SeekVoice(AudioVoiceId id, float time) {
    WithVoice(id, [&](Voice& voice) {
        if (!voice.Source) return;
        if (voice.Stream) {
            // The device knows only the few buffers in a stream's queue, so a seek moves the
            // decoder and builds the queue anew.
            StartStream(voice, time);
            return;
        }
        // Needed below because only a stopped source is played again: alSourcePlay on one already
        // playing would throw it back to its start.
        ALint state = 0;
        alGetSourcei(voice.Source, AL_SOURCE_STATE, &state);
        if (!SetOffset(voice.Source, time)) {
            alSourceStop(voice.Source);   // past the last sample
            return;
        }
        // A clip that had run out plays again from there.
        if (state == AL_STOPPED && !voice.Paused) alSourcePlay(voice.Source);
    });
}

void AlAudioBackend::SetVoicePosition(AudioVoiceId id, Vector3 position) {
    WithVoice(id, [&](Voice& voice) {
        voice.Position = position;
        // A flat voice sits at the ears, so its position is only stored; Place sends it if the
        // blend is raised later.
        if (!voice.Source || voice.Spatial.Clamped().Blend <= 0.0f) return;
        ALfloat p[3];
        ToDevice(position, p);
        alSourcefv(voice.Source, AL_POSITION, p);
        Level(voice);
    });
}

void AlAudioBackend::SetVoiceSpatial(AudioVoiceId id, const AudioSpatial& spatial) {
    WithVoice(id, [&](Voice& voice) {
        voice.Spatial = spatial;
        // Level alone would not do, as a new blend can turn a flat voice into a placed one or move
        // the fade between device and Level.
        Place(voice);
    });
}

void AlAudioBackend::SetListenerPose(const AudioListenerPose& pose) {
    std::lock_guard lock(_mutex);
    _listener = pose;
    MakeCurrent();
    // AL_ORIENTATION takes six floats, the forward direction and then up.
    ALfloat p[3], orientation[6];
    ToDevice(pose.Position, p);
    ToDevice(pose.Forward, orientation);
    ToDevice(pose.Up, orientation + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
    // Voices the device cannot fade itself are levelled against the new place of the ears.
    for (auto& [id, voice] : _voices) {
        // The other voices are left alone: flat ones ignore distance, and the device works out the
        // rest from the new listener position.
        const AudioSpatial s = voice.Spatial.Clamped();
        if (s.Blend > 0.0f && !NativeFade(s)) Level(voice);
    }
}

void AlAudioBackend::SetMasterGain(float gain) {
    std::lock_guard lock(_mutex);
    MakeCurrent();
    // The device multiplies this into its whole mix, so no voice has to be levelled again.
    alListenerf(AL_GAIN, FiniteGain(gain));
}

// Asks the device, not the entry, so a paused voice or a clip that has run out counts as not
// sounding though it is still in _voices.
bool AlAudioBackend::IsVoiceSounding(AudioVoiceId id) const {
    std::lock_guard lock(_mutex);
    const Voice* voice = Find(id);
    if (!voice || !voice->Source) return false;
    MakeCurrent();
    ALint state = 0;
    alGetSourcei(voice->Source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

int AlAudioBackend::SoundingCount() const {
    std::lock_guard lock(_mutex);
    MakeCurrent();
    int n = 0;
    for (const auto& [id, voice] : _voices) {
        if (!voice.Source) continue;
        ALint state = 0;
        alGetSourcei(voice.Source, AL_SOURCE_STATE, &state);
        n += state == AL_PLAYING ? 1 : 0;
    }
    return n;
}

bool AlAudioBackend::IsVoiceStreamed(AudioVoiceId id) const {
    std::lock_guard lock(_mutex);
    const Voice* voice = Find(id);
    return voice && voice->Stream;
}

bool AlAudioBackend::HrtfEnabled() const {
    // This asks the device and not the current context, so it needs no MakeCurrent.
    ALCint hrtf = 0;
    alcGetIntegerv(_device, ALC_HRTF_SOFT, 1, &hrtf);
    return hrtf != 0;
}

// Returns a usable backend either way: when Open fails, its error goes to the log and the null
// backend takes the device's place.
std::unique_ptr<AudioBackend> CreateAudioBackend(const AlAudioSettings& settings) {
    std::string error;
    if (auto device = AlAudioBackend::Open(settings, error)) {
        Log::Info("Sound: playing through '" + device->DeviceName() + "' at " +
                  std::to_string(device->DeviceFrequency()) + " Hz");
        return device;
    }
    Log::Warning("Sound: " + error + "; the game runs silent");
    return std::make_unique<NullAudioBackend>();
}

}  // namespace platform
