// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/sleep_timer.h"

#include <algorithm>
#include <cmath>

namespace engine {

double fadeLevelDb(int64_t leftMs, int64_t fadeMs) {
    if (fadeMs <= 0 || leftMs >= fadeMs) return 0.0;
    const double depth = std::min(kFadeDepthDb, kFadeMaxDbPerSecond * fadeMs / 1000.0);
    return -depth * (1.0 - static_cast<double>(std::max<int64_t>(leftMs, 0)) / fadeMs);
}

double fadeGain(int64_t leftMs, int64_t fadeMs) {
    if (leftMs <= 0) return 0.0;
    return std::pow(10.0, fadeLevelDb(leftMs, fadeMs) / 20.0);
}

void SleepTimer::start(int64_t durationMs, int64_t fadeMs, SleepEnd end) {
    if (durationMs <= 0) return;
    const bool wasStopped = m_state == SleepState::Stopped;
    // A fade under way (or climbing back) is not cut short upwards: from here the level climbs.
    m_ceiling = std::min(m_ceiling, m_c.master.fadeGain());
    m_leftMs = durationMs;
    m_fadeMs = std::clamp<int64_t>(fadeMs, 0, durationMs);
    m_end = end;
    m_state = m_leftMs <= m_fadeMs ? SleepState::Fading : SleepState::Counting;
    if (wasStopped) {
        const bool switchBack = m_switchedOff;
        m_switchedOff = false;
        if (onResume) onResume();
        if (switchBack) m_c.sw.setChecked(true);
    }
    // The first period starts now, also when a timer was already running.
    m_c.tick.setEnabled(false);
    applyGain();
    arm();
    changed();
}

void SleepTimer::cancel() {
    if (!running()) return;
    m_ceiling = std::min(m_ceiling, m_c.master.fadeGain());
    m_state = SleepState::Off;
    m_leftMs = 0;
    m_c.tick.setEnabled(false);
    applyGain();
    arm();
    changed();
}

void SleepTimer::tmr6Timer() {
    const int step = m_c.tick.interval();
    if (m_ceiling < 1.0)
        m_ceiling = std::min(1.0, m_ceiling + double(kSleepRestoreStepMs) / kSleepRestoreMs);
    if (running()) {
        m_leftMs = std::max<int64_t>(0, m_leftMs - step);
        if (m_state == SleepState::Counting && m_leftMs <= m_fadeMs) m_state = SleepState::Fading;
        if (m_state == SleepState::Fading && m_leftMs == 0) {
            finish();
            return;
        }
    }
    applyGain();
    arm();
    changed();
}

void SleepTimer::finish() {
    m_c.tick.setEnabled(false);
    m_ceiling = 1.0;
    m_c.master.setFadeGain(0.0);
    if (m_end == SleepEnd::Quit && onQuit) {
        m_state = SleepState::Off;
        changed();
        onQuit();
        return;
    }
    m_state = SleepState::Stopped;
    if (onStop) onStop();
    if (m_c.sw.checked()) {
        m_switchedOff = true;
        m_c.sw.setChecked(false);
    }
    // Behind the muted switch: nothing is sent, and the switch brings the slider's level back.
    m_c.master.setFadeGain(1.0);
    changed();
}

void SleepTimer::soundSwitched() {
    if (m_state == SleepState::Stopped && m_c.sw.checked()) leaveStopped();
}

void SleepTimer::leaveStopped() {
    m_state = SleepState::Off;
    m_switchedOff = false;
    if (onResume) onResume();
    changed();
}

void SleepTimer::prepareClose() {
    if (m_state != SleepState::Stopped) return;
    m_state = SleepState::Off;
    if (m_switchedOff) {
        m_switchedOff = false;
        m_c.sw.setChecked(true);
    }
}

void SleepTimer::applyGain() {
    const double curve = m_state == SleepState::Fading ? fadeGain(m_leftMs, m_fadeMs) : 1.0;
    m_c.master.setFadeGain(std::min(curve, m_ceiling));
}

void SleepTimer::arm() {
    int64_t interval = 0;
    if (m_state == SleepState::Counting)
        interval = std::min<int64_t>(kSleepCountMs, m_leftMs - m_fadeMs);
    else if (m_state == SleepState::Fading)
        interval = std::min<int64_t>(kSleepFadeStepMs, m_leftMs);
    if (m_ceiling < 1.0)
        interval =
            interval > 0 ? std::min<int64_t>(interval, kSleepRestoreStepMs) : kSleepRestoreStepMs;
    if (interval <= 0) {
        m_c.tick.setEnabled(false);
        return;
    }
    m_c.tick.setInterval(static_cast<int>(interval));
    m_c.tick.setEnabled(true);
}

void SleepTimer::changed() {
    const int64_t seconds = secondsLeft();
    if (m_state == m_shownState && seconds == m_shownSeconds) return;
    m_shownState = m_state;
    m_shownSeconds = seconds;
    if (onChanged) onChanged();
}

}  // namespace engine
