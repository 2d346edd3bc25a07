// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/core.h"

#include <AL/al.h>

#include <algorithm>
#include <atomic>

#include "engine/audio/process_setup.h"

namespace engine::al {
namespace {

// How long a close waits for the feeder to stop, and then for the device to close. Either can be
// stuck inside a call into a sound server that hangs without going away (stopped, or its
// machine unreachable); the close must still end, so past this the thread is left behind for
// the process's exit to reclaim. A feeder trying to open the output again meanwhile gives up on
// such a server within PulseOutput's deadline, so the wait for it is longer than that: it ends
// cleanly rather than being left to run on into the process's exit.
constexpr auto kCloseDeadline = std::chrono::seconds(2);
constexpr auto kFeederStopDeadline = PulseOutput::kAnswerDeadline + std::chrono::seconds(1);

// Handles are never reused within a process, whatever instance issued them, so a stale handle
// can only ever be unknown.
std::atomic<uint32_t> g_nextHandle{1};

Handle newHandle() {
    Handle h = g_nextHandle.fetch_add(1);
    while (h == 0) h = g_nextHandle.fetch_add(1);
    return h;
}

}  // namespace

Core::Core(Output output) : m_output(output) {}

Core::~Core() = default;

int Core::BASS_Init(uint32_t freq) {
    if (m_abandoned) return 0;
    {
        const Locked locked = lock();
        if (m_device) return 1;  // already open: keep it
    }
    const uint32_t frequency = freq ? freq : 44100;
    std::optional<OutputLevel> level;
    {
        const Locked locked = lock();
        level = m_level;
    }
    std::unique_ptr<Device> device = Device::open(m_output, frequency, true, level);
    // Streams are queued as stereo float; without that format there is nothing to play with.
    if (device) device->makeCurrent();
    if (!device || alIsExtensionPresent("AL_EXT_FLOAT32") != AL_TRUE) {
        removeOwnConfigFolder();
        return 0;
    }
    {
        const Locked locked = lock();
        m_device = std::move(device);
        m_frequency = frequency;
        // Set meanwhile, or never set on the server's stream (which then is at the server's).
        if (m_level && (m_level != level || !m_device->stream)) m_device->applyLevel(*m_level);
    }
    if (m_output == Output::kDevice) {
        m_quit = false;
        m_kick = false;
        m_nextReopen = std::chrono::steady_clock::now();
        m_feeder = std::thread([core = shared_from_this()] { core->feederLoop(); });
    }
    return 1;
}

Handle Core::BASS_StreamCreateFile(const std::string& path, uint32_t flags) {
    if (m_abandoned) return 0;
    {
        const Locked locked = lock();
        if (!m_device) return 0;
    }
    auto stream = std::make_shared<Stream>();
    stream->reader = SoundFileReader::open(path);
    if (!stream->reader) return 0;
    stream->loop = (flags & kSampleLoop) != 0;
    stream->sampleRate = stream->reader->sampleRate();
    if (!stream->loop) stream->claimedFrames = stream->reader->claimedFrames();
    stream->framesPerBuffer = std::clamp(static_cast<size_t>(stream->sampleRate) / 2,
                                         kMinFramesPerBuffer, kMaxFramesPerBuffer);

    // Decode the first blocks here, so that Play starts sound at once.
    Job first;
    first.stream = stream;
    first.wanted = kBufferCount;
    first.decode();
    if (first.decoded == 0) return 0;

    const Locked locked = lock();
    if (!m_device) return 0;
    m_device->makeCurrent();
    if (!stream->createSourceObjects(locked)) return 0;
    stream->handle = newHandle();
    stream->queueDecoded(locked, first);
    m_streams.emplace(stream->handle, stream);
    return stream->handle;
}

int Core::BASS_ChannelSetAttribute(Handle h, uint32_t attrib, float value) {
    if (m_abandoned) return 0;
    const Locked locked = lock();
    Stream* s = find(locked, h);
    if (!s || attrib != kAttribVolume) return 0;
    s->gain = value >= 0.0f ? std::min(value, 1.0f) : 0.0f;  // NaN reads as silence
    alSourcef(s->source, AL_GAIN, s->gain);
    const double now = clock(locked);
    s->expireHeld(locked, now);
    if (!s->updateHold(locked, now)) return 1;
    if (!s->held) {
        // The source first, then the output: coming back from idle renders at once what the
        // server asks for, and that must already hold this sound, not a buffer of silence.
        s->startIfQueued(locked);
        if (m_device) m_device->setIdle(false);
    }
    wakeFeeder();  // the feeder plans its sleep (and pauses the output) from what sounds
    return 1;
}

int Core::BASS_ChannelPlay(Handle h, int restart) {
    if (m_abandoned) return 0;
    {
        const Locked locked = lock();
        Stream* s = find(locked, h);
        if (!s) return 0;
        const double now = clock(locked);
        s->expireHeld(locked, now);
        if (restart || s->playedOut(locked)) s->requestRewind(locked, now);
        s->playing = true;
        s->updateHold(locked, now);
        s->reclaimProcessed(locked);
        s->startIfQueued(locked);
        if (m_device) m_device->setIdle(false);  // after the source starts, as above
    }
    // Have anything missing decoded now, and let the feeder plan its sleep with this stream.
    wakeFeeder();
    return 1;
}

int Core::BASS_ChannelStop(Handle h) {
    if (m_abandoned) return 0;
    const Locked locked = lock();
    Stream* s = find(locked, h);
    if (!s) return 0;
    s->stop(locked, clock(locked));
    return 1;
}

int Core::BASS_StreamFree(Handle h) {
    if (m_abandoned) return 0;
    const Locked locked = lock();
    Stream* s = find(locked, h);
    if (!s) return 0;
    s->deleteSourceObjects(locked);
    s->freed = true;  // the feeder may still hold it; it drops its work when it sees this
    m_streams.erase(h);
    return 1;
}

uint32_t Core::BASS_ChannelIsActive(Handle h) {
    if (m_abandoned) return 0;
    const Locked locked = lock();
    Stream* s = find(locked, h);
    if (!s || !s->playing) return 0;
    s->expireHeld(locked, clock(locked));
    if (s->playedOut(locked)) {
        s->finished = true;
        return 0;
    }
    return 1;
}

int Core::BASS_Stop() {
    if (m_abandoned) return 0;
    const Locked locked = lock();
    if (!m_device) return 0;
    m_device->makeCurrent();
    const double now = clock(locked);
    for (auto& entry : m_streams) entry.second->stop(locked, now);
    return 1;
}

int Core::BASS_Free() {
    removeOwnConfigFolder();
    if (m_abandoned) return 0;
    if (m_feeder.joinable()) {
        std::unique_lock<std::mutex> wake(m_wakeMutex);
        m_quit = true;
        m_wake.notify_all();
        const bool stopped =
            m_wake.wait_for(wake, kFeederStopDeadline, [this] { return m_feederStopped; });
        wake.unlock();
        if (!stopped) {
            abandonFeeder();
            return 1;
        }
        m_feeder.join();
        m_feederStopped = false;
    }
    std::unique_ptr<Device> closing;
    {
        const Locked locked = lock();
        if (!m_device) return 0;
        freeAll(locked);
        closing = std::move(m_device);
    }
    closeWithin(std::move(closing), kCloseDeadline);
    return 1;
}

void Core::setLevel(const OutputLevel& level) {
    if (m_abandoned) return;
    const Locked locked = lock();
    m_level = level;
    if (!m_device) return;
    m_device->makeCurrent();
    m_device->applyLevel(level);
}

void Core::pump() {
    if (m_output == Output::kLoopback) service();
}

void Core::render(float* out, int frames) {
    const Locked locked = lock();
    if (!m_device || !m_device->renderSamples) {
        std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
        return;
    }
    m_device->makeCurrent();
    m_device->renderSamples(m_device->device, out, frames);
    m_renderedFrames += static_cast<uint64_t>(std::max(frames, 0));
}

// Seconds on the clock the output plays by: the frames rendered so far in loopback, the real
// time otherwise.
double Core::clock(const Locked&) const {
    if (m_output == Output::kLoopback) {
        return static_cast<double>(m_renderedFrames) / static_cast<double>(m_frequency);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void Core::freeAll(const Locked& locked) {
    if (m_device) m_device->makeCurrent();
    for (auto& entry : m_streams) {
        entry.second->deleteSourceObjects(locked);
        entry.second->freed = true;
    }
    m_streams.clear();
}

Stream* Core::find(const Locked&, Handle h) {
    if (h == 0 || !m_device) return nullptr;
    auto it = m_streams.find(h);
    if (it == m_streams.end()) return nullptr;
    m_device->makeCurrent();
    return it->second.get();
}

}  // namespace engine::al
