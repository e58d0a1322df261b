// Renders every sound effect and music loop of the game into content/resources/Audio/ as Ogg Vorbis and prints a
// measured report of the written files.
//   synth CONTENT_RESOURCES_DIR [--effects|--music] [--report-only]   (scripts/render-audio builds and runs it)

#include <cstdio>
#include <cstring>
#include <string>

#include "scripts/synth/Effects.h"
#include "scripts/synth/Music.h"
#include "scripts/synth/OggFile.h"
#include "scripts/synth/Report.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CONTENT_RESOURCES_DIR [--effects|--music] [--report-only]\n", argv[0]);
        return 2;
    }
    std::filesystem::path root = argv[1];
    bool effects = true, music = true, write = true;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--effects") == 0) music = false;
        else if (std::strcmp(argv[i], "--music") == 0) effects = false;
        else if (std::strcmp(argv[i], "--report-only") == 0) write = false;
        else {
            std::fprintf(stderr, "render-audio: unknown option '%s' (expected --effects, --music or --report-only)\n", argv[i]);
            return 2;
        }
    }
    std::vector<synth::Sound> sounds;
    if (effects) sounds = synth::RenderEffects();
    if (music)
        for (auto& s : synth::RenderMusic()) sounds.push_back(std::move(s));
    if (write) {
        for (const auto& sound : sounds) {
            std::filesystem::path file = root / sound.Path;
            std::filesystem::create_directories(file.parent_path());
            // Effects are short and mostly transient, so they take a touch more quality than the long music.
            float quality = sound.Channels == 1 ? 0.4f : 0.3f;
            std::string error;
            if (!synth::WriteOgg(file, sound.Samples, sound.Channels, quality, file.stem().string(), error)) {
                std::fprintf(stderr, "render-audio: %s\n", error.c_str());
                return 1;
            }
        }
    }
    return synth::Report(root, sounds) ? 0 : 1;
}
