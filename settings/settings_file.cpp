// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace settings {

const char* const kFileName = "n_p_d.ini";
const char* const kDamagedSuffix = ".damaged";
const char* const kMessageNotFound = "файл параметров не найден";
const char* const kMessageHasErrors = "файл параметров содержит ошибки";

namespace {

// One remembered control per line: its name, and how a value is read from and applied to the
// window.
struct LineRule {
    const char* name;
    int max;  // accepted range 0..max
    int (*read)(const form::MainForm&);
    void (*apply)(form::MainForm&, int);
};

int readCheck(const form::CheckBox& c) { return c.checked() ? 1 : 0; }
void applyRadioPair(form::RadioButton& first, form::RadioButton& second, int v) {
    (v == 1 ? first : second).setChecked(true);
}

#define SWITCH(name, c)                                                  \
    {                                                                    \
        name, 1, [](const form::MainForm& f) { return readCheck(f.c); }, \
            [](form::MainForm& f, int v) { f.c.setChecked(v == 1); }     \
    }
#define SLIDER(name, c, max)                                               \
    {                                                                      \
        name, max, [](const form::MainForm& f) { return f.c.position(); }, \
            [](form::MainForm& f, int v) { f.c.setPosition(v); }           \
    }
#define RADIOS(name, a, b)                                                      \
    {                                                                           \
        name, 1, [](const form::MainForm& f) { return f.a.checked() ? 1 : 0; }, \
            [](form::MainForm& f, int v) { applyRadioPair(f.a, f.b, v); }       \
    }
#define COMBO(name, c, max)                                                 \
    {                                                                       \
        name, max, [](const form::MainForm& f) { return f.c.itemIndex(); }, \
            [](form::MainForm& f, int v) { f.c.setItemIndex(v); }           \
    }

// A list's last index, from its table.
template <typename Row, size_t N>
constexpr int lastIndex(const Row (&)[N]) {
    return static_cast<int>(N) - 1;
}
constexpr int kLayer = form::kLayerSliderMax;
constexpr int kIntervals = lastIndex(form::kIntervalClasses);

// The file's layout: one line per entry, in this order. The names are what the file is written
// by from outside (the build's starting file, the test scripts); a pair's value is 1 for its
// first button ("ручей 1", "птицы 1", "соло", "12 мин"), a list's is the item's index.
const LineRule kLines[kLineCount] = {
    SWITCH("brook", chk1),
    SLIDER("brook_volume", TrackBar1, kLayer),
    RADIOS("brook_first", rb1, rb2),
    SWITCH("distant_birds", chk2),
    SLIDER("distant_birds_volume", trckbr1, kLayer),
    RADIOS("distant_birds_first", rb3, rb4),
    SWITCH("songbirds", chk5),
    SLIDER("songbirds_volume", trckbr6, kLayer),
    RADIOS("songbirds_solo", rb5, rb6),
    SWITCH("insects", chk9),
    SLIDER("insects_volume", trckbr10, kLayer),
    COMBO("insects_interval", cbb1, kIntervals),
    SWITCH("extra_birds", chk6),
    SLIDER("extra_birds_volume", trckbr7, kLayer),
    COMBO("extra_birds_interval", cbb2, kIntervals),
    SWITCH("rain", chk7),
    SLIDER("rain_volume", trckbr9, kLayer),
    SWITCH("thunder", chk8),
    COMBO("rain_frequency", cbb3, lastIndex(form::kRainFrequencies)),
    RADIOS("rain_twelve_minutes", rb7, rb8),
    COMBO("rain_duration", cbb4, lastIndex(form::kRainDurations)),
    SLIDER("master", strckbr11, form::kMasterSliderMax),
    SWITCH("sound", chk10),
};

#undef SWITCH
#undef SLIDER
#undef RADIOS
#undef COMBO

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool parseInteger(std::string_view s, int32_t& value) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';

    bool hex = false;
    if (i < s.size() && (s[i] == '$' || s[i] == 'x' || s[i] == 'X')) {
        hex = true;
        i += 1;
    } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i >= s.size()) return false;

    if (hex) {
        uint64_t v = 0;
        for (; i < s.size(); ++i) {
            const int d = hexDigit(s[i]);
            if (d < 0) return false;
            v = v * 16 + static_cast<uint64_t>(d);
            if (v > 0xFFFFFFFFull) return false;
        }
        uint32_t bits = static_cast<uint32_t>(v);
        if (negative) bits = 0u - bits;
        value = static_cast<int32_t>(bits);
        return true;
    }

    const uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    uint64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + static_cast<uint64_t>(s[i] - '0');
        if (v > limit) return false;
    }
    value =
        negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(v)) : static_cast<int32_t>(v);
    return true;
}

