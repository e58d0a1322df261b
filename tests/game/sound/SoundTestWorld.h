#pragma once
// What the sound tests share: a fresh engine (null audio backend) with a sound manager, an application data folder
// of its own (the manager reads and writes Settings/Sound.settings there) and a resource folder of silent WAV
// clips of chosen lengths, so the seam's clip paths resolve without the shipped content.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "game/core/FileManager.h"
#include "game/sound/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioWorld.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/object/GameObject.h"
#include "platform/storage/AppData.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace tesmora::test {

// A mono 16-bit WAV of silence: 8000 frames a second, so a length in seconds is exact to 1/8000 s.
inline void WriteSilentWav(const std::filesystem::path& file, float seconds) {
    std::filesystem::create_directories(file.parent_path());
    const auto frames = static_cast<std::uint32_t>(seconds * 8000.0f + 0.5f);
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);      // PCM
    u16(1);      // mono
    u32(8000);   // frames a second
    u32(16000);  // bytes a second
    u16(2);      // bytes a frame
    u16(16);     // bits a sample
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < dataBytes; ++i) out.put('\0');
}

class SoundTest : public ::testing::Test, public TestWorld {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty()) << "mkdtemp failed";
        platform::AppData::SetOverride(folder / "appdata");
        _previousResources = platform::AudioClip::ResourceRoot();
        platform::AudioClip::SetResourceRoot(folder / "resources");
        platform::AudioClip::ClearCache();
    }
    void TearDown() override {
        GameEngine::FileManager::Flush();  // no write of this test may land in the next test's folder
        // The next suite may play the shipped content: its clips resolve against the root it had.
        platform::AudioClip::SetResourceRoot(_previousResources);
        platform::AudioClip::ClearCache();
        platform::AppData::Reset();
    }

    // A clip file under the resource folder, e.g. Clip("Audio/Sfx/Step.wav", 0.5f); returns its resource path.
    std::string Clip(const std::string& path, float seconds) {
        WriteSilentWav(folder / "resources" / path, seconds);
        return path;
    }

    GameEngine::SoundManager& Manager() {
        if (!_manager) _manager = &CreateWith<GameEngine::SoundManager>("Sound Manager");
        return *_manager;
    }

    platform::NullAudioBackend& Device() {
        return dynamic_cast<platform::NullAudioBackend&>(platform::AudioWorld::Current()->Backend());
    }
    // Voices the device was asked to start with that clip name.
    int Started(std::string_view clip) {
        int n = 0;
        for (const platform::NullAudioVoice& v : Device().Voices()) n += v.Clip == clip ? 1 : 0;
        return n;
    }
    // Live objects of that name in use: a one-shot's "TempAudio" waits inactive for the next effect once done.
    int Objects(std::string_view name) {
        int n = 0;
        Engine().ForEachObject(
            [&](platform::GameObject& o) { n += o.Name() == name && !o.IsDestroyed() && o.ActiveSelf() ? 1 : 0; });
        return n;
    }

    TempFolder folder;

private:
    GameEngine::SoundManager* _manager = nullptr;
    std::filesystem::path _previousResources;
};

}  // namespace tesmora::test
