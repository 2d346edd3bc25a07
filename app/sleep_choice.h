// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The bedtime timer's last choices (duration, fade, end action), kept in a small file of their
// own beside the settings file, sleep_timer.ini, as "key=value" lines. A running timer itself is
// never kept. The file is a convenience: a missing or damaged one, or a bad line in it, gives the
// defaults for what it cannot tell, and a failed save loses only that choice.
#pragma once

#include <cstdint>
#include <string>

#include "engine/sleep_timer.h"

namespace app {

extern const char* const kSleepChoiceFileName;  // "sleep_timer.ini"

struct SleepChoice {
    int64_t durationSeconds = 45 * 60;
    int64_t fadeSeconds = 10 * 60;
    engine::SleepEnd end = engine::SleepEnd::Stop;

    bool operator==(const SleepChoice& o) const {
        return durationSeconds == o.durationSeconds && fadeSeconds == o.fadeSeconds && end == o.end;
    }
};

// The limits a kept value must keep: the ones the command line allows.
constexpr int64_t kSleepMinFadeSeconds = 10;
constexpr int64_t kSleepMaxFadeSeconds = 60 * 60;
constexpr int64_t kSleepMaxSeconds = 24 * 60 * 60;

std::string serializeSleepChoice(const SleepChoice& choice);
SleepChoice parseSleepChoice(const std::string& content);

SleepChoice loadSleepChoice(const std::string& path);
bool saveSleepChoice(const std::string& path, const SleepChoice& choice);

}  // namespace app
