// Every test process starts with its own empty application data folder, so no test ever reads or writes the
// player's real saves, settings or key maps, even one that forgets to set a folder of its own.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/storage/AppData.h"

namespace {

class IsolatedDataFolder : public ::testing::Environment {
public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tesmora-tests-XXXXXX").string();
        if (mkdtemp(pattern.data())) _folder = pattern;
        // The environment variable also reaches the executables that tests start.
        setenv("TESMORA_DATA_DIR", _folder.c_str(), 1);
        platform::AppData::Reset();
    }
    void TearDown() override {
        std::error_code ec;
        if (!_folder.empty()) std::filesystem::remove_all(_folder, ec);
    }

private:
    std::filesystem::path _folder;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new IsolatedDataFolder);

}  // namespace
