#pragma once
// The one place the game writes, reads and deletes its save files: one record per file under the application data
// folder's "Data/", each folder named by its owner ("Progress/", "Settings/", ...). Writes are queued to a background
// writer and land atomically in call order; a load waits for the pending writes of its file; a file that exists
// but cannot be decoded is kept aside as NAME.corrupt before its owner starts from defaults.

#include <chrono>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SaveWriter.h"
#include "platform/storage/nrbf/Graph.h"
#include "platform/storage/nrbf/NrbfWriter.h"

namespace GameEngine {

// One file of the save folder, as `tesmora save list` shows it.
struct SaveFileInfo {
    std::filesystem::path Path;                            ///< absolute path of the file
    std::uintmax_t Size = 0;                               ///< size in bytes
    std::chrono::system_clock::time_point ModificationTime;  ///< last write, wall-clock time
};

// A record one save file holds: it names its class and maps itself onto the format's graph and back. FromGraph
// gives none (and, when asked, the reason) for an object of another class or with members of other types.
template <class R>
concept SaveRecord = std::copyable<R> && requires(const R& record, const platform::nrbf::Object& object,
                                                  std::string* error) {
    { R::ClassName } -> std::convertible_to<std::string_view>;
    { record.ToGraph() } -> std::same_as<platform::nrbf::Object>;
    { R::FromGraph(object, error) } -> std::same_as<std::optional<R>>;
};

class FileManager {
public:
    FileManager() = delete;

    /// Appended to the application data folder; every save file lives below it.
    static constexpr std::string_view BaseFolderName = "/Data/";
    /// Folder used when a caller names none.
    static constexpr std::string_view DefaultFolderName = "SaveManager";
    /// Added to every file name unless the caller says the name already carries its extension.
    static constexpr std::string_view Extension = ".binary";
    /// Added to the name of a file that could not be decoded when it is moved out of the way.
    static constexpr std::string_view CorruptSuffix = ".corrupt";

    // Application data folder + "/Data/" + folderName, always ending in "/".
    static std::string DetermineSavePath(std::string_view folderName = DefaultFolderName);
    // fileName + ".binary".
    static std::string DetermineSaveFileName(std::string_view fileName);

    // The full path of a save file, or none (with one error line) when a name would leave the save data folder:
    // an absolute folder or file name, a ".." part, or an empty file name. Names can come from content, so every
    // operation below goes through this check and does nothing with a refused name.
    static std::optional<std::filesystem::path> ResolveFile(std::string_view fileName,
                                                            std::string_view folderName = DefaultFolderName,
                                                            bool fileNameContainsExtension = false);

    // Queues `bytes` as the new content of the file and returns at once; the folder is created before returning.
    // The background writer replaces the file atomically, in call order with the other jobs of that path.
    static void SaveBytes(std::vector<std::uint8_t> bytes, std::string_view fileName,
                          std::string_view folderName = DefaultFolderName, bool fileNameContainsExtension = false);
    // The file's content after its pending writes and deletes, or none when the folder or the file is missing
    // (silently: that is "nothing saved") or unreadable (one error line). Creates nothing on disk.
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view fileName,
                                                           std::string_view folderName = DefaultFolderName,
                                                           bool fileNameContainsExtension = false);

    // Typed records. Save copies the record at the call (the snapshot: later changes by the game never reach
    // this write) and returns; the worker turns the copy into bytes and writes them, so the game's thread pays for
    // a copy, not for the encoding. Load gives none for a missing file; a file that does not decode, or holds
    // another kind of record, is set aside (see SetAside) and gives none.
    // (Taken by value: a temporary record is moved into the write, not copied twice.)
    template <SaveRecord Record>
    static void Save(Record saveObject, std::string_view fileName, std::string_view folderName = DefaultFolderName,
                     bool fileNameContainsExtension = false);
    template <SaveRecord Record>
    static std::optional<Record> Load(std::string_view fileName, std::string_view folderName = DefaultFolderName,
                                      bool fileNameContainsExtension = false);
    // The decoded graph of a save file, whatever record it holds; none (and set aside) as for Load.
    static std::optional<platform::nrbf::Graph> LoadGraph(std::string_view fileName,
                                                          std::string_view folderName = DefaultFolderName,
                                                          bool fileNameContainsExtension = false);

