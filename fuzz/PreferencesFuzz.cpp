// Fuzzing target for the preference store: any bytes in "prefs.json" must load as preferences or be moved aside
// with one line, never a crash, a hang or a sanitizer report. What loads must survive a save: written again and
// read by a fresh store, every key keeps its type and value.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
    static const fs::path folder = [] {
        fs::path f = fs::temp_directory_path() / ("tesmora-prefs-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(f);
        return f;
    }();
    return folder;
}

// The keys the file names, read by the same JSON library the store uses; none when it does not parse.
std::vector<std::string> KeysOf(const std::string& text) {
    std::vector<std::string> keys;
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object()) return keys;
    for (const char* section : {"ints", "floats", "strings"}) {
        auto it = root.find(section);
        if (it == root.end() || !it->is_object()) continue;
        for (const auto& item : it->items()) keys.push_back(item.key());
    }
    return keys;
}

struct Seen {
    bool Has = false;
    int Int = 0;
    float Float = 0.0f;
    std::string String;
    bool operator==(const Seen& o) const {
        return Has == o.Has && Int == o.Int && String == o.String &&
               (Float == o.Float || (std::isnan(Float) && std::isnan(o.Float)));
    }
};

// Two different fallbacks tell "holds this value" from "holds another type".
Seen Look(const platform::PreferenceStore& store, const std::string& key) {
    Seen s;
    s.Has = store.HasKey(key);
    const int i = store.GetInt(key, 7);
    s.Int = i == store.GetInt(key, 8) ? i : -1;
    const float f = store.GetFloat(key, 7.0f);
    s.Float = f == store.GetFloat(key, 8.0f) ? f : -1.0f;
    const std::string t = store.GetString(key, "a");
    s.String = t == store.GetString(key, "b") ? t : "\x01";
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetPrintEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path folder = Folder();
    const fs::path file = folder / platform::PreferenceStore::FileName;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove(entry.path(), ec);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));

    const std::vector<std::string> keys = KeysOf(text);
    std::vector<Seen> before;
    {
        platform::PreferenceStore store(file);
        (void)store.HasKey("");  // the store reads its file on first use
        for (const auto& key : keys) before.push_back(Look(store, key));
        // A store that refused the file moved it aside and holds nothing.
        if (!fs::exists(file)) {
            for (const Seen& s : before)
                if (s.Has) __builtin_trap();
            return 0;
        }
        if (!store.Save()) __builtin_trap();
    }
    platform::PreferenceStore again(file);
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (!(Look(again, keys[i]) == before[i])) __builtin_trap();
    // Nothing the save wrote is refused when read back.
    if (!fs::exists(file)) __builtin_trap();
    return 0;
}
