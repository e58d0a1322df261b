/*
 * Resolves a resource path against the current content root and tells whether a regular file is
 * there.
 */
#include "platform/scene/AssetPath.h"

#include <system_error>

#include "platform/scene/ContentFolder.h"

namespace platform {

std::filesystem::path AssetPath::FullPath() const {
    return ContentFolder::ResourcePath(ContentFolder::Root(), Path);
}

bool AssetPath::Exists() const {
    // Empty paths and those with '..' fail before the disk is touched.
    if (!ContentFolder::IsResourcePathValid(Path)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(FullPath(), ec);
}

}  // namespace platform
