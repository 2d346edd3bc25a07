// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own output level against a private sound server: a daemon with a null sink in a
// temp runtime folder, read back with pactl so the check does not trust the code under test.
// The level belongs to the program's stream (the sink input the desktop's mixer shows as
// "Ombrelin"); the sink's own volume and mute are the user's and must come out of every case as
// they went in.
#include <gtest/gtest.h>
#include <signal.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/al_audio_library.h"
#include "engine/audio/pulse_output.h"
#include "tests/support/sound_server.h"
#include "tests/support/temp_dir.h"

namespace {

using engine::AlAudioLibrary;
using engine::Handle;
using testing_support::pactlOk;
using testing_support::SoundServer;
using testing_support::TempDir;

constexpr uint32_t kLoopFlag = 4;  // BASS_SAMPLE_LOOP

std::string run(const std::string& cmd) {
    std::string out;
    if (FILE* p = popen((cmd + " 2>/dev/null").c_str(), "r")) {
        char buf[512];
        while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    return out;
}

std::vector<long> rawVolumes(const std::string& text) {
    static const std::regex raw(R"(:\s*(\d+)\s*/)");
    std::vector<long> values;
    for (std::sregex_iterator it(text.begin(), text.end(), raw), end; it != end; ++it)
        values.push_back(std::stol((*it)[1]));
    return values;
}

// The raw volume of each channel of the program's own stream, empty while it has none.
std::vector<long> streamVolumes() {
    const std::string out = run("pactl list sink-inputs");
    size_t at = 0;
    while ((at = out.find("Sink Input #", at)) != std::string::npos) {
        const size_t next = out.find("Sink Input #", at + 1);
        const std::string block = out.substr(at, next - at);
        at = next;
        if (block.find("application.name = \"Ombrelin\"") == std::string::npos) continue;
        const size_t line = block.find("\tVolume:");
        if (line == std::string::npos) return {};
        return rawVolumes(block.substr(line, block.find('\n', line) - line));
    }
    return {};
}

std::string sinkState() {
    return run("pactl get-sink-volume test") + run("pactl get-sink-mute test");
}

uint32_t wordForPosition(uint32_t position) {
    const uint32_t v = position * 650;
    return v + v * 65536;
}

// Waits for `done`, up to a deadline generous enough for a loaded machine.
template <typename Done>
bool eventually(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// A stereo tone that loops seamlessly, loud enough to be heard on the monitor.
std::string writeTone(const TempDir& dir) {
    const std::string path = dir.file("tone");
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return path;
    std::vector<float> data(2 * 44100);
    for (size_t i = 0; i < 44100; ++i)
        data[2 * i] = data[2 * i + 1] = 0.5f * std::sin(2 * M_PI * 441 * i / 44100.0);
    sf_writef_float(f, data.data(), 44100);
    sf_close(f);
    return path;
}

class OwnLevelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = std::make_unique<TempDir>("own-level");
        if (s_dir->path().empty()) {
            s_error = "cannot create a temp folder";
            return;
        }
        s_server = std::make_unique<SoundServer>(s_dir->path());
        s_server->exportEnvironment();
        unsetenv("ALSOFT_DRIVERS");
        unsetenv("OMBRELIN_AUDIO_OUTPUT");
        if (!SoundServer::installed()) {
            s_error = "pulseaudio is not installed";
        } else if (!s_server->start()) {
            s_error = s_server->error();
        }
        s_tone = writeTone(*s_dir);
    }

    static void TearDownTestSuite() {
        s_server.reset();
        if (!s_error.empty()) (void)s_dir.release();  // keep the daemon's log
        s_dir.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(s_error.empty()) << s_error;
        // The user's desktop: the device at 30 %, not muted.
        ASSERT_TRUE(pactlOk("set-sink-volume test 30%") && pactlOk("set-sink-mute test 0"));
        m_sinkBefore = sinkState();
    }

    void TearDown() override {
        m_audio.BASS_Free();
        EXPECT_EQ(sinkState(), m_sinkBefore) << "the desktop's own level or mute changed";
    }

    // Opens the output and plays the tone on it; its stream then exists on the server.
    void play() {
        ASSERT_NE(m_audio.BASS_Init(-1, 44100, 0, nullptr), 0);
        const Handle h = m_audio.BASS_StreamCreateFile(s_tone, kLoopFlag);
        ASSERT_NE(h, 0u);
        m_audio.BASS_ChannelPlay(h, 0);
        ASSERT_TRUE(eventually([] { return !streamVolumes().empty(); }));
    }

    static std::unique_ptr<TempDir> s_dir;
    static std::unique_ptr<SoundServer> s_server;
    static std::string s_error;
    static std::string s_tone;
    std::string m_sinkBefore;
    AlAudioLibrary m_audio;
};

std::unique_ptr<TempDir> OwnLevelTest::s_dir;
std::unique_ptr<SoundServer> OwnLevelTest::s_server;
std::string OwnLevelTest::s_error;
std::string OwnLevelTest::s_tone;

// Left in the low half of the word, right in the high half, each on its own channel of the
// stream, read back exactly; silence is volume 0, not the mute flag, so a mute the user set in
// the mixer stays theirs.
TEST_F(OwnLevelTest, WordSetsTheStreamsOwnChannelsAndNothingElse) {
    play();
    const struct {
        uint32_t word;
        std::vector<long> raw;
    } cases[] = {
        {wordForPosition(50), {32500, 32500}},
        {wordForPosition(1), {650, 650}},
        {wordForPosition(100), {65001, 65001}},
        {0x028A7EF4, {32500, 650}},
        {0, {0, 0}},
        {wordForPosition(30), {19500, 19500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_TRUE(m_audio.setWaveVolume(c.word));
        EXPECT_TRUE(eventually([&] { return streamVolumes() == c.raw; }))
            << "stream reads " << ::testing::PrintToString(streamVolumes());
        EXPECT_EQ(sinkState(), m_sinkBefore);
    }
    EXPECT_NE(run("pactl list sink-inputs").find("Mute: no"), std::string::npos);
}

// A stream opened anew is born at the program's level: set before the output opens, and kept
// when the sound server restarts under it.
TEST_F(OwnLevelTest, NewStreamStartsAtTheLevelAlreadySet) {
    m_audio.setWaveVolume(wordForPosition(10));
    play();
    EXPECT_EQ(streamVolumes(), std::vector<long>(2, 6500));

    m_audio.setWaveVolume(0);
    ASSERT_TRUE(eventually([] { return streamVolumes() == std::vector<long>(2, 0); }));
    s_server->stop();
    ASSERT_TRUE(s_server->start());
    ASSERT_TRUE(pactlOk("set-sink-volume test 30%"));
    m_sinkBefore = sinkState();
    // The first state the new stream is seen in is already silent.
    ASSERT_TRUE(eventually([] { return !streamVolumes().empty(); }));
    EXPECT_EQ(streamVolumes(), std::vector<long>(2, 0));
    m_audio.setWaveVolume(wordForPosition(20));
    EXPECT_TRUE(eventually([] { return streamVolumes() == std::vector<long>(2, 13000); }));
}

// A sink with flat volumes takes a stream's volume as its own and raises itself to the loudest
// stream: there the level becomes that share of the sink's volume, and the sink stays put.
TEST_F(OwnLevelTest, FlatVolumesNeverRaiseTheDevice) {
    // The daemon reads its configuration from $HOME/.config/pulse, whatever XDG_CONFIG_HOME says.
    const std::string conf = s_server->runtimeDir() + "/.config/pulse";
    std::filesystem::create_directories(conf);
    std::ofstream(conf + "/daemon.conf") << "flat-volumes = yes\n";
    struct Restore {  // the other tests want Debian's default back
        std::string conf;
        std::string& sinkBefore;
        ~Restore() {
            std::filesystem::remove(conf + "/daemon.conf");
            s_server->stop();
            s_server->start();
            sinkBefore = sinkState();
        }
    } restore{conf, m_sinkBefore};
    s_server->stop();
    ASSERT_TRUE(s_server->start());
    ASSERT_TRUE(pactlOk("set-sink-volume test 30%"));
    m_sinkBefore = sinkState();
    const long sink = rawVolumes(run("pactl get-sink-volume test")).at(0);

    m_audio.setWaveVolume(wordForPosition(50));
    play();
    for (uint32_t position : {50, 100, 0, 80}) {
        SCOPED_TRACE(position);
        m_audio.setWaveVolume(wordForPosition(position));
        const long want = static_cast<long>(position * 650) * sink / 65535;
        EXPECT_TRUE(eventually([&] {
            const std::vector<long> got = streamVolumes();
            return got.size() == 2 && std::abs(got[0] - want) <= 2 && std::abs(got[1] - want) <= 2;
        })) << "stream reads "
            << ::testing::PrintToString(streamVolumes()) << ", want " << want;
        EXPECT_EQ(sinkState(), m_sinkBefore);
    }
}

// A sound server that hangs must not hold the UI: the level is kept and the call returns.
TEST_F(OwnLevelTest, HungServerDoesNotHoldTheCall) {
    play();
    kill(s_server->pid(), SIGSTOP);
    const auto start = std::chrono::steady_clock::now();
    for (int position : {10, 60, 0, 40}) m_audio.setWaveVolume(wordForPosition(position));
    const auto took = std::chrono::steady_clock::now() - start;
    kill(s_server->pid(), SIGCONT);
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_TRUE(eventually([] { return streamVolumes() == std::vector<long>(2, 26000); }));
}

TEST(PaVolumeForLevel, RoundsToTheNearestRawVolume) {
    const struct {
        uint16_t level;
        uint32_t raw;
    } cases[] = {{0, 0},         {1, 1},         {650, 650},       {32767, 32767},
                 {32768, 32769}, {65000, 65001}, {65535, 0x10000u}};
    for (const auto& c : cases) EXPECT_EQ(engine::paVolumeForLevel(c.level), c.raw) << c.level;
}

}  // namespace
