// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: durations, the options and their values, Qt's own options let through, and
// every kind of mistake named with the word it is about.
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {

using app::CommandLine;
using Error = CommandLine::Error;

CommandLine parse(std::initializer_list<const char*> words) {
    QStringList args;
    for (const char* w : words) args << QString::fromUtf8(w);
    return app::parseCommandLine(args);
}

TEST(Duration, UnitsInFallingOrderOnly) {
    const std::pair<const char*, int64_t> good[] = {
        {"90s", 90},        {"45m", 2700}, {"2h", 7200},  {"1h30m", 5400},
        {"1h30m15s", 5415}, {"0h10s", 10}, {"600s", 600}, {"1m0s", 60}};
    for (auto [text, seconds] : good) EXPECT_EQ(app::parseDuration(text), seconds) << text;
    for (const char* bad : {"", "45", "m", "0s", "0h0m", "30m1h", "1h1h", "1.5h", "-5m", " 5m",
                            "5 m", "5M", "5min", "99999999999s"})
        EXPECT_EQ(app::parseDuration(bad), std::nullopt) << bad;
    for (int64_t s : {1, 59, 60, 61, 3600, 5400, 5415, 86400})
        EXPECT_EQ(app::parseDuration(app::formatDuration(s)), s) << s;
    EXPECT_EQ(app::formatDuration(5400), "1h30m");
}

TEST(CommandLineParse, OptionsAndTheirValues) {
    const CommandLine timer = parse({"--timer", "45m", "--fade=10m", "--then", "quit"});
    EXPECT_EQ(timer.error, Error::None);
    EXPECT_EQ(timer.timerSeconds, 2700);
    EXPECT_EQ(timer.fadeSeconds, 600);
    EXPECT_EQ(timer.endAction, app::EndAction::Quit);
    EXPECT_TRUE(timer.hasActions());
    EXPECT_FALSE(timer.endsAtOnce());

    EXPECT_EQ(parse({"--timer=off"}).timerSeconds, 0);
    EXPECT_EQ(parse({"--then", "stop"}).endAction, app::EndAction::Stop);
    const CommandLine flags = parse({"--toggle", "--show", "--quit"});
    EXPECT_TRUE(flags.toggle && flags.show && flags.quit);
    EXPECT_TRUE(parse({"--help"}).endsAtOnce());
    EXPECT_TRUE(parse({"--version"}).endsAtOnce());
    EXPECT_FALSE(parse({"--version"}).hasActions());

    // No options, or only Qt's own: nothing to hand over, a start as ever.
    for (const CommandLine& plain : {parse({}), parse({"-platform", "xcb", "--style=fusion",
                                                       "-session", "abc", "-reverse"})}) {
        EXPECT_EQ(plain.error, Error::None);
        EXPECT_FALSE(plain.hasActions());
        EXPECT_FALSE(plain.endsAtOnce());
    }
}

TEST(CommandLineParse, MistakesNameTheWord) {
    struct Case {
        std::initializer_list<const char*> words;
        Error error;
        const char* subject;
    };
    const Case cases[] = {
        {{"--bogus"}, Error::UnknownOption, "--bogus"},
        {{"--bogus=1"}, Error::UnknownOption, "--bogus"},
        {{"-timer", "5m"}, Error::UnknownOption, "-timer"},
        {{"--timer"}, Error::MissingValue, "--timer"},
        {{"--timer", "45"}, Error::BadDuration, "45"},
        {{"--timer", "forever"}, Error::BadDuration, "forever"},
        {{"--timer", "25h"}, Error::TimerTooLong, "25h"},
        {{"--timer", "5m", "--timer", "off"}, Error::Repeated, "--timer"},
        {{"--fade", "5s"}, Error::FadeOutOfRange, "5s"},
        {{"--fade", "61m"}, Error::FadeOutOfRange, "61m"},
        {{"--then", "sleep"}, Error::BadEndAction, "sleep"},
        {{"--toggle", "--toggle"}, Error::Repeated, "--toggle"},
        {{"--show=yes"}, Error::StrayArgument, "--show=yes"},
        {{"45m"}, Error::StrayArgument, "45m"},
        // The first mistake is the one reported, even after a --help.
        {{"--help", "--then", "x", "--bogus"}, Error::BadEndAction, "x"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parse(c.words);
        EXPECT_EQ(line.error, c.error) << c.subject;
        EXPECT_EQ(line.subject, QString::fromUtf8(c.subject));
        EXPECT_TRUE(line.endsAtOnce());
        EXPECT_TRUE(app::errorMessage(line).contains(QString::fromUtf8(c.subject)));
    }
    // The fade's limits themselves are allowed.
    EXPECT_EQ(parse({"--fade", "10s"}).error, Error::None);
    EXPECT_EQ(parse({"--fade", "1h"}).error, Error::None);
}

}  // namespace
