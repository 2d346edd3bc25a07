// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The bedtime timer over the whole window logic under virtual time: the fade's curve as the
// level word carries it, the two end actions, a rain episode under way, the sound switch, the
// tray click and the media keys in every state, a cancel in the middle of the fade, and the kept
// choice beside the settings.
#include "engine/sleep_timer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/now_playing.h"
#include "tests/engine/layer_fixture.h"

namespace {

using engine::SleepEnd;
using engine::SleepState;

// What is heard of a level word: the server's cubic volume law, in dB (-inf for 0).
double heardDb(uint32_t word) {
    const uint32_t v = word & 0xFFFF;
    return v == 0 ? -INFINITY : 60.0 * std::log10(v / 65535.0);
}

class SleepTimer : public LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        h.f().strckbr11.setPosition(50);
        h.audio.defaultLengthMs = 3600000;
        // Brook, songbirds and insects every 2-7 s: streams keep being made while they play.
        h.f().chk1.setChecked(true);
        h.f().chk5.setChecked(true);
        h.f().cbb1.setItemIndex(0);
        h.f().chk9.setChecked(true);
        seconds(1);
    }
    engine::SleepTimer& timer() { return h.app->sleepTimer(); }
    uint32_t word() { return h.volume.words.back(); }
    uint32_t full() { return engine::masterVolumeWord(h.f().strckbr11.position()); }
    // Runs until the timer has left the fade, one 100 ms step at a time.
    void runOut() {
        for (int i = 0; i < 100000 && timer().running(); ++i) h.clock.advance(100);
    }
    bool playing() { return h.audio.liveStreams() > 0; }
};

TEST(FadeCurve, EvenInDecibelsNeverSteeperThanTheLimit) {
    // A short fade goes less deep; every fade ends in silence.
    EXPECT_DOUBLE_EQ(engine::fadeLevelDb(0, 10000), -45.0);
    EXPECT_DOUBLE_EQ(engine::fadeLevelDb(0, 600000), -engine::kFadeDepthDb);
    EXPECT_DOUBLE_EQ(engine::fadeLevelDb(300000, 600000), -engine::kFadeDepthDb / 2);
    EXPECT_EQ(engine::fadeGain(0, 600000), 0.0);
    EXPECT_EQ(engine::fadeGain(600000, 600000), 1.0);
}

// The words sent every 100 ms from the start of a timer to its end: the heard level never rises,
// falls by at most 0.5 dB in any 100 ms, reaches silence only at the end, and then nothing plays
// or is made for as long as the forest stays stopped.
TEST_F(SleepTimer, FadeFallsEvenlyToSilenceThenTheForestStops) {
    struct Case {
        int position;
        int64_t durationS, fadeS;
    };
    for (const Case c :
         {Case{50, 40, 30}, Case{100, 25, 10}, Case{20, 900, 600}, Case{50, 20, 3600}}) {
        SCOPED_TRACE(testing::Message() << c.position << " " << c.durationS << " " << c.fadeS);
        h.f().chk10.setChecked(true);
        h.f().strckbr11.setPosition(c.position);
        h.app->startSleepTimer(c.durationS, c.fadeS, SleepEnd::Stop);
        const int64_t fadeMs = std::min(c.durationS, c.fadeS) * 1000;
        double before = heardDb(word());
        EXPECT_EQ(word(), full());
        int64_t t = 0, firstFall = -1;
        while (timer().running()) {
            h.clock.advance(100);
            t += 100;
            const double now = heardDb(word());
            ASSERT_LE(now, before + 1e-9) << t;
            if (timer().running()) {
                ASSERT_LE(before - now, 0.5) << t;
            }
            if (now < before && firstFall < 0) firstFall = t;
            before = now;
        }
        EXPECT_EQ(t, c.durationS * 1000) << "ends on time";
        EXPECT_EQ(firstFall, c.durationS * 1000 - fadeMs + 100) << "the fade starts on time";
        EXPECT_EQ(word(), 0u);
        EXPECT_EQ(timer().state(), SleepState::Stopped);
        EXPECT_FALSE(h.f().chk10.checked());
        EXPECT_FALSE(playing());
        h.audio.clearCalls();
        seconds(600);
        EXPECT_TRUE(h.audio.calls.empty()) << "nothing decoded while stopped";
        // Bring it back for the next case.
        h.app->toggleSound();
        EXPECT_TRUE(playing());
    }
}

TEST_F(SleepTimer, QuitEndClosesWithTheSwitchAsItWas) {
    int quits = 0;
    timer().onQuit = [&] { ++quits; };
    h.app->startSleepTimer(40, 30, SleepEnd::Quit);
    runOut();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(word(), 0u) << "silent at the end";
    EXPECT_TRUE(h.f().chk10.checked()) << "the settings keep the sound on";
    h.app->FormCloseQuery();
    EXPECT_EQ(h.readSettings().substr(h.readSettings().size() - 3), "1\r\n");
}

