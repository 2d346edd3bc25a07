// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One playing recording: an OpenAL source fed from a queue of a few buffers, its hold at volume
// 0 and its catch-up when heard again, its restart from a given frame. Internal to the audio
// library (al_audio_library.h). Times are seconds on the clock the output plays by, given by
// the caller (the frames rendered so far on the loopback, the real time otherwise).
#pragma once

#include <AL/al.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/locked.h"
#include "engine/audio/sound_file_reader.h"
#include "engine/audio_library.h"

namespace engine::al {

// Four buffers of half a second each (at least 8192 frames): a source holds two seconds. The
// feeder sleeps until the stream closest to running dry has about a second left, then refills
// every stream with a free buffer in the same round, so streams settle into a shared rhythm and
// the whole soundscape costs about one wake-up a second (feeder.cpp).
constexpr size_t kBufferCount = 4;
constexpr size_t kMinFramesPerBuffer = 8192;
// The ceiling is fixed, whatever a file claims: half a second at the highest rate a recording
// may have, 750 kB per buffer and 3 MB per stream of stereo float.
constexpr size_t kMaxFramesPerBuffer = SoundFileReader::kMaxSampleRate / 2;

ALint sourceInt(ALuint source, ALenum param);

struct Job;

// The fields above the reader are shared (guarded by the core's mutex, so every function here
// takes the proof of it); the reader and the decoded blocks belong to whoever decodes: the
// creating thread until the stream is published, then the feeder alone (job.h). The functions
// act on the current OpenAL context, which the caller has made the stream's device's.
struct Stream {
    Handle handle = 0;
    bool loop = false;
    int sampleRate = 0;
    size_t framesPerBuffer = kMinFramesPerBuffer;
    float gain = 1.0f;
    bool playing = false;        // between Play and Stop
    bool decoderDone = false;    // a one-shot's last block is queued
    bool finished = false;       // a one-shot has played out
    bool rewindPending = false;  // the next decode starts from frame `startFrame`
    size_t startFrame = 0;
    bool freed = false;
    // At volume 0 the source is paused, so nothing is mixed or decoded. A loop waits where it
    // was; a one-shot keeps its time: heldFrom is where it was when held, heldAt the clock then,
    // and once it is heard again it carries on from where it would be by now.
    bool held = false;
    size_t heldFrom = 0;
    double heldAt = 0.0;
    size_t claimedFrames = 0;  // a one-shot's length; 0: unknown, so it is never held
    size_t queuedEnd = 0;      // frames from the start to the end of what has been queued
    uint64_t generation = 0;   // bumped whenever blocks decoded earlier no longer fit the queue
    ALuint source = 0;
    std::array<ALuint, kBufferCount> buffers{};
    std::vector<ALuint> freeBuffers;                  // buffers not in the source's queue
    std::array<size_t, kBufferCount> bufferFrames{};  // what each of `buffers` holds when queued

    std::unique_ptr<SoundFileReader> reader;
    std::array<std::vector<float>, kBufferCount> blocks;

    bool playedOut(const Locked&) const;
    bool sounds(const Locked&) const;
    bool updateHold(const Locked&, double now);
    size_t position(const Locked&) const;
    size_t unplayed(const Locked&) const;
    size_t heldPosition(const Locked&, double now) const;
    void expireHeld(const Locked&, double now);
    void catchUp(const Locked&, double now);
    void stop(const Locked&, double now);
    void requestRewind(const Locked&, double now);
    void restartAt(const Locked&, size_t frame);
    void reclaimProcessed(const Locked&);
    void startIfQueued(const Locked&);
    bool createSourceObjects(const Locked&);
    void deleteSourceObjects(const Locked&);
    void queueDecoded(const Locked&, const Job& job);
};

}  // namespace engine::al
