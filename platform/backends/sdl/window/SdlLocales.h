#pragma once
// The desktop's preferred locales, best first, as "ll" or "ll_CC" names for DeviceLanguage.

#include <string>
#include <vector>

namespace platform {

// Empty when the system reports none (or SDL is too old to ask).
std::vector<std::string> SdlPreferredLocales();

}  // namespace platform
