// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The bedtime timer: counts a duration down, fades the program's own level out over its last
// part and then stops the forest or closes the program. The fade acts only through the master
// level's fade gain (MasterVolume::setFadeGain), never on the streams or the desktop's level: a
// ramp even to the ear (straight in decibels, at most 0.45 dB per 100 ms step) down to
// kFadeDepthDb below the user's level, then silence.
//
// Time is counted in ticks of its own timer, as every wait of the soundscape is: 1000 ms while
// counting, 100 ms while fading, 20 ms while a cancelled fade climbs back (200 ms in all, in
// straight steps of amplitude). The tick always lands on the start of the fade and on the end.
//
// How the timer meets the sound switch (chk10), the tray click (the switch flipped, as a click
// on it) and the media keys (play, pause: the switch set; play-pause: flipped). The switch is
// the sound's one on/off state everywhere: the window, the tray image and the media controls
// all show it.
//
//   timer state | switch | switch click / tray click / media key     | timer's end, cancel
//   ------------+--------+-------------------------------------------+------------------------
//   Off         | on/off | mute or unmute as ever                    | cancel: nothing
//   Counting    | on     | mute; the timer counts on                 | fade begins at its time
//   Counting    | off    | unmute at the slider's level              | fade begins (unheard)
//   Fading      | on     | mute; the fade goes on unheard            | end: Stopped (below);
//               |        |                                           | cancel: the level climbs
//               |        |                                           | back to the slider's in
//               |        |                                           | 200 ms, no jump
//   Fading      | off    | unmute at the fade's present level, which | end: Stopped;
//               |        | goes on falling                           | cancel: as above
//   Stopped     | off    | unmute = the forest comes back: every     | cancel: nothing, the
//               |        | layer as its controls say, at the         | timer is over; a new
//               |        | slider's level, in that one action        | timer brings the forest
//               |        |                                           | back (and the switch, if
//               |        |                                           | the timer turned it off)
//
// The end with the "stop" action, reached with the fade at silence: the forest stops (nothing
// is decoded or played, as with every layer off; the controls keep their states), the switch
// turns off if it was on, and the fade gain goes back to 1 behind the muted switch, so nothing
// is heard until the switch comes on again. The "quit" action closes the program as its close
// button does. A close while Stopped saves the switch as it was before the timer turned it off.
// UI thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/master_volume.h"
#include "form/controls.h"
#include "form/timer.h"

namespace engine {

enum class SleepEnd { Stop, Quit };
enum class SleepState { Off, Counting, Fading, Stopped };

constexpr int kSleepCountMs = 1000;
constexpr int kSleepFadeStepMs = 100;
constexpr int kSleepRestoreStepMs = 20;
constexpr int kSleepRestoreMs = 200;
// How far below the user's level the fade goes before the silence.
constexpr double kFadeDepthDb = 60.0;
// The steepest fade: a short fade goes less deep rather than in bigger steps.
constexpr double kFadeMaxDbPerSecond = 4.5;

// The fade's level in dB below the user's level with leftMs of a fadeMs fade still to go.
double fadeLevelDb(int64_t leftMs, int64_t fadeMs);
// The same as an amplitude factor 0..1, and 0 at the end.
double fadeGain(int64_t leftMs, int64_t fadeMs);

struct SleepTimerConfig {
    form::Timer& tick;     // the timer's own ticks
    form::CheckBox& sw;    // the sound switch
    MasterVolume& master;  // the fade gain
};

class SleepTimer {
public:
    SleepTimer(SleepTimerConfig config) : m_c(config) {}

    // Starts (or starts again) a timer of durationMs; the fade takes its last fadeMs, or the
    // whole timer when that is shorter. From Stopped the forest comes back first.
    void start(int64_t durationMs, int64_t fadeMs, SleepEnd end);
    // A running timer ends without its action; a fade under way climbs back to the slider's
    // level. Nothing when no timer runs.
    void cancel();
    // The tick of the timer's own timer.
    void tmr6Timer();
    // The sound switch's handler runs this first: the switch turning on in Stopped brings the
    // forest back.
    void soundSwitched();
    // The program closes in Stopped: the switch is put back on if the timer turned it off, so the
    // settings keep the user's choice; the forest stays stopped.
    void prepareClose();

    SleepState state() const { return m_state; }
    bool running() const {
        return m_state == SleepState::Counting || m_state == SleepState::Fading;
    }
    int64_t leftMs() const { return m_leftMs; }
    // What a display shows: whole seconds left, rounded up; 0 when no timer runs.
    int64_t secondsLeft() const { return running() ? (m_leftMs + 999) / 1000 : 0; }
    int64_t fadeMs() const { return m_fadeMs; }
    SleepEnd end() const { return m_end; }

    // The forest stops (every stream freed, nothing started) and comes back.
    std::function<void()> onStop;
    std::function<void()> onResume;
    // Close the program as its close button does.
    std::function<void()> onQuit;
    // The state or the whole seconds left changed.
    std::function<void()> onChanged;

private:
    void finish();
    void leaveStopped();
    void applyGain();
    void arm();
    void changed();

    SleepTimerConfig m_c;
    SleepState m_state = SleepState::Off;
    int64_t m_leftMs = 0;
    int64_t m_fadeMs = 0;
    SleepEnd m_end = SleepEnd::Stop;
    // A cancelled fade's way back: the gain may not exceed this, which climbs to 1.
    double m_ceiling = 1.0;
    bool m_switchedOff = false;  // the timer's end turned the switch off
    SleepState m_shownState = SleepState::Off;
    int64_t m_shownSeconds = 0;
};

}  // namespace engine
