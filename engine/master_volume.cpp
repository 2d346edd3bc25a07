// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/master_volume.h"

#include <algorithm>
#include <cmath>

namespace engine {

uint32_t masterVolumeWord(int position, double gain) {
    uint32_t v = static_cast<uint16_t>(position * 650);
    if (gain < 1.0) v = static_cast<uint32_t>(std::lround(v * std::cbrt(std::max(gain, 0.0))));
    return v + v * 65536u;
}

void MasterVolume::strckbr11Change() { m_system.setWaveVolume(word()); }

void MasterVolume::setFadeGain(double gain) {
    if (gain == m_gain) return;
    m_gain = gain;
    if (m_c.sw.checked()) m_system.setWaveVolume(word());
}

void MasterVolume::chk10Click() {
    const bool on = m_c.sw.checked();
    m_system.setWaveVolume(on ? word() : 0);
    if (onTrayImage) onTrayImage(on ? 1 : 0);
}

void MasterVolume::toggleSound() {
    m_c.sw.setChecked(!m_c.sw.checked());
    chk10Click();
}

}  // namespace engine
