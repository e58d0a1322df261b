// Writes the sample save records (progress, slots, settings, sound, achievements) as seed inputs for the reader's
// fuzzing target, so fuzzing starts from files shaped like the game's own.

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/nrbf/NrbfWriter.h"
#include "tests/platform/storage/nrbf/SampleRecords.h"

// Turns each sample record into bytes with NrbfWriter and saves them as one NAME.bin in the folder
// given as the only argument. That folder must already exist, since opening a file does not create
// it. Wrong usage returns 2. A record the writer refuses returns 1 at once, and files written
// before it stay on disk.
int main(int argc, char** argv) {
    using namespace platform::nrbf;
    namespace samples = tesmora::test::samples;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    // The string is the file's stem, so it must be unique: opening truncates, and a repeated name
    // would replace the earlier seed.
    const std::vector<std::pair<std::string, Object>> records = {
        {"progress_3x4", samples::Progress(3, 4)},
        {"progress_10x10", samples::Progress(10, 10)},
        {"slots", samples::SlotProgress()},
        {"settings", samples::GameSettings()},
        {"settings_empty", samples::GameSettings({std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                  std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                  std::nullopt})},
        {"sound", samples::SoundSettings(true, false, true)},
        {"achievements", samples::Achievements(6)},
    };
    for (const auto& [name, record] : records) {
        std::string error;
        const auto bytes = NrbfWriter::Write(record, error);
        if (!bytes) {
            std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
            return 1;
        }
        // With "slots" this writes FOLDER/slots.bin; the temporary stream closes at the semicolon,
        // before the next record starts.
        std::ofstream(std::string(argv[1]) + "/" + name + ".bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    }
    return 0;
}
