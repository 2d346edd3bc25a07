// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The hand-off between decoding and the feeder. Internal to the audio library
// (al_audio_library.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/audio/stream.h"

namespace engine::al {

// Blocks decoded for one stream outside the lock, queued afterwards if the stream is still the
// same. The feeder fills in what to decode under the lock (the stream, its generation, how many
// free buffers, where to start), decodes without it, and queues the blocks under it again unless
// the stream was freed or its generation moved on meanwhile (Stream::queueDecoded). Stream
// creation decodes its first blocks the same way, before the stream is published.
struct Job {
    std::shared_ptr<Stream> stream;
    uint64_t generation = 0;
    size_t wanted = 0;
    bool rewind = false;  // start from frame `startFrame`
    size_t startFrame = 0;
    size_t decoded = 0;
    std::array<size_t, kBufferCount> frames{};
    bool reachedEnd = false;

    // Reads up to `wanted` blocks into the stream's blocks; touches only the stream's reader and
    // blocks, which belong to whoever decodes.
    void decode();
};

}  // namespace engine::al
