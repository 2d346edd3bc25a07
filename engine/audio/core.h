// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The audio library's state and its work (al_audio_library.h says what the calls mean and which
// threads make them). Internal to the audio library. The calls are in core.cpp, the feeder's
// work in feeder.cpp; a stream is stream.h, the output device.h, the hand-off from decoding to
// the feeder job.h.
#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/al_audio_library.h"
#include "engine/audio/device.h"
#include "engine/audio/job.h"
#include "engine/audio/locked.h"
#include "engine/audio/pulse_output.h"
#include "engine/audio/stream.h"

namespace engine::al {

// Owned jointly by the library instance and its feeder thread.
class Core : public std::enable_shared_from_this<Core> {
public:
    using Output = AlAudioLibrary::Output;

    explicit Core(Output output);
    ~Core();

    int BASS_Init(uint32_t freq);
    Handle BASS_StreamCreateFile(const std::string& path, uint32_t flags);
    int BASS_ChannelSetAttribute(Handle h, uint32_t attrib, float value);
    int BASS_ChannelPlay(Handle h, int restart);
    int BASS_ChannelStop(Handle h);
    int BASS_StreamFree(Handle h);
    uint32_t BASS_ChannelIsActive(Handle h);
    int BASS_Stop();
    int BASS_Free();
    void setLevel(const OutputLevel& level);
    void pump();
    void render(float* out, int frames);

private:
    Locked lock() { return Locked(m_mutex); }

    // The feeder (feeder.cpp).
    void feederLoop();
    void abandonFeeder();
    void wakeFeeder();
    std::chrono::milliseconds service();
    std::chrono::milliseconds nextRound(const Locked& locked);
    bool restoreLostDevice();

    double clock(const Locked& locked) const;
    void freeAll(const Locked& locked);
    Stream* find(const Locked& locked, Handle h);

    const Output m_output;
    uint32_t m_frequency = 44100;
    uint64_t m_renderedFrames = 0;  // loopback: the clock held one-shots keep their time by

    std::mutex m_mutex;  // guards everything below but the feeder-only part
    std::unique_ptr<Device> m_device;
    std::map<Handle, std::shared_ptr<Stream>> m_streams;
    std::optional<OutputLevel> m_level;  // none until the program first sets one

    // Feeder-only state (or the pumping thread's in loopback).
    std::vector<Job> m_jobs;
    std::chrono::steady_clock::time_point m_nextReopen;

    std::thread m_feeder;
    std::mutex m_wakeMutex;
    std::condition_variable m_wake;
    bool m_quit = false;
    bool m_kick = false;           // the UI has work for the feeder before its next round
    bool m_feederStopped = false;  // the feeder has left its loop
    // The feeder did not stop at a close and was left behind, maybe holding m_mutex for ever:
    // the instance's calls fail from then on without waiting for it. Read and written by the
    // calling thread only.
    bool m_abandoned = false;
};

}  // namespace engine::al
