#pragma once
// Cutting debug text to a byte budget without splitting a letter: the console, the overlay and the log tail all
// keep text in room reserved once, and a cut UTF-8 sequence would draw as a replacement mark.

#include <cstddef>
#include <string_view>

namespace platform {

class DebugText {
public:
    DebugText() = delete;

    // The length of the longest prefix of `text` within `room` bytes that ends on a letter boundary.
    static constexpr size_t FitWholeLetters(std::string_view text, size_t room) {
        if (text.size() <= room) return text.size();
        size_t n = room;
        while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
        return n;
    }
};

}  // namespace platform
