#pragma once
// The save folder every save file test runs in: a fresh application data folder per test, two small records (one
// the writer cannot encode) and byte helpers. Shared by the file store's and the background writer's tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/FileManager.h"
#include "platform/log/Log.h"
#include "platform/storage/AppData.h"
#include "platform/storage/nrbf/Graph.h"
#include "tests/support/TempFolder.h"

namespace tesmora::test {

using GameEngine::FileManager;
using platform::LogLevel;
namespace fs = std::filesystem;

inline std::vector<std::uint8_t> Bytes(std::string_view text) {
    std::vector<std::uint8_t> bytes(text.size());
    std::memcpy(bytes.data(), text.data(), text.size());
    return bytes;
}

inline std::string Text(const std::optional<std::vector<std::uint8_t>>& bytes) {
    if (!bytes) return "<none>";
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

// A small record of the kind every owner writes: a class with a string and a number.
struct Note {
    static constexpr std::string_view ClassName = "GameEngine.Note";
    std::string Text;
    std::int32_t Number = 0;

    platform::nrbf::Object ToGraph() const {
        platform::nrbf::Object object{std::string(ClassName)};
        object.Set("Text", platform::nrbf::String(Text)).Set("Number", platform::nrbf::Int32(Number));
        return object;
    }
    static std::optional<Note> FromGraph(const platform::nrbf::Object& object, std::string* error = nullptr) {
        auto text = object.GetString("Text");
        auto number = object.GetInt32("Number");
        if (object.ClassName() != ClassName || !text || !number) {
            if (error) *error = "not a note";
            return std::nullopt;
        }
        return Note{*text, *number};
    }
    bool operator==(const Note&) const = default;
};

// Another record, one the writer cannot encode: a number in a member declared as a string.
struct Unwritable {
    static constexpr std::string_view ClassName = "GameEngine.Unwritable";
    platform::nrbf::Object ToGraph() const {
        platform::nrbf::Object object{std::string(ClassName)};
        object.Set("Inner", platform::nrbf::Int32(3), platform::nrbf::MemberType::OfString());
        return object;
    }
    static std::optional<Unwritable> FromGraph(const platform::nrbf::Object&, std::string* = nullptr) {
        return Unwritable{};
    }
};

// Every test gets its own application data folder, so nothing reaches the player's saves or another test's.
class SaveFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetPrintEnabled(false);
        ASSERT_FALSE(folder.Path().empty()) << "mkdtemp failed";
        appData = folder / "appdata";
        platform::AppData::SetOverride(appData);
    }
    void TearDown() override {
        GameEngine::FileManager::Flush();  // no write of this test may land in the next test's folder
        platform::AppData::Reset();
        platform::Log::SetPrintEnabled(true);
    }

    fs::path Data() const { return appData / "Data"; }

    TempFolder folder;
    fs::path appData;
    platform::LogCapture log;
};

}  // namespace tesmora::test
