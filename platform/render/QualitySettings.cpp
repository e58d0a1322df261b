#include "platform/render/QualitySettings.h"

#include <array>
#include <string>

#include "platform/log/Log.h"

namespace platform {

namespace {

// Each step up buys a sharper or smoother picture for GPU time; "Low" is for integrated graphics at full HD.
constexpr std::array<QualityLevel, 5> QualityLevels{{
    {"Low", 0, false, false, 1, 0.75f, 0.0f, false, false},
    {"Medium", 1024, false, true, 1, 1.0f, 0.0f, true, false},
    {"High", 2048, true, true, 1, 1.0f, 1.5f, true, true},
    // The wide filter: the same penumbra in world units on the 4096 map takes twice the texels.
    {"Very High", 2048, true, true, 4, 1.0f, 3.0f, true, true},
    {"Ultra", 4096, true, true, 8, 1.0f, 6.0f, true, true},
}};

int g_level = QualitySettings::DefaultLevel;
std::uint64_t g_revision = 0;

}  // namespace

std::span<const QualityLevel> QualitySettings::Levels() { return QualityLevels; }

int QualitySettings::GetQualityLevel() { return g_level; }

const QualityLevel& QualitySettings::Current() { return QualityLevels[static_cast<std::size_t>(g_level)]; }

bool QualitySettings::SetQualityLevel(int index) {
    if (!IsValid(index)) {
        Log::Warning("QualitySettings: level " + std::to_string(index) + " refused; expected 0 to " +
                     std::to_string(Count() - 1) + "; the level stays " + std::string(Current().Name));
        return false;
    }
    if (index != g_level) {
        g_level = index;
        ++g_revision;
    }
    return true;
}

std::uint64_t QualitySettings::Revision() { return g_revision; }

void QualitySettings::Reset() {
    if (g_level != DefaultLevel) ++g_revision;
    g_level = DefaultLevel;
}

}  // namespace platform
