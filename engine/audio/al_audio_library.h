// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The audio library on OpenAL Soft and libsndfile. Each stream is an OpenAL source fed from a
// queue of a few buffers; one feeder thread decodes the next blocks of every live stream, starts
// sources again after an underrun, and rebuilds the device and every stream when the sound
// server goes away and comes back. On a PulseAudio or PipeWire server the mix is rendered into
// a stream of the program's own (pulse_output.h), on libpulse's loop thread when the server asks
// for more; elsewhere OpenAL plays it through its own backend.
//
// Threads: the ten library calls come from the UI thread (any one thread at a time); the feeder
// thread runs between BASS_Init and BASS_Free. Both share the stream table under one mutex and
// the feeder decodes outside it, so a call from the UI never waits for the feeder's decoding
// (only StreamCreateFile decodes, the first blocks of its own stream, so Play sounds at once).
//
// Loopback output is for tests: no feeder thread and no sound card. The test drives time by
// hand with pump() (decode and queue what the sources need) and render() (mix the next frames,
// stereo float at the rate given to BASS_Init), which makes the output the same on every run.
//
// BASS_Free ends within a few seconds even when the sound server hangs without going away: a
// feeder or a device close stuck in a call into it is left behind for the process's exit.
//
// While the sound server is gone every stream stays live: loops and unfinished one-shots read
// as active and carry on from about where they were once it is back; a one-shot whose last
// block had already been decoded reads as ended, even if the loss cut its last second short. A
// server that is there but does not answer at BASS_Init counts as gone from the start: the init
// succeeds within a few seconds and the streams are heard once the server answers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_library.h"
#include "engine/system_volume.h"

namespace engine {
namespace al {
class Core;
}

// The program's own output level is part of its output, so this is also what the master slider
// and the sound switch set (setWaveVolume, UI thread): on the program's own stream it is that
// stream's volume in the desktop's mixer; through OpenAL's own output, and on the loopback, it
// is the gain of the whole mix in the process. The desktop's master level is never touched.
class AlAudioLibrary : public AudioLibrary, public SystemVolume {
public:
    enum class Output {
        kDevice,    // the default output device, fed by a feeder thread
        kLoopback,  // rendered on demand through pump() and render(), no thread
    };
    explicit AlAudioLibrary(Output output = Output::kDevice);
    ~AlAudioLibrary() override;
    AlAudioLibrary(const AlAudioLibrary&) = delete;
    AlAudioLibrary& operator=(const AlAudioLibrary&) = delete;

    uint32_t BASS_GetVersion() override;
    int BASS_Init(int device, uint32_t freq, uint32_t flags, void* window) override;
    Handle BASS_StreamCreateFile(const std::string& path, uint32_t flags) override;
    int BASS_ChannelSetAttribute(Handle h, uint32_t attrib, float value) override;
    // restart != 0, or a one-shot that has ended, plays from the start; otherwise a stopped
    // stream resumes where it stopped.
    int BASS_ChannelPlay(Handle h, int restart) override;
    int BASS_ChannelStop(Handle h) override;
    int BASS_StreamFree(Handle h) override;
    uint32_t BASS_ChannelIsActive(Handle h) override;
    int BASS_Stop() override;
    int BASS_Free() override;

    // The level word's low 16 bits are the left level, its high 16 bits the right (0 silent,
    // 0xFFFF full). Kept across BASS_Free and a lost sound server: every output opened later
    // starts at it. On OpenAL's own output and the loopback both channels get the louder of the
    // two, as a gain on the mix with the loudness curve of the desktop's mixers (level cubed),
    // so a level sounds the same on every output. True once the level is kept.
    bool setWaveVolume(uint32_t word) override;

    // Loopback output only (no effect otherwise).
    void pump();
    void render(float* out, int frames);
    // Pumps and renders in small blocks, as a sound card would pull: 2 * frames floats.
    std::vector<float> renderFrames(int frames);

private:
    // Shared with the feeder thread: a feeder left behind at a hung close may come back from its
    // call into the sound server long after this instance is gone, and must find everything it
    // touches still there. The last one to let go closes the device. Defined in core.h.
    std::shared_ptr<al::Core> m_core;
};

}  // namespace engine
