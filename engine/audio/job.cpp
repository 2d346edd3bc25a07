// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/job.h"

#include <algorithm>
#include <vector>

namespace engine::al {

void Job::decode() {
    Stream& s = *stream;
    if (rewind) s.reader->seek(startFrame);
    decoded = 0;
    reachedEnd = s.reader->atEnd();
    for (size_t i = 0; i < wanted && !reachedEnd; ++i) {
        std::vector<float>& block = s.blocks[i];
        block.resize(2 * s.framesPerBuffer);
        frames[i] = s.reader->read(block.data(), s.framesPerBuffer, s.loop);
        if (frames[i] > 0) decoded = i + 1;
        reachedEnd = s.reader->atEnd();
    }
    // Joining a recording in the middle: a short fade-in, so it does not start with a click.
    if (rewind && startFrame > 0 && decoded > 0) {
        const size_t fade = std::min(frames[0], static_cast<size_t>(s.sampleRate) / 100);
        float* f = s.blocks[0].data();
        for (size_t i = 0; i < fade; ++i) {
            const float g = static_cast<float>(i) / static_cast<float>(fade);
            f[2 * i] *= g;
            f[2 * i + 1] *= g;
        }
    }
}

}  // namespace engine::al
