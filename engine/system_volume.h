// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own output level, which the master slider and the sound switch act on: its own
// entry in the desktop's volume mixer, never the desktop's master level. The level word holds
// the left channel's level in its low 16 bits and the right channel's in its high 16 bits
// (0 silent, 0xFFFF full). Returns true when the level was taken. UI thread only.
#pragma once

#include <cstdint>

namespace engine {

class SystemVolume {
public:
    virtual ~SystemVolume() = default;
    virtual bool setWaveVolume(uint32_t word) = 0;
};

}  // namespace engine
