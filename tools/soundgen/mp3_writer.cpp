// SPDX-License-Identifier: MIT
#include "mp3_writer.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "file_output.h"

namespace soundgen {

// Runs the whole sound through LAME in one call, flushes the encoder, then puts the info frame at
// the front before the bytes reach disk. An empty right channel selects mono at every step. Each
// encoder failure sets error and returns false before writeWholeFile is called.
bool writeMp3(const Sound& sound, const std::string& path, int kbps, std::string& error) {
    const bool stereo = !sound.right.empty();
    std::unique_ptr<lame_global_flags, decltype(&lame_close)> gf(lame_init(), &lame_close);
    if (!gf) {
        error = "cannot start the MP3 encoder";
        return false;
    }
    lame_set_in_samplerate(gf.get(), static_cast<int>(kSampleRate));
    lame_set_out_samplerate(gf.get(), static_cast<int>(kSampleRate));
    lame_set_num_channels(gf.get(), stereo ? 2 : 1);
    lame_set_mode(gf.get(), stereo ? JOINT_STEREO : MONO);
    lame_set_brate(gf.get(), kbps);
    lame_set_VBR(gf.get(), vbr_off);
    lame_set_quality(gf.get(), 2);
    lame_set_bWriteVbrTag(gf.get(), 1);
    if (lame_init_params(gf.get()) < 0) {
        error = "the MP3 encoder refused its settings";
        return false;
    }

    // The left channel sets the length: toPcm16 pads a shorter right channel with zeros, so the
    // encoder finds frames samples per channel.
    std::vector<std::int16_t> pcm = toPcm16(sound.left, stereo ? &sound.right : nullptr);
    const int frames = static_cast<int>(sound.left.size());
    // LAME's worst-case output bound, doubled for stereo. One second of mono needs 1.25 * 44100 +
    // 7200 = 62325 bytes.
    std::vector<unsigned char> mp3(static_cast<std::size_t>(1.25 * frames + 7200) * (stereo ? 2 : 1));
    int written = stereo ? lame_encode_buffer_interleaved(gf.get(), pcm.data(), frames, mp3.data(),
                                                          static_cast<int>(mp3.size()))
                         : lame_encode_buffer(gf.get(), pcm.data(), nullptr, frames, mp3.data(),
                                              static_cast<int>(mp3.size()));
    if (written < 0) {
        error = "MP3 encoding failed (" + std::to_string(written) + ")";
        return false;
    }
    // The encoder holds back samples until flushed; LAME asks for at least 7200 bytes here.
    std::vector<unsigned char> tail(7200);
    int flushed = lame_encode_flush(gf.get(), tail.data(), static_cast<int>(tail.size()));
    if (flushed < 0) {
        error = "MP3 encoding failed at the end";
        return false;
    }
    mp3.resize(static_cast<std::size_t>(written));
    mp3.insert(mp3.end(), tail.begin(), tail.begin() + flushed);

    // The encoder reserved the first frame for the info frame; fill it in now
    // that the stream's length is known.
    unsigned char tag[2880];
    // Must follow the flush, since only then are the totals final. A zero size leaves the stream
    // unchanged.
    std::size_t tagSize = lame_get_lametag_frame(gf.get(), tag, sizeof tag);
    if (tagSize > 0 && tagSize <= mp3.size()) std::memcpy(mp3.data(), tag, tagSize);
    return writeWholeFile(path, mp3, error);
}

}  // namespace soundgen
