#include "game/core/FileManager.h"

#include <algorithm>
#include <mutex>
#include <span>
#include <unordered_set>
#include <system_error>

#include "game/core/SaveWriter.h"
#include "platform/log/Log.h"
#include "platform/storage/AppData.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/nrbf/NrbfReader.h"

namespace GameEngine {
namespace {

namespace fs = std::filesystem;

// A name may hold sub-folders but must stay inside the save data folder: content names files (an achievement
// list's identifier), and a bad one must not reach, or delete, anything else of the player's.
bool StaysInside(std::string_view name) {
    if (name.find('\0') != std::string_view::npos) return false;
    if (!name.empty() && name.front() == '/') return false;
    // Part by part, without building a path: this runs on every save.
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

void Refuse(std::string_view what, std::string_view name, std::string_view expected) {
    platform::Log::Error("Save file store: refused the " + std::string(what) + " \"" + std::string(name) +
                         "\" (expected " + std::string(expected) + "); nothing was read, written or deleted");
}

// Folders this process has made or found (see PrepareWrite), looked up without copying the name.
struct FolderHash {
    using is_transparent = void;
    size_t operator()(std::string_view folder) const { return std::hash<std::string_view>{}(folder); }
};
std::mutex g_knownFoldersMutex;
std::unordered_set<std::string, FolderHash, std::equal_to<>> g_knownFolders;

constexpr std::string_view InsideRule = "a relative name inside the save data folder, without \"..\" parts";

bool IsWriterTemporary(const fs::path& file) {
    // One is left behind only by a write cut short.
    return platform::AtomicFile::IsTemporaryName(file.filename().native());
}

}  // namespace

std::string FileManager::DetermineSavePath(std::string_view folderName) {
    std::string path = platform::AppData::Folder().string();
    path.append(BaseFolderName).append(folderName);
    if (path.back() != '/') path.push_back('/');
    return path;
}

std::string FileManager::DetermineSaveFileName(std::string_view fileName) {
    return std::string(fileName).append(Extension);
}

std::filesystem::path FileManager::DataFolder() {
    return platform::AppData::Folder() / BaseFolderName.substr(1, BaseFolderName.size() - 2);
}

void FileManager::SweepStaleTemporaries() {
    // Once per save data folder (tests and `--data-dir` move it): a write cut short by a kill leaves its temporary.
    static std::mutex mutex;
    static fs::path swept;
    fs::path data = DataFolder();
    std::lock_guard lock(mutex);
    if (data == swept) return;
    swept = data;
    platform::AtomicFile::RemoveStaleTemporaries(data, true);
}

std::optional<std::filesystem::path> FileManager::ResolveFile(std::string_view fileName, std::string_view folderName,
                                                              bool fileNameContainsExtension) {
    SweepStaleTemporaries();
    if (!StaysInside(folderName)) {
        Refuse("folder name", folderName, InsideRule);
        return std::nullopt;
    }
    if (fileName.empty() || fileName.back() == '/' || !StaysInside(fileName)) {
        Refuse("file name", fileName, "a non-empty file name inside the save data folder, without \"..\" parts");
        return std::nullopt;
    }
    std::string path = DetermineSavePath(folderName);
    if (fileNameContainsExtension) {
        path.append(fileName);
    } else {
        path.append(DetermineSaveFileName(fileName));
    }
    return fs::path(std::move(path));
}

std::optional<std::filesystem::path> FileManager::PrepareWrite(std::string_view fileName, std::string_view folderName,
                                                               bool fileNameContainsExtension) {
    std::optional<fs::path> file = ResolveFile(fileName, folderName, fileNameContainsExtension);
    if (!file) return std::nullopt;
    // The folder exists when Save returns, as callers expect; a failure here shows up as the write's own error.
    // Folders made once are remembered (until a folder delete), so a save does not pay a disk check each time;
    // the writer creates a folder that went missing meanwhile.
    const std::string& path = file->native();
    const std::string_view folder = std::string_view(path).substr(0, path.rfind('/'));
    std::lock_guard lock(g_knownFoldersMutex);
    if (!g_knownFolders.contains(folder)) {
        std::error_code ec;
        fs::create_directories(file->parent_path(), ec);
        if (!ec) g_knownFolders.emplace(folder);
    }
    return file;
}

void FileManager::SaveBytes(std::vector<std::uint8_t> bytes, std::string_view fileName, std::string_view folderName,
                            bool fileNameContainsExtension) {
    std::optional<fs::path> file = PrepareWrite(fileName, folderName, fileNameContainsExtension);
    if (!file) return;
    SaveWriter::Write(std::move(*file), std::move(bytes));
}

std::optional<std::vector<std::uint8_t>> FileManager::LoadBytes(std::string_view fileName,
                                                                std::string_view folderName,
                                                                bool fileNameContainsExtension) {
    std::optional<fs::path> file = ResolveFile(fileName, folderName, fileNameContainsExtension);
    if (!file) return std::nullopt;
    // Never read an older file than this game asked to write.
    SaveWriter::WaitFor(*file);
    std::optional<std::string> content = platform::AtomicFile::ReadAll(*file);  // missing: none, silently
    if (!content) return std::nullopt;
    return std::vector<std::uint8_t>(content->begin(), content->end());
}

std::optional<platform::nrbf::Graph> FileManager::ReadGraph(const std::filesystem::path& file) {
    SaveWriter::WaitFor(file);
    std::optional<std::string> content = platform::AtomicFile::ReadAll(file);
    if (!content) {
        // Missing is "nothing saved". Anything else in the way (unreadable, a folder of that name) has had its
        // error line; it is moved aside too, or the owner's next save would go over it unnoticed or fail for good.
        std::error_code ec;
        if (fs::symlink_status(file, ec).type() != fs::file_type::not_found && !ec)
            SetAside(file, "it could not be read");
        return std::nullopt;
    }
    platform::nrbf::ReadError error;
    std::optional<platform::nrbf::Graph> graph = platform::nrbf::NrbfReader::Read(
        std::span(reinterpret_cast<const std::uint8_t*>(content->data()), content->size()), error);
    if (!graph) SetAside(file, "not a valid save file: offset " + std::to_string(error.Offset) + ": " + error.Message);
    return graph;
}

std::optional<platform::nrbf::Graph> FileManager::LoadGraph(std::string_view fileName, std::string_view folderName,
                                                            bool fileNameContainsExtension) {
    std::optional<fs::path> file = ResolveFile(fileName, folderName, fileNameContainsExtension);
    if (!file) return std::nullopt;
    return ReadGraph(*file);
}

void FileManager::DeleteSave(std::string_view fileName, std::string_view folderName,
                             bool fileNameContainsExtension) {
    std::optional<fs::path> file = ResolveFile(fileName, folderName, fileNameContainsExtension);
    if (!file) return;
    SaveWriter::Delete(std::move(*file));
}

void FileManager::DeleteSaveFolder(std::string_view folderName) {
    if (!StaysInside(folderName)) {
        Refuse("folder name", folderName, InsideRule);
        return;
    }
    fs::path relative = fs::path(std::string(folderName)).lexically_normal();
    if (relative.empty() || relative == "." || relative == "./") {
        Refuse("folder name", folderName, "the name of one folder inside the save data folder, not the whole of it");
        return;
    }
    std::string folder = platform::AppData::Folder().string();
    folder.append(BaseFolderName).append(folderName);
    {
        std::lock_guard lock(g_knownFoldersMutex);
        g_knownFolders.clear();
    }
    SaveWriter::DeleteFolder(fs::path(std::move(folder)));
}

void FileManager::SetAside(const std::filesystem::path& file, std::string_view reason) {
    std::error_code ec;
    std::optional<fs::path> aside = platform::AtomicFile::MoveAside(file, CorruptSuffix, ec);
    if (!aside) {
        fs::path wanted = file;
        wanted += CorruptSuffix;
        platform::Log::Error("Save file \"" + file.string() + "\" could not be used (" + std::string(reason) +
                             ") and could not be kept aside as \"" + wanted.string() + "\": " + ec.message() +
                             "; starting from defaults");
        return;
    }
    platform::Log::Warning("Save file \"" + file.string() + "\" could not be used (" + std::string(reason) +
                           "); kept it as \"" + aside->string() + "\" and starting from defaults");
}

void FileManager::Flush() { SaveWriter::Flush(); }

void FileManager::InstallShutdownHandlers() { SaveWriter::InstallShutdownHandlers(); }

std::vector<SaveFileInfo> FileManager::ListSaves() {
    Flush();
    std::vector<SaveFileInfo> files;
    fs::path data = DataFolder();
    std::error_code ec;
    if (!fs::is_directory(data, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(data, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError) || IsWriterTemporary(it->path())) continue;
        SaveFileInfo info;
        info.Path = it->path();
        info.Size = it->file_size(entryError);
        auto written = it->last_write_time(entryError);
        info.ModificationTime = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            std::chrono::file_clock::to_sys(written));
        files.push_back(std::move(info));
    }
    if (ec) platform::Log::Warning("Save file list of \"" + data.string() + "\" is incomplete: " + ec.message());
    std::sort(files.begin(), files.end(), [](const SaveFileInfo& a, const SaveFileInfo& b) { return a.Path < b.Path; });
    return files;
}

}  // namespace GameEngine
