/*
 * Encodes interleaved float samples to an Ogg Vorbis file and decodes such a file back into the
 * same layout. Writing pushes the samples through libvorbis, which turns them into packets, and
 * then through libogg, which gathers packets into pages for the output stream. The setup runs
 * info, comment, dsp state, block, stream, since the later ones build on the earlier; the cleanup
 * goes the other way. Failures come back as false with a message in `error`.
 */
#include "scripts/synth/OggFile.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <fstream>
#include <memory>

namespace synth {

namespace {

// The mask clears the top bit, so the hash fits a non-negative int whatever the title.
int SerialOf(const std::string& title) {
    uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : title) hash = (hash ^ c) * 16777619u;
    return static_cast<int>(hash & 0x7FFFFFFF);
}

void WritePage(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace

bool WriteOgg(const std::filesystem::path& file, const Buffer& samples, int channels, float quality,
              const std::string& title, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, Rate, quality) != 0) {
        vorbis_info_clear(&info);
        error = "the encoder refused " + std::to_string(channels) + " channels at quality " + std::to_string(quality);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", title.c_str());
    vorbis_comment_add_tag(&comment, "COMMENT", "rendered by scripts/render-audio");

    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, SerialOf(title));

    // A decoder needs these three packets, in this order, before any audio. The flush below forces
    // them out even if they don't fill a page, because Vorbis requires audio to begin on a fresh
    // page.
    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) WritePage(out, page);

    // Moves on whatever the encoder has ready, and must run after each vorbis_analysis_wrote.
    // pageout gives up only pages that are full enough; the remainder waits in the stream for the
    // flush at the end.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) WritePage(out, page);
            }
        }
    };
    // Counted in whole frames, so samples that don't fill a last frame are left out.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    constexpr size_t chunk = 4096;
    for (size_t at = 0; at < frames; at += chunk) {
        // The last chunk is the remainder: 10000 frames go in as 4096, 4096 and 1808.
        size_t n = std::min(chunk, frames - at);
        // libvorbis takes one array per channel, so the loop below splits the frames: in stereo,
        // frame 5 comes from samples 10 and 11.
        float** planes = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c) planes[c][i] = samples[(at + i) * channels + c];
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    // A count of 0 marks the end of the stream. Without it the encoder would hold back its last
    // blocks, and the decoded length could not match the render's.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) WritePage(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (!out) {
        error = "writing " + file.string() + " failed";
        return false;
    }
    return true;
}

bool ReadOgg(const std::filesystem::path& file, Decoded& out, std::string& error) {
    OggVorbis_File vf;
    if (ov_fopen(file.string().c_str(), &vf) != 0) {
        error = "not an Ogg Vorbis file: " + file.string();
        return false;
    }
    // -1 asks for the bitstream at the current position, here the first one.
    vorbis_info* info = ov_info(&vf, -1);
    out.Channels = info->channels;
    out.Frequency = info->rate;
    out.Samples.clear();
    int section = 0;
    for (;;) {
        float** planes = nullptr;
        // Returns frames per channel, often fewer than the 4096 asked for, so only 0 means the
        // end. The planes belong to the decoder and hold good until its next call, hence the copy
        // straight away.
        long n = ov_read_float(&vf, &planes, 4096, &section);
        if (n == 0) break;
        if (n < 0) {
            // Once ov_fopen has succeeded, each way out must clear vf, which also closes the file.
            // The samples decoded so far stay in `out`.
            ov_clear(&vf);
            error = "damaged stream in " + file.string();
            return false;
        }
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < out.Channels; ++c) out.Samples.push_back(planes[c][i]);
    }
    ov_clear(&vf);
    return true;
}

}  // namespace synth
