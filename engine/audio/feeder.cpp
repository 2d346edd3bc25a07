// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The feeder: the thread that decodes the next blocks of every live stream, starts sources again
// after an underrun, pauses the output while nothing sounds, and rebuilds the output and every
// stream when the sound server goes away and comes back. On the loopback the test's pump() runs
// its rounds instead.
#include <algorithm>

#include "engine/audio/core.h"

namespace engine::al {
namespace {

// The feeder sleeps until the stream closest to running dry has about a second left, then
// refills every stream with a free buffer in the same round (stream.h). A second of reserve
// rides out a busy machine. With nothing audible it sleeps until the UI asks for something.
// Whatever the UI asks for that needs decoding at once wakes the feeder straight away.
constexpr auto kRefillAhead = std::chrono::milliseconds(1000);
constexpr auto kShortestSleep = std::chrono::milliseconds(10);
constexpr auto kLongestAudibleSleep = std::chrono::seconds(1);  // how soon a lost server shows
constexpr auto kReopenPeriod = std::chrono::seconds(1);
constexpr auto kSleepUntilWoken = std::chrono::milliseconds::max();

}  // namespace

void Core::wakeFeeder() {
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_kick = true;
    }
    m_wake.notify_one();
}

void Core::feederLoop() {
    std::unique_lock<std::mutex> wake(m_wakeMutex);
    while (!m_quit) {
        wake.unlock();
        const std::chrono::milliseconds sleep = service();
        wake.lock();
        const auto due = [this] { return m_quit || m_kick; };
        if (sleep == kSleepUntilWoken) {
            m_wake.wait(wake, due);
        } else {
            m_wake.wait_for(wake, sleep, due);
        }
        m_kick = false;
    }
    m_feederStopped = true;
    m_wake.notify_all();
}

// The feeder did not stop in time. Closing the device would call into the same hung server, so
// the device and the streams are left as they are, untouched: the feeder may be holding the lock
// inside that call. If the call ever returns, the feeder finishes its round on state it owns a
// share of, sees the quit request and ends, and closes the device as the last one to let go;
// otherwise the process's exit reclaims all of it. From here on every call on this instance
// fails.
void Core::abandonFeeder() {
    reportServerHangs();
    m_feeder.detach();
    m_abandoned = true;
}

// One round of the feeder: take back played buffers, decode the next blocks without holding the
// lock, then queue them and restart any source that ran dry. Returns how long the feeder may
// sleep before the next round is needed.
std::chrono::milliseconds Core::service() {
    if (!restoreLostDevice()) return kReopenPeriod;
    m_jobs.clear();
    {
        const Locked locked = lock();
        if (!m_device) return kSleepUntilWoken;
        m_device->makeCurrent();
        bool audible = false;
        for (auto& entry : m_streams) {
            Stream& s = *entry.second;
            if (!s.source) continue;
            audible = audible || s.sounds(locked);
            s.reclaimProcessed(locked);
            if (s.held || s.freeBuffers.empty() || (s.decoderDone && !s.rewindPending)) continue;
            Job job;
            job.stream = entry.second;
            job.generation = s.generation;
            job.wanted = s.freeBuffers.size();
            job.rewind = s.rewindPending;
            job.startFrame = s.startFrame;
            s.rewindPending = false;
            m_jobs.push_back(std::move(job));
        }
        m_device->setIdle(!audible);
        if (m_jobs.empty()) return nextRound(locked);
    }
    for (Job& job : m_jobs) job.decode();
    std::chrono::milliseconds sleep = kSleepUntilWoken;
    {
        const Locked locked = lock();
        if (!m_device) return kSleepUntilWoken;
        m_device->makeCurrent();
        for (Job& job : m_jobs) {
            Stream& s = *job.stream;
            if (s.freed || s.generation != job.generation) continue;
            s.queueDecoded(locked, job);
        }
        sleep = nextRound(locked);
    }
    m_jobs.clear();  // drops the feeder's hold on freed streams here, not on the next round
    return sleep;
}

// How long until a stream that sounds gets down to its last second of queued audio (or, for a
// one-shot whose last block is queued, until it has played out, so the output can be paused).
// Nothing sounding: sleep until the UI asks for something.
std::chrono::milliseconds Core::nextRound(const Locked& locked) {
    using std::chrono::milliseconds;
    milliseconds sleep = kSleepUntilWoken;
    for (auto& entry : m_streams) {
        Stream& s = *entry.second;
        if (!s.source || !s.sounds(locked)) continue;
        const size_t left = s.unplayed(locked);
        const milliseconds leftTime(static_cast<int64_t>(left) * 1000 / std::max(s.sampleRate, 1));
        const milliseconds wait =
            s.decoderDone ? leftTime + kShortestSleep : leftTime - kRefillAhead;
        sleep = std::min(sleep, std::max(wait, milliseconds(kShortestSleep)));
    }
    return sleep == kSleepUntilWoken ? sleep : std::min(sleep, milliseconds(kLongestAudibleSleep));
}

// True when the output is usable. When the sound server has gone (or has not answered yet, and a
// stand-in holds the output's place), tries to open the output again about once a second and
// moves every live stream over to it: each keeps its handle, volume, play state and its
// decoder's place (what was queued on the lost device is skipped).
bool Core::restoreLostDevice() {
    {
        const Locked locked = lock();
        if (!m_device) return false;
        if (!m_device->canDetectLoss || m_device->connected()) return true;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now < m_nextReopen) return false;
    m_nextReopen = now + kReopenPeriod;
    std::optional<OutputLevel> level;
    {
        const Locked locked = lock();
        level = m_level;
    }
    // Opening can block on a sound server; the UI must not wait for it.
    std::unique_ptr<Device> fresh = Device::open(m_output, m_frequency, false, level);
    if (!fresh) return false;

    const Locked locked = lock();
    if (!m_device) return false;
    m_device->makeCurrent();
    for (auto& entry : m_streams) entry.second->deleteSourceObjects(locked);
    fresh->makeCurrent();
    // Before any source plays on it; the program's stream was opened at the level already.
    if (m_level && (m_level != level || !fresh->stream)) fresh->applyLevel(*m_level);
    for (auto& entry : m_streams) {
        Stream& s = *entry.second;
        s.generation++;
        if (!s.createSourceObjects(locked)) {
            s.finished = true;
        } else if (s.held && !s.loop) {
            // It keeps its time; heard again, it joins where it would be.
            s.restartAt(locked, s.heldFrom);
        } else if (s.decoderDone) {
            s.finished = true;
        }
    }
    std::swap(m_device, fresh);  // the lost device closes as `fresh` goes out of scope
    return true;
}

}  // namespace engine::al