    // Queues the removal of one file, after the writes queued before it; a missing file or folder is not an error.
    static void DeleteSave(std::string_view fileName, std::string_view folderName = DefaultFolderName,
                           bool fileNameContainsExtension = false);
    // Queues the removal of application data folder + "/Data/" + folderName with everything in it. The name is
    // used as it stands (no separator added). The save data folder itself is never removed this way.
    static void DeleteSaveFolder(std::string_view folderName);

    // Renames a file that exists but could not be decoded to NAME.corrupt (NAME.corrupt-2, -3, ... when older
    // copies are there: none is replaced), with one warning naming both files and `reason`, so that the owner's
    // defaults never overwrite it unnoticed.
    static void SetAside(const std::filesystem::path& file, std::string_view reason);

    // Blocks until every queued write and delete is on disk. The app calls it before it ends; it also runs by
    // itself at normal program exit.
    static void Flush();
    // SIGINT, SIGTERM and SIGHUP flush the pending writes before the game ends (see SaveWriter). Call once from
    // main, before the game starts saving.
    static void InstallShutdownHandlers();

    // Every regular file below the save data folder (set-aside files included, the writer's temporary files
    // not), sorted by path, after the pending writes. Empty when there is no save data folder.
    static std::vector<SaveFileInfo> ListSaves();
    // The save data folder: application data folder + "/Data".
    static std::filesystem::path DataFolder();

private:
    // Removes the temporaries that killed writes of other processes left in the save data folder, once per folder.
    static void SweepStaleTemporaries();
    // The checked path with its folder created, or none (logged).
    static std::optional<std::filesystem::path> PrepareWrite(std::string_view fileName, std::string_view folderName,
                                                             bool fileNameContainsExtension);
    // After the file's pending jobs: its decoded graph, or none when it is missing, unreadable or set aside.
    static std::optional<platform::nrbf::Graph> ReadGraph(const std::filesystem::path& file);
};

template <SaveRecord Record>
void FileManager::Save(Record saveObject, std::string_view fileName, std::string_view folderName,
                       bool fileNameContainsExtension) {
    std::optional<std::filesystem::path> file = PrepareWrite(fileName, folderName, fileNameContainsExtension);
    if (!file) return;
    SaveWriter::Write(std::move(*file), [record = std::move(saveObject)](const std::string& path,
                                                                          std::vector<std::uint8_t>& bytes) {
        std::optional<std::vector<std::uint8_t>> encoded = platform::nrbf::NrbfWriter::Write(record.ToGraph(), path);
        if (!encoded) return false;
        bytes = std::move(*encoded);
        return true;
    });
}

template <SaveRecord Record>
std::optional<Record> FileManager::Load(std::string_view fileName, std::string_view folderName,
                                        bool fileNameContainsExtension) {
    std::optional<std::filesystem::path> file = ResolveFile(fileName, folderName, fileNameContainsExtension);
    if (!file) return std::nullopt;
    std::optional<platform::nrbf::Graph> graph = ReadGraph(*file);
    if (!graph) return std::nullopt;
    std::string error;
    std::optional<Record> record;
    if (const platform::nrbf::Object* root = graph->RootObject()) {
        record = Record::FromGraph(*root, &error);
    } else {
        error = "its root is not a record (expected " + std::string(Record::ClassName) + ")";
    }
    // A file of another kind, or one damaged in a way the format cannot see, is no file for this owner.
    if (!record) SetAside(*file, error);
    return record;
}

}  // namespace GameEngine
