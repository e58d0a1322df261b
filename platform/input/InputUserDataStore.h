#pragma once
// Keeps the player's own action maps in the application data folder (input/user_maps.json, the same format as the
// default maps), written atomically. The service loads them when it starts. A file that cannot be used is never
// half applied and never silently overwritten: one log line, the defaults stay, and the file is moved aside as
// "user_maps.json.damaged" (or ".damaged.2", ... when one is already there) for the player or a developer to look at.

#include <filesystem>

namespace platform {

class InputMapping;

class InputUserDataStore {
public:
    static constexpr const char* RelativePath = "input/user_maps.json";

    explicit InputUserDataStore(InputMapping& service) : _service(service) {}

    // AppData::Folder() / "input/user_maps.json".
    std::filesystem::path Path() const;
    bool HasSavedMaps() const;

    // Writes every map of every player. False (and the storage layer's log line) when the write failed, or (with
    // one line) when a damaged file could not be moved aside and is still in the way.
    bool Save();
    // Applies the saved maps over the current ones. False when there is no file (silently) or it is damaged. The
    // file names every action it knows: one it knows and does not bind stays unmapped (the player took its key
    // away); one it does not know (added to the game since) takes its default bindings in each saved map.
    bool Load();
    // Removes the saved maps (the next start uses the defaults).
    bool Delete();

private:
    InputMapping& _service;
    bool _damagedInPlace = false;
};

}  // namespace platform
