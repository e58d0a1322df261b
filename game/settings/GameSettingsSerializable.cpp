/*
 * Converts the settings record to a serialized object graph and back. Writing puts down each
 * setting, as null where the field has no value. Reading passes each member through one of three
 * helpers that turn a missing or null member into no value, and an unusable one into no value plus
 * a note. The notes collect inside the record being built, so a caller gets the values and the
 * complaints together. Only a wrong class or library name makes the whole read fail.
 */
#include "game/settings/GameSettingsSerializable.h"

#include <limits>

namespace GameEngine {

namespace nrbf = platform::nrbf;

namespace {

// A nullable member as stored: its value, or none when it is missing, null or of another type (noted then).
template <class T>
std::optional<T> ReadNullable(const nrbf::Object& object, std::string_view name, std::vector<std::string>& notes) {
    if (object.IndexOf(name) < 0) return std::nullopt;  // an older file: nothing stored yet
    // The outer optional is empty when the member holds another type, the inner one when it holds
    // a stored null. Only the first case goes on to the note below; a null returns quietly as no
    // value.
    if (std::optional<std::optional<T>> value = object.GetNullable<T>(name)) return *value;
    notes.push_back(std::string(name) + " holds " + object.Describe(name));
    return std::nullopt;
}

// Reads the enumeration member through a 64-bit number, so a value too wide for the field can be
// noted rather than cut down. Missing and null give no value without a note.
std::optional<std::int32_t> ReadLanguage(const nrbf::Object& object, std::vector<std::string>& notes) {
    if (object.IndexOf("Language") < 0) return std::nullopt;
    std::optional<std::optional<std::int64_t>> value = object.GetNullableEnum("Language");
    if (!value) {
        notes.push_back("Language holds " + object.Describe("Language"));
        return std::nullopt;
    }
    if (!*value) return std::nullopt;
    const std::int64_t number = **value;
    // Wider than the enumeration can be is noted here; a number inside is judged by the manager.
    if (number < std::numeric_limits<std::int32_t>::min() || number > std::numeric_limits<std::int32_t>::max()) {
        // For example 3000000000 is above 2147483647, so it is noted and dropped; cast straight to
        // 32 bits it would have become a negative number.
        notes.push_back("Language holds " + std::to_string(number));
        return std::nullopt;
    }
    // The range check above guarantees that this narrowing keeps the number unchanged.
    return static_cast<std::int32_t>(number);
}

std::optional<std::string> ReadString(const nrbf::Object& object, std::string_view name,
                                      std::vector<std::string>& notes) {
    // Null is sorted out before the typed read, because a stored null is a normal value here and
    // must not end up in the notes.
    if (object.IndexOf(name) < 0 || object.IsNullMember(name)) return std::nullopt;
    if (std::optional<std::string> value = object.GetString(name)) return value;
    notes.push_back(std::string(name) + " holds " + object.Describe(name));
    return std::nullopt;
}

// Only a missing value becomes null; an empty string is still written as a string, so the two stay
// distinct in the file.
nrbf::Value StringOrNull(const std::optional<std::string>& text) { return text ? nrbf::String(*text) : nrbf::Null(); }

}  // namespace

// The member names must stay the same as the ones FromGraph asks for. A name changed on one side
// only would read back as missing, which leaves no note.
nrbf::Object GameSettingsSerializable::ToGraph() const {
    nrbf::Object o{std::string(ClassName)};
    o.SetNullableEnum("Language", nrbf::LanguageTypeName, Language);
    o.SetNullable("FullScreen", FullScreen);
    o.SetNullable("ScreenResolutionWidth", ScreenResolutionWidth);
    o.SetNullable("ScreenResolutionHeight", ScreenResolutionHeight);
    o.SetNullable("ScreenRefreshRate", ScreenRefreshRate);
    o.SetNullable("QualityLevel", QualityLevel);
    o.SetNullable("MasterVolume", MasterVolume);
    o.SetNullable("MusicVolume", MusicVolume);
    o.SetNullable("SfxVolume", SfxVolume);
    // The member type is given explicitly for both strings, so the member is declared as a string
    // even when its value is null.
    o.Set("ControllerType", StringOrNull(ControllerType), nrbf::MemberType::OfString());
    o.Set("ControllerPosition", StringOrNull(ControllerPosition), nrbf::MemberType::OfString());
    return o;
}

std::optional<GameSettingsSerializable> GameSettingsSerializable::FromGraph(const nrbf::Object& object,
                                                                            std::string* error) {
    // Both the class and the library must match before any member is read. The error text is
    // filled only when the caller passed a place for it.
    if (object.ClassName() != ClassName || object.Library() != nrbf::LibraryName) {
        if (error)
            *error = "holds a " + object.ClassName() + " of library \"" + object.Library() + "\" (expected " +
                     std::string(ClassName) + ")";
        return std::nullopt;
    }
    GameSettingsSerializable r;
    // A reference into the result itself: what the helpers append travels out with the returned
    // record.
    std::vector<std::string>& notes = r.ReadNotes;
    r.Language = ReadLanguage(object, notes);
    r.FullScreen = ReadNullable<bool>(object, "FullScreen", notes);
    r.ScreenResolutionWidth = ReadNullable<std::int32_t>(object, "ScreenResolutionWidth", notes);
    r.ScreenResolutionHeight = ReadNullable<std::int32_t>(object, "ScreenResolutionHeight", notes);
    r.ScreenRefreshRate = ReadNullable<std::int32_t>(object, "ScreenRefreshRate", notes);
    r.QualityLevel = ReadNullable<std::int32_t>(object, "QualityLevel", notes);
    r.MasterVolume = ReadNullable<float>(object, "MasterVolume", notes);
    r.MusicVolume = ReadNullable<float>(object, "MusicVolume", notes);
    r.SfxVolume = ReadNullable<float>(object, "SfxVolume", notes);
    r.ControllerType = ReadString(object, "ControllerType", notes);
    r.ControllerPosition = ReadString(object, "ControllerPosition", notes);
    // Returned even when notes were taken, so a caller that cares about rejected members has to
    // look at ReadNotes.
    return r;
}

// Volumes are compared exactly, without a tolerance, and a NaN volume makes a record unequal even
// to itself.
bool GameSettingsSerializable::operator==(const GameSettingsSerializable& other) const {
    // The notes say how a record was read, not what it holds.
    return Language == other.Language && FullScreen == other.FullScreen &&
           ScreenResolutionWidth == other.ScreenResolutionWidth &&
           ScreenResolutionHeight == other.ScreenResolutionHeight && ScreenRefreshRate == other.ScreenRefreshRate &&
           QualityLevel == other.QualityLevel && MasterVolume == other.MasterVolume &&
           MusicVolume == other.MusicVolume && SfxVolume == other.SfxVolume &&
           ControllerType == other.ControllerType && ControllerPosition == other.ControllerPosition;
}

}  // namespace GameEngine