// The sound switch, the tray click and the media keys in every state of the timer.
TEST_F(SleepTimer, SwitchTrayClickAndMediaKeysInEveryState) {
    NowPlaying media(h.f());
    enum Action { Click, Tray, PlayPause, Play, Pause };
    auto act = [&](Action a) {
        switch (a) {
            case Click:
                h.f().chk10.toggle();
                break;
            case Tray:
                h.app->toggleSound();
                break;
            case PlayPause:
                media.playPause();
                break;
            case Play:
                media.play();
                break;
            case Pause:
                media.pause();
                break;
        }
    };
    struct Case {
        const char* state;
        std::function<void()> reach;  // from sound on, no timer
        Action action;
        bool soundOn;  // the switch afterwards
        SleepState after;
    };
    auto counting = [&] { h.app->startSleepTimer(120, 30, SleepEnd::Stop); };
    auto fading = [&] {
        h.app->startSleepTimer(120, 30, SleepEnd::Stop);
        seconds(100);
    };
    auto stopped = [&] {
        h.app->startSleepTimer(20, 10, SleepEnd::Stop);
        runOut();
    };
    const Case cases[] = {
        {"counting", counting, Click, false, SleepState::Counting},
        {"counting", counting, Tray, false, SleepState::Counting},
        {"counting", counting, PlayPause, false, SleepState::Counting},
        {"counting", counting, Pause, false, SleepState::Counting},
        {"counting", counting, Play, true, SleepState::Counting},
        {"fading", fading, Click, false, SleepState::Fading},
        {"fading", fading, Tray, false, SleepState::Fading},
        {"fading", fading, Pause, false, SleepState::Fading},
        {"stopped", stopped, Click, true, SleepState::Off},
        {"stopped", stopped, Tray, true, SleepState::Off},
        {"stopped", stopped, PlayPause, true, SleepState::Off},
        {"stopped", stopped, Play, true, SleepState::Off},
        {"stopped", stopped, Pause, false, SleepState::Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " action " << c.action);
        h.app->cancelSleepTimer();
        h.f().chk10.setChecked(true);
        seconds(1);
        c.reach();
        const double gain = h.app->master().fadeGain();
        act(c.action);
        EXPECT_EQ(h.f().chk10.checked(), c.soundOn);
        EXPECT_EQ(timer().state(), c.after);
        EXPECT_EQ(media.playing(), c.soundOn);
        // On: the slider's level under the fade's present gain; off: silent.
        EXPECT_EQ(word(), c.soundOn ? engine::masterVolumeWord(50, gain) : 0u);
        EXPECT_EQ(playing(), c.after != SleepState::Stopped) << "the forest plays unless stopped";
        if (c.after == SleepState::Off) {
            EXPECT_EQ(word(), full()) << "back at the user's level";
        }
    }
}

TEST_F(SleepTimer, BackFromTheStopWithEveryLayerAsItsControlsSay) {
    h.app->startSleepTimer(15, 10, SleepEnd::Stop);
    runOut();
    ASSERT_EQ(timer().state(), SleepState::Stopped);
    // Changes made while stopped are taken, but nothing plays until the sound comes back.
    h.f().chk2.setChecked(true);
    h.f().chk9.setChecked(false);
    seconds(30);
    EXPECT_FALSE(playing());
    h.volume.words.clear();
    h.f().chk10.setChecked(true);
    EXPECT_EQ(h.volume.words, (std::vector<uint32_t>{full()})) << "one level, no mute on the way";
    EXPECT_TRUE(h.audio.isLive(h.e().channel(engine::Slot::brookChannel)));
    EXPECT_TRUE(h.audio.isLive(h.e().channel(engine::Slot::distantBirdsChannel)));
    seconds(1);
    EXPECT_TRUE(h.audio.isLive(h.e().channel(engine::Slot::songChannelA))) << "songbirds sing";
    seconds(60);
    EXPECT_FALSE(h.audio.isLive(h.e().channel(engine::Slot::insectsChannel)))
        << "insects switched off meanwhile";
}

// A new timer from the stop brings the forest and the switch back; a close while stopped saves
// the switch as the user had it.
TEST_F(SleepTimer, NewTimerOrCloseAfterTheStop) {
    h.app->startSleepTimer(15, 10, SleepEnd::Stop);
    runOut();
    h.app->startSleepTimer(30 * 60);
    EXPECT_TRUE(h.f().chk10.checked());
    EXPECT_TRUE(playing());
    EXPECT_EQ(timer().state(), SleepState::Counting);
    EXPECT_EQ(word(), full());

    h.app->startSleepTimer(15, 10, SleepEnd::Stop);
    runOut();
    h.app->FormCloseQuery();
    const std::string saved = h.readSettings();
    EXPECT_EQ(saved.substr(saved.size() - 3), "1\r\n") << "saved with the sound on";
    // A user who had muted before the end keeps the mute.
    h.f().chk10.setChecked(true);
    h.app->startSleepTimer(15, 10, SleepEnd::Stop);
    h.f().chk10.setChecked(false);
    runOut();
    h.app->FormCloseQuery();
    EXPECT_EQ(h.readSettings().substr(saved.size() - 3), "0\r\n");
}

