// Fuzzing target for the video decoder: any bytes, opened as an Ogg Theora clip and decoded to the end (and once
// more after a rewind), must give frames or a reason, never a crash, a hang or a sanitizer report. Before opening,
// every Ogg page found in the input gets its checksum put right: most mutations would otherwise only fail the
// checksum, and the fuzzer would never reach the headers and the picture packets behind it.

#include <ogg/ogg.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/video/TheoraDecoder.h"

namespace {

void FixPageChecksums(std::vector<uint8_t>& bytes) {
    size_t at = 0;
    while (at + 27 <= bytes.size()) {
        if (bytes[at] != 'O' || bytes[at + 1] != 'g' || bytes[at + 2] != 'g' || bytes[at + 3] != 'S') {
            ++at;
            continue;
        }
        const size_t segments = bytes[at + 26];
        const size_t headerLength = 27 + segments;
        if (at + headerLength > bytes.size()) return;
        size_t bodyLength = 0;
        for (size_t i = 0; i < segments; ++i) bodyLength += bytes[at + 27 + i];
        if (at + headerLength + bodyLength > bytes.size()) return;
        ogg_page page;
        page.header = bytes.data() + at;
        page.header_len = static_cast<long>(headerLength);
        page.body = bytes.data() + at + headerLength;
        page.body_len = static_cast<long>(bodyLength);
        ogg_page_checksum_set(&page);
        at += headerLength + bodyLength;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    FixPageChecksums(bytes);
    platform::TheoraDecoder decoder;
    std::string error;
    if (!decoder.OpenBytes(std::move(bytes), error)) {
        // A refusal always says why.
        if (error.empty()) __builtin_trap();
        return 0;
    }
    platform::VideoTexture texture;
    decoder.AllocateTexture(texture);
    for (int pass = 0; pass < 2; ++pass) {
        int frames = 0;
        while (decoder.DecodeNext(texture, error)) ++frames;
        if (frames > decoder.FrameCount()) __builtin_trap();
        decoder.Rewind();
    }
    return 0;
}
