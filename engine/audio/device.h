// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The audio library's output: OpenAL's device and context, rendered into the program's own
// stream on a sound server, played through OpenAL's own output, or rendered on demand by a test
// (loopback); a stand-in while the sound server does not answer. Internal to the audio library
// (al_audio_library.h). A device is used by one thread at a time: its owner's, under its lock.
#pragma once

#include <AL/alc.h>
#include <AL/alext.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/al_audio_library.h"
#include "engine/audio/peak_limiter.h"
#include "engine/audio/pulse_output.h"

namespace engine::al {

// An open output: a device and its one context. The context is made current process-wide,
// which assumes one live instance per process (the program has one; tests use one at a time).
struct Device {
    using Output = AlAudioLibrary::Output;

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool canDetectLoss = false;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    LPALCDEVICEPAUSESOFT pause = nullptr;
    LPALCDEVICERESUMESOFT resume = nullptr;
    bool paused = false;
    std::unique_ptr<PulseOutput> stream;   // the sound server's stream the mix is rendered into
    std::unique_ptr<PeakLimiter> limiter;  // on that stream, used on its loop thread only
    bool standIn = false;  // plays nothing until the sound server answers; reads as lost

    // nullptr when there is no output. A sound server that is there but does not answer is not
    // called into again through OpenAL's own PulseAudio backend, which would wait for it without
    // a deadline, holding the caller (the UI at start, the feeder at a reopen). Instead, given
    // `standInWhileUnanswered`, a stand-in is opened: a device that renders nothing and reads as
    // lost, so the feeder opens the real output once the server answers again and moves every
    // stream over to it, as after a lost server; otherwise nullptr.
    // The program's stream is opened at `level` (none: the server's choice, until the program
    // sets one); OpenAL's outputs get theirs from applyLevel once made current.
    static std::unique_ptr<Device> open(Output output, uint32_t frequency,
                                        bool standInWhileUnanswered,
                                        const std::optional<OutputLevel>& level);
    ~Device();

    void makeCurrent();

    // The program's level: its stream's volume on the sound server, else a gain on the whole
    // mix, following the same curve as the server's volume (the level cubed). The caller has
    // made this device current. A stand-in plays nothing; the output that replaces it is given
    // the level then.
    void applyLevel(const OutputLevel& level);

    // While nothing plays, the output is paused: OpenAL then stops mixing silence and the sound
    // server gets no data, so a soundscape with every layer off costs next to nothing.
    void setIdle(bool idle);

    bool connected();

private:
    bool openOwnStream(bool standInWhileUnanswered, const std::optional<OutputLevel>& level);
    bool openRenderedOnDemand(uint32_t frequency, std::vector<ALCint>& attribs);
    bool openOpenAlsOwn();
    void finishOpen();
};

// Closing a device waits for its sound server. The close runs on a thread of its own that owns
// the device, so when the server does not answer within `limit` that thread can be left behind
// without touching anything of the library's.
void closeWithin(std::unique_ptr<Device> device, std::chrono::milliseconds limit);

// Says on stderr that a close goes on without a sound server that does not answer.
void reportServerHangs();

}  // namespace engine::al