// The timer's end meets a rain episode: the episode's own fades move the stream volumes, the
// timer only the level word; the stop ends the episode and gives its controls back.
TEST_F(SleepTimer, RainEpisodeUnderTheFade) {
    h.f().chk7.setChecked(true);
    h.f().btn1.click();
    seconds(5);
    ASSERT_NE(h.f().btn1.caption(), engine::kRainCaptionIdle);
    ASSERT_FALSE(h.f().chk5.enabled());
    h.app->startSleepTimer(40, 30, SleepEnd::Stop);
    const engine::Handle rain = h.e().channel(engine::Slot::rainChannel);
    float rainBefore = h.audio.volumeOf(rain);
    uint32_t wordBefore = word();
    for (int s = 0; s < 20; ++s) {
        seconds(1);
        EXPECT_GE(h.audio.volumeOf(rain), rainBefore) << "the rain fades in as ever";
        EXPECT_LE(word(), wordBefore);
        rainBefore = h.audio.volumeOf(rain);
        wordBefore = word();
    }
    runOut();
    EXPECT_FALSE(playing());
    EXPECT_EQ(h.f().btn1.caption(), engine::kRainCaptionIdle);
    EXPECT_TRUE(h.f().chk5.enabled());
    EXPECT_FALSE(h.f().tmr4.enabled());
    h.app->toggleSound();
    EXPECT_TRUE(h.f().tmr3.enabled()) << "the schedule counts again";
    EXPECT_TRUE(playing());
}

// Cancelled in the middle of the fade, the level climbs back to the slider's in straight steps,
// within 250 ms, and the timer's end never comes.
TEST_F(SleepTimer, CancelMidFadeClimbsBackWithoutAJump) {
    h.app->startSleepTimer(40, 30, SleepEnd::Stop);
    seconds(25);
    const double low = heardDb(word());
    ASSERT_LT(low, -25.0);
    h.app->cancelSleepTimer();
    EXPECT_EQ(timer().state(), SleepState::Off);
    EXPECT_DOUBLE_EQ(heardDb(word()), low) << "no jump at the cancel itself";
    double amplitude = std::pow(10.0, low / 20);
    int64_t t = 0;
    while (word() != full()) {
        h.clock.advance(10);
        t += 10;
        ASSERT_LE(t, 250);
        const double now = std::pow(10.0, heardDb(word()) / 20);
        EXPECT_GE(now, amplitude);
        EXPECT_LE(now - amplitude, 0.11) << "a step of at most a tenth of the level";
        amplitude = now;
    }
    seconds(60);
    EXPECT_TRUE(h.f().chk10.checked());
    EXPECT_EQ(word(), full());
    EXPECT_TRUE(playing());
    EXPECT_FALSE(h.app->tmr6.enabled());
}

TEST_F(SleepTimer, SliderMovedDuringTheFadeKeepsTheFade) {
    h.app->startSleepTimer(40, 30, SleepEnd::Stop);
    seconds(25);
    const double gain = h.app->master().fadeGain();
    h.f().strckbr11.setPosition(80);
    EXPECT_EQ(word(), engine::masterVolumeWord(80, gain));
    EXPECT_LT(word(), engine::masterVolumeWord(80));
}

// The choice is kept in its own file, never in the settings file; a restart finds the choice
// but no running timer.
TEST_F(SleepTimer, ChoiceKeptBesideTheSettingsTimerNotResumed) {
    h.app->startSleepTimer(90 * 60, 20 * 60, SleepEnd::Quit);
    const std::string path = h.app->sleepChoicePath();
    EXPECT_EQ(path, (h.dir / "sleep_timer.ini").string());
    std::ifstream in(path);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "duration=5400\nfade=1200\nthen=quit\n");
    h.app->FormCloseQuery();
    const std::string settings = h.readSettings();
    EXPECT_EQ(std::count(settings.begin(), settings.end(), '\n'), 23);

    testing_support::Harness again;
    std::filesystem::copy_file(path, again.dir / "sleep_timer.ini");
    again.writeSettings("");
    ASSERT_TRUE(again.app->FormCreate());
    EXPECT_EQ(again.app->sleepChoice(), (app::SleepChoice{5400, 1200, SleepEnd::Quit}));
    EXPECT_FALSE(again.app->sleepTimer().running());
}

TEST(SleepChoiceFile, BadLinesGiveTheDefaults) {
    const app::SleepChoice defaults;
    EXPECT_EQ(app::parseSleepChoice(""), defaults);
    EXPECT_EQ(app::parseSleepChoice("duration=-5\nfade=5\nthen=maybe\nnoise\n"), defaults);
    EXPECT_EQ(app::parseSleepChoice("fade=99999999999\nduration=1e3\n"), defaults);
    EXPECT_EQ(app::parseSleepChoice("then=quit\r\nduration=60\r\n"),
              (app::SleepChoice{60, defaults.fadeSeconds, SleepEnd::Quit}));
    for (const app::SleepChoice& c :
         {app::SleepChoice{1, 10, SleepEnd::Stop}, app::SleepChoice{86400, 3600, SleepEnd::Quit}})
        EXPECT_EQ(app::parseSleepChoice(app::serializeSleepChoice(c)), c);
}

}  // namespace
