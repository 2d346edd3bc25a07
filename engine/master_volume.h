// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The master slider and the sound switch: they set the program's own output level (the slider's
// position x 650 on both channels) or silence it with 0. Neither touches the streams: the layers
// go on playing and only the program's level in the desktop's mixer changes.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/system_volume.h"
#include "form/controls.h"

namespace engine {

// The level word for a master slider position: v = position x 650 on both channels. A fade
// gain below 1 (the bedtime timer's) scales the amplitude heard by that factor: the level behind
// the word follows the sound server's cubic volume law, so v is scaled by the gain's cube root.
uint32_t masterVolumeWord(int position, double gain = 1.0);

struct MasterVolumeConfig {
    form::CheckBox& sw;            // the sound switch
    const form::TrackBar& slider;  // the master slider, 0..100
};

class MasterVolume {
public:
    MasterVolume(MasterVolumeConfig config, SystemVolume& system) : m_c(config), m_system(system) {}

    void strckbr11Change();
    void chk10Click();
    // The tray's click: flip the sound switch (which runs chk10Click) and apply it once more.
    void toggleSound();

    // The fade's share of the slider's level, 0 (silent) .. 1 (the slider's level); the level
    // is set again at once while the sound is on. The sound switch still mutes to 0.
    void setFadeGain(double gain);
    double fadeGain() const { return m_gain; }

    // Told the tray image that matches the switch after every chk10Click: 0 off, 1 on.
    std::function<void(int)> onTrayImage;

private:
    uint32_t word() const { return masterVolumeWord(m_c.slider.position(), m_gain); }

    MasterVolumeConfig m_c;
    SystemVolume& m_system;
    double m_gain = 1.0;
};

}  // namespace engine
