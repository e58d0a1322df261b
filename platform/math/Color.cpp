// Out-of-line Color helpers: blending, byte conversion and parsing of authored colour texts.

#include "platform/math/Color.h"

#include <cctype>
#include <cmath>

#include "platform/math/Mathf.h"

namespace platform {

namespace {

// Returns -1 for a character that is not a hex digit, which TryParse uses to reject the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values other than EOF, and plain char may be signed,
        // hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::uint8_t ToByte(float channel) {
    float c = Mathf::Clamp01(channel);
    // Clamping does not remove a NaN and lround has no defined result for one, so it becomes 0. An
    // ordinary 0.5 gives 127.5, which rounds to 128.
    if (std::isnan(c)) return 0;
    return static_cast<std::uint8_t>(std::lround(c * 255.0f));
}

}  // namespace

// Names are tried first, then hex digits. `out` is written only right before returning true, so a
// failed parse leaves the caller's colour alone.
bool Color::TryParse(std::string_view text, Color& out) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNamed[] = {{"white", White()}, {"black", Black()},     {"clear", Clear()},
                                       {"red", Red()},     {"green", Green()},     {"blue", Blue()},
                                       {"yellow", Yellow()}, {"cyan", Cyan()},     {"magenta", Magenta()},
                                       {"gray", Gray()},   {"grey", Gray()}};
    for (const Named& n : kNamed) {
        if (EqualsIgnoreCase(text, n.name)) {
            out = n.color;
            return true;
        }
    }

    std::string_view hex = text;
    // Only one '#' is dropped; a second one fails as a digit, and a lone '#' leaves length 0,
    // which is refused below.
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    int digits[8];
    // This check also keeps the loop within the eight slots of `digits`.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    for (size_t i = 0; i < hex.size(); ++i) {
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0) return false;
    }
    // Alpha starts at 255, so the forms without an alpha part come out opaque.
    int ch[4] = {0, 0, 0, 255};
    if (hex.size() <= 4) {
        // Short form: each digit stands for itself twice (#f80 == #ff8800).
        for (size_t i = 0; i < hex.size(); ++i) ch[i] = digits[i] * 17;
    } else {
        // Two digits make one channel: "ff8000" gives 15 * 16 + 15 = 255, then 8 * 16 + 0 = 128,
        // then 0.
        for (size_t i = 0; i < hex.size() / 2; ++i) ch[i] = digits[2 * i] * 16 + digits[2 * i + 1];
    }
    out = FromBytes(static_cast<std::uint8_t>(ch[0]), static_cast<std::uint8_t>(ch[1]),
                    static_cast<std::uint8_t>(ch[2]), static_cast<std::uint8_t>(ch[3]));
    return true;
}

Color Color::Lerp(Color from, Color to, float t) {
    return LerpUnclamped(from, to, Mathf::Clamp01(t));
}

// A t outside [0, 1] extrapolates: 0.2 to 0.6 at t = 1.5 gives 0.8. Alpha is blended like the
// other channels, with no premultiplying.
Color Color::LerpUnclamped(Color from, Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

// Values above 1 are lost here: a channel of 2.5 becomes 255, the same as 1.
void Color::ToBytes(std::uint8_t& r8, std::uint8_t& g8, std::uint8_t& b8, std::uint8_t& a8) const {
    r8 = ToByte(r);
    g8 = ToByte(g);
    b8 = ToByte(b);
    a8 = ToByte(a);
}

// Alpha counts too, so two colours that differ only in transparency are not approximately equal.
bool Color::Approximately(Color x, Color y) {
    return Mathf::Approximately(x.r, y.r) && Mathf::Approximately(x.g, y.g) && Mathf::Approximately(x.b, y.b) &&
           Mathf::Approximately(x.a, y.a);
}

}  // namespace platform
