// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/stream.h"

#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/job.h"

namespace engine::al {

ALint sourceInt(ALuint source, ALenum param) {
    ALint value = 0;
    alGetSourcei(source, param, &value);
    return value;
}

// A one-shot has played out once its last block is queued and its source has stopped (or the end
// came with nothing left to queue); a source stopped before that has only run dry, and the feeder
// restarts it. A source whose queue was dropped is rewound, not stopped, so that stopped means
// played.
bool Stream::playedOut(const Locked&) const {
    return finished || (decoderDone && (sourceInt(source, AL_SOURCE_STATE) == AL_STOPPED ||
                                        sourceInt(source, AL_BUFFERS_QUEUED) == 0));
}

bool Stream::sounds(const Locked& locked) const { return playing && !held && !playedOut(locked); }

// Pauses a stream whose volume is 0 and resumes it when it is heard again: a silent layer costs
// no mixing and no decoding. A loop carries on seamlessly from where it was. A one-shot keeps its
// time (a song under the rain must still end when it would have): it reads as active until its
// length has passed, and heard again after more than its queue holds it joins the recording
// where it would be by now (see catchUp). A one-shot whose length the file does not tell keeps
// playing unheard instead. Returns true when the hold changed.
bool Stream::updateHold(const Locked& locked, double now) {
    const bool hold =
        playing && gain <= 0.0f && (loop || (claimedFrames > 0 && !playedOut(locked)));
    if (hold == held) return false;
    if (hold) {
        if (!loop) {
            heldFrom = position(locked);
            heldAt = now;
        }
        if (source && sourceInt(source, AL_SOURCE_STATE) == AL_PLAYING) alSourcePause(source);
    } else if (!loop) {
        catchUp(locked, now);
    }
    held = hold;
    return true;
}

// How far into its recording a one-shot is heard (or would be, when it is not held): the end of
// what was queued less what of the queue is still to play.
size_t Stream::position(const Locked& locked) const {
    if (rewindPending) return startFrame;
    const size_t left = unplayed(locked);
    return queuedEnd > left ? queuedEnd - left : 0;
}

// Frames queued on the stream's source that it has still to play.
size_t Stream::unplayed(const Locked&) const {
    if (!source) return 0;
    size_t queued = 0;
    for (size_t i = 0; i < kBufferCount; ++i) {
        if (std::find(freeBuffers.begin(), freeBuffers.end(), buffers[i]) == freeBuffers.end()) {
            queued += bufferFrames[i];
        }
    }
    // A source that ran dry has played its whole queue (and reads offset 0).
    const size_t played =
        sourceInt(source, AL_SOURCE_STATE) == AL_STOPPED
            ? queued
            : static_cast<size_t>(std::max(sourceInt(source, AL_SAMPLE_OFFSET), 0));
    return queued > played ? queued - played : 0;
}

size_t Stream::heldPosition(const Locked&, double now) const {
    const double elapsed = std::max(now - heldAt, 0.0);
    return heldFrom + static_cast<size_t>(std::llround(elapsed * sampleRate));
}

// A held one-shot whose time has passed has played out, unheard.
void Stream::expireHeld(const Locked& locked, double now) {
    if (held && !loop && !finished && heldPosition(locked, now) >= claimedFrames) finished = true;
}

// A held one-shot heard again, or stopped. A silence no longer than what is queued (a song that
// starts under the rain and is raised at the fade's next step) resumes where it was, only that
// much later: nothing is decoded twice. After a longer one, its next decode starts where it
// would be by now.
void Stream::catchUp(const Locked& locked, double now) {
    expireHeld(locked, now);
    if (finished) return;
    const size_t at = heldPosition(locked, now);
    if (!rewindPending && at - heldFrom <= unplayed(locked)) return;
    restartAt(locked, at);
}

// Stop pauses: the queue stays as it is, so a later Play resumes seamlessly (a held one-shot,
// from where its time had got to).
void Stream::stop(const Locked& locked, double now) {
    if (held && !loop) catchUp(locked, now);
    playing = false;
    held = false;
    if (source && sourceInt(source, AL_SOURCE_STATE) == AL_PLAYING) alSourcePause(source);
}

void Stream::requestRewind(const Locked& locked, double now) {
    restartAt(locked, 0);
    if (held) {  // a held one-shot's time starts again too
        heldFrom = 0;
        heldAt = now;
    }
}

// Drops what is queued; the next decode starts at `frame`.
void Stream::restartAt(const Locked&, size_t frame) {
    if (source) {
        alSourceRewind(source);
        alSourcei(source, AL_BUFFER, 0);
        freeBuffers.assign(buffers.begin(), buffers.end());
    }
    decoderDone = false;
    finished = false;
    rewindPending = true;
    startFrame = frame;
    queuedEnd = frame;
    generation++;
}

void Stream::reclaimProcessed(const Locked&) {
    ALint processed = sourceInt(source, AL_BUFFERS_PROCESSED);
    while (processed > 0) {
        std::array<ALuint, kBufferCount> ids{};
        const ALsizei n = std::min<ALsizei>(processed, kBufferCount);
        alSourceUnqueueBuffers(source, n, ids.data());
        freeBuffers.insert(freeBuffers.end(), ids.begin(), ids.begin() + n);
        processed -= n;
    }
}

// Starts (or resumes) the source when it is not playing and has something queued. The caller
// has taken played buffers out of the queue before queueing new ones: a stopped source would
// play its whole queue again, and counts everything in it as played, new buffers too.
void Stream::startIfQueued(const Locked&) {
    if (!source || held || finished || sourceInt(source, AL_SOURCE_STATE) == AL_PLAYING) return;
    if (sourceInt(source, AL_BUFFERS_QUEUED) > 0) alSourcePlay(source);
}

bool Stream::createSourceObjects(const Locked&) {
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        source = 0;
        return false;
    }
    alGenBuffers(kBufferCount, buffers.data());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &source);
        source = 0;
        buffers.fill(0);
        return false;
    }
    // A recording plays as it is: no position, no distance, and its two channels go straight
    // to the left and right outputs (a panned source would lose level and mix the sides).
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSourcef(source, AL_GAIN, gain);
    alGetError();  // direct channels are a refinement; a library without them still plays
    freeBuffers.assign(buffers.begin(), buffers.end());
    return true;
}

void Stream::deleteSourceObjects(const Locked&) {
    if (!source) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    alDeleteBuffers(kBufferCount, buffers.data());
    source = 0;
    buffers.fill(0);
    freeBuffers.clear();
}

void Stream::queueDecoded(const Locked& locked, const Job& job) {
    reclaimProcessed(locked);
    for (size_t i = 0; i < job.decoded && !freeBuffers.empty(); ++i) {
        if (job.frames[i] == 0) continue;
        const ALuint buffer = freeBuffers.back();
        freeBuffers.pop_back();
        alBufferData(buffer, AL_FORMAT_STEREO_FLOAT32, blocks[i].data(),
                     static_cast<ALsizei>(job.frames[i] * 2 * sizeof(float)), sampleRate);
        bufferFrames[static_cast<size_t>(std::find(buffers.begin(), buffers.end(), buffer) -
                                         buffers.begin())] = job.frames[i];
        alSourceQueueBuffers(source, 1, &buffer);
        queuedEnd += job.frames[i];
    }
    if (job.reachedEnd) decoderDone = true;
    if (playing) startIfQueued(locked);
}

}  // namespace engine::al