std::vector<std::string_view> splitLines(std::string_view content) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < content.size()) {
        const char c = content[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(content.substr(start, i - start));
            i += (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < content.size()) lines.push_back(content.substr(start));
    return lines;
}

std::string serialize(const form::MainForm& form) {
    std::string out;
    for (const LineRule& rule : kLines) {
        out += std::to_string(rule.read(form));
        out += "\r\n";
    }
    return out;
}

bool saveAtomically(const std::string& linkPath, const std::string& content, std::string& reason,
                    const WriteFunction& write) {
    // A settings file the user made a symlink (to keep it with their other dotfiles, say) is
    // written through to its target; renaming over the link would turn it into a plain file.
    std::string path = linkPath;
    struct stat link {};
    if (lstat(linkPath.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        if (char* target = realpath(linkPath.c_str(), nullptr)) {
            path = target;
            std::free(target);
        }
    }
    // A file the user made read-only pins their settings: it is kept, and the save fails as it
    // would writing it in place. Read-only means the user's own file without its owner's write
    // bit, or a file without any write bit (the bits count, not access(): root may write
    // anything). A writable file of another user in the user's folder (left by a start under
    // sudo, say) is replaced as before, so the settings are the user's again.
    struct stat old {};
    const bool exists = stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    if (exists &&
        ((old.st_mode & 0222) == 0 || (old.st_uid == geteuid() && (old.st_mode & S_IWUSR) == 0))) {
        reason = std::strerror(EACCES);
        return false;
    }
    // mkstemp creates the file private; give it the old file's mode, or for a new file the mode
    // a plain create would.
    mode_t mode = old.st_mode & 07777;
    if (!exists) {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    return common::replaceFile(
        path, mode,
        [&](int fd, const std::string&, std::string& why) {
            return common::writeAll(fd, content, why, write);
        },
        reason);
}

bool SettingsFile::btn2Click() {
    std::string reason;
    if (saveAtomically(m_path, serialize(m_form), reason, m_write)) return true;
    m_dialogs.showMessage(form::MessageKind::StopError, m_appTitle,
                          "Не удается сохранить файл \"" + m_path + "\". " + reason);
    return false;
}

namespace {
// The whole file, or false when it cannot be opened or read (missing, a folder, no access).
bool readWholeFile(const std::string& path, std::string& content) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    char buffer[4096];
    while (ok) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        content.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return ok;
}
}  // namespace

void SettingsFile::btn3Click() {
    std::string content;
    const bool read = readWholeFile(m_path, content) ||
                      (!m_startingPath.empty() && access(m_path.c_str(), F_OK) != 0 &&
                       errno == ENOENT && readWholeFile(m_startingPath, content));
    if (!read) {
        fail(kMessageNotFound);
        return;
    }
    int lineNumber = 0;
    for (std::string_view line : splitLines(content)) {
        ++lineNumber;
        int32_t value = 0;
        if (!parseInteger(line, value)) {
            keepDamaged(content);
            fail(kMessageHasErrors);
            return;
        }
        if (lineNumber > kLineCount) continue;
        const LineRule& rule = kLines[lineNumber - 1];
        if (value < 0 || value > rule.max) {
            keepDamaged(content);
            fail(kMessageHasErrors);
            return;
        }
        rule.apply(m_form, value);
    }
}

void resetToDefaults(form::MainForm& form) {
    // The lists and the sound switch go back to how the window starts; the sliders, which start
    // at a design-time position of no meaning, to levels of their own.
    const form::MainForm design;
    for (form::TrackBar* slider : form.layerSliders()) slider->setPosition(kDefaultLayerLevel);
    for (auto list : {&form::MainForm::cbb1, &form::MainForm::cbb2, &form::MainForm::cbb3,
                      &form::MainForm::cbb4})
        (form.*list).setItemIndex((design.*list).itemIndex());
    form.strckbr11.setPosition(kDefaultMasterLevel);
    form.chk10.setChecked(design.chk10.checked());
}

bool writeNamed(const std::string& path, const std::vector<std::string>& assignments,
                std::string& reason) {
    form::MainForm form;
    form::setSliderRanges(form);
    resetToDefaults(form);
    for (const std::string& assignment : assignments) {
        const size_t equals = assignment.find('=');
        const std::string name = assignment.substr(0, equals);
        const LineRule* rule = nullptr;
        for (const LineRule& r : kLines)
            if (name == r.name) rule = &r;
        int32_t value = 0;
        if (!rule || equals == std::string::npos ||
            !parseInteger(std::string_view(assignment).substr(equals + 1), value) || value < 0 ||
            value > rule->max) {
            if (rule) {
                reason = "not a value of " + name + " (0.." + std::to_string(rule->max) +
                         "): " + assignment;
            } else {
                reason = "no line named " + name + "; the lines:";
                for (const LineRule& r : kLines) reason += std::string(" ") + r.name;
            }
            return false;
        }
        rule->apply(form, value);
    }
    return saveAtomically(path, serialize(form), reason);
}

void SettingsFile::btn4Click() { resetToDefaults(m_form); }

void SettingsFile::keepDamaged(const std::string& content) {
    // The defaults take over and the next close rewrites the file; whatever the user or another
    // program put in it is kept beside it rather than lost.
    std::string reason;
    saveAtomically(m_path + kDamagedSuffix, content, reason);
}

void SettingsFile::fail(const char* message) {
    settingsError = true;
    m_dialogs.showMessage(form::MessageKind::Information, m_appTitle, message);
}

}  // namespace settings
