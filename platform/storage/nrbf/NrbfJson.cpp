#include "platform/storage/nrbf/NrbfJson.h"

#include <ostream>

namespace platform::nrbf {

std::string NrbfJson::DumpJson(const Graph&) { return "{}"; }

bool NrbfJson::DumpFile(const std::filesystem::path& path, std::ostream&, std::string& error) {
    error = path.string() + ": dump not available yet";
    return false;
}

}  // namespace platform::nrbf
