// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/audio/process_setup.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/atomic_file.h"

namespace engine::al {
namespace {

// Set once OpenAL has been called: it has read its drivers by then.
std::atomic<bool> g_openAlInUse{false};

// The audio library's settings for its own output, used when the program's stream cannot be
// opened (no PulseAudio server) or another output is asked for. They are read from the extra
// configuration file named by ALSOFT_CONF (a user who set that variable keeps it for themselves):
// - a soundscape needs no low latency, so the library mixes in large periods: each one is a
//   wake-up of its mixer and of its sound-server thread. Three periods of 3072 frames keep about
//   200 ms in the server, so a slider is still heard within a quarter of a second (gains act
//   where the library mixes, so a change waits behind what is already mixed, nothing more).
//   Not two periods: PulseAudio then sizes its own sink buffer to nothing and wakes every
//   millisecond, at several times the server's CPU;
// - mix at the sound server's rate, so nothing is resampled twice;
// - float output needs no dither;
// - no word on the limiter: a setting here would override what each device asks for (OpenAL's
//   limiter on its own output, none on the loopback that renders into the program's stream,
//   which has a limiter of its own; see Device::open).
// - OpenAL Soft pins its PulseAudio stream to the sink it opened on, so switching the desktop's
//   output (to headphones, say) would leave the soundscape on the old device: allow-moves lifts
//   that.
constexpr const char* kLibraryConfig =
    "[general]\n"
    "period_size = 3072\n"
    "periods = 3\n"
    "dither = false\n"
    "[pulse]\n"
    "allow-moves = true\n"
    "fix-rate = true\n";

// The folder of our own made for the configuration file when there is no runtime folder, and
// the file in it; empty otherwise. Only the thread that opens and closes the library uses them.
std::string g_ownConfigFolder;
std::string g_ownConfigFile;

}  // namespace

// Whoever names another driver for OpenAL in ALSOFT_DRIVERS (a test's silent device, a user's
// ALSA or JACK) gets it, through the library's own output. OMBRELIN_AUDIO_OUTPUT=openal asks for
// the library's own output on a PulseAudio server too: its own PulseAudio backend, which is
// otherwise used only where the program's stream cannot be opened (the tests run the sound
// server's faults through both outputs). Decided once, at the first device, as OpenAL reads its
// drivers once per process. Either way chosen, OpenAL's own output has no guard against a
// server that hangs at start: its backend waits for it (only the program's stream finds out).
bool playsThroughOwnStream() {
    static const bool own = [] {
        const char* output = std::getenv("OMBRELIN_AUDIO_OUTPUT");
        if (output && std::strcmp(output, "openal") == 0) return false;
        const char* drivers = std::getenv("ALSOFT_DRIVERS");
        return !drivers || !*drivers || std::strncmp(drivers, "pulse", 5) == 0;
    }();
    return own;
}

void markOpenAlInUse() { g_openAlInUse = true; }

// OpenAL sets up its drivers at its first use, a loopback device's too, and its PulseAudio
// backend then connects to the server and waits for an answer without a deadline. When that
// server is found hanging before OpenAL's first use, the backend is left out for the process:
// the program's own stream is what plays on that server; OpenAL's other drivers stay for a
// machine without it.
void leaveOutOpenAlsPulseBackend() {
    if (g_openAlInUse) return;
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    const std::string without = std::string("-pulse,") + (drivers ? drivers : "");
    setenv("ALSOFT_DRIVERS", without.c_str(), 1);
}

// The folder made in /tmp goes when the library is closed or could not be opened: one left by
// every start would pile up there. OpenAL reads its configuration once, when it is first used,
// so a device opened again later (after the sound server comes back) does without the file.
// The runtime folder's file stays; the session's end clears that folder.
void removeOwnConfigFolder() {
    if (g_ownConfigFolder.empty()) return;
    if (!g_ownConfigFile.empty()) unlink(g_ownConfigFile.c_str());
    rmdir(g_ownConfigFolder.c_str());
    g_ownConfigFolder.clear();
    g_ownConfigFile.clear();
}

// Runs before the first device is opened. The file goes to the user's runtime folder, or
// without one to a fresh folder only the user can enter: a fixed name in /tmp could be a file or
// a symlink planted by another user. It is written under a name of its own (created exclusively,
// mode 0600) and renamed into place, so an existing file or symlink there is replaced, never
// written through.
void writeLibraryConfig() {
    static bool done = false;
    if (done || std::getenv("ALSOFT_CONF")) return;
    done = true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string dir;
    if (runtime && *runtime) {
        dir = runtime;
    } else {
        std::string pattern = "/tmp/ombrelin-openal-XXXXXX";
        if (!mkdtemp(pattern.data())) return;
        dir = pattern;
        g_ownConfigFolder = dir;
    }
    const std::string path = dir + "/ombrelin-" + std::to_string(getuid()) + "-openal.conf";
    std::string reason;
    const bool written = common::replaceFile(
        path, 0600,
        [](int fd, const std::string&, std::string& why) {
            return common::writeAll(fd, kLibraryConfig, why);
        },
        reason);
    if (written) {
        setenv("ALSOFT_CONF", path.c_str(), 0);
        if (!g_ownConfigFolder.empty()) g_ownConfigFile = path;
    }
    if (g_ownConfigFile.empty()) removeOwnConfigFolder();
}

}  // namespace engine::al
