// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/sleep_choice.h"

#include <fstream>
#include <sstream>

#include "settings/settings_file.h"

namespace app {

const char* const kSleepChoiceFileName = "sleep_timer.ini";

namespace {

bool readNumber(const std::string& text, int64_t low, int64_t high, int64_t& out) {
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int64_t value = std::stoll(text);
    if (value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

std::string serializeSleepChoice(const SleepChoice& choice) {
    return "duration=" + std::to_string(choice.durationSeconds) + "\n" +
           "fade=" + std::to_string(choice.fadeSeconds) + "\n" +
           "then=" + (choice.end == engine::SleepEnd::Quit ? "quit" : "stop") + "\n";
}

SleepChoice parseSleepChoice(const std::string& content) {
    SleepChoice choice;
    std::istringstream in(content);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (key == "duration") {
            readNumber(value, 1, kSleepMaxSeconds, choice.durationSeconds);
        } else if (key == "fade") {
            readNumber(value, kSleepMinFadeSeconds, kSleepMaxFadeSeconds, choice.fadeSeconds);
        } else if (key == "then") {
            if (value == "stop") choice.end = engine::SleepEnd::Stop;
            if (value == "quit") choice.end = engine::SleepEnd::Quit;
        }
    }
    return choice;
}

SleepChoice loadSleepChoice(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream content;
    content << in.rdbuf();
    return parseSleepChoice(content.str());
}

bool saveSleepChoice(const std::string& path, const SleepChoice& choice) {
    std::string reason;
    return settings::saveAtomically(path, serializeSleepChoice(choice), reason);
}

}  // namespace app
