// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line: the bedtime timer, the sound switch, the window and the close,
// for a script, a desktop shortcut or a second start that hands them to the running copy.
//
//   ombrelin [--timer DURATION|off] [--fade DURATION] [--then stop|quit]
//            [--toggle] [--show] [--quit] [--help] [--version]
//
// Durations are whole seconds written with units in falling order: 90s, 45m, 2h, 1h30m,
// 1h30m15s. A value may follow its option as the next word or after "=". Qt's own options
// (-platform NAME, -style NAME, -session ID, ...) are let through for QApplication.
//
// Parsing needs no application object and translates nothing: the result names what went wrong,
// and errorMessage() words it in the user's language once translations are loaded.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "app/sleep_choice.h"

namespace app {

// What the timer does when its fade has run out.
using EndAction = engine::SleepEnd;

struct CommandLine {
    enum class Error {
        None,
        UnknownOption,   // subject: the option
        MissingValue,    // subject: the option
        Repeated,        // subject: the option
        BadDuration,     // subject: the value
        TimerTooLong,    // subject: the value
        FadeOutOfRange,  // subject: the value
        BadEndAction,    // subject: the value
        StrayArgument,   // subject: the word
    };

    bool help = false;
    bool version = false;
    // --timer: a duration in seconds, or 0 for "off".
    std::optional<int64_t> timerSeconds;
    std::optional<int64_t> fadeSeconds;
    std::optional<EndAction> endAction;
    bool toggle = false;
    bool show = false;
    bool quit = false;

    Error error = Error::None;
    QString subject;  // the word the error is about

    // --help, --version or an error: printed at once, then the program ends (0, 0 or 2)
    // without a window, a lock or a sound.
    bool endsAtOnce() const { return help || version || error != Error::None; }
    // Anything for the running program to do (what a second start hands over).
    bool hasActions() const {
        return timerSeconds || fadeSeconds || endAction || toggle || show || quit;
    }
};

// args: the words after the program's name.
CommandLine parseCommandLine(const QStringList& args);
CommandLine parseCommandLine(int argc, const char* const* argv);

// "90s", "45m", "1h30m" -> seconds; nullopt for anything else (no unit, a unit twice or out of
// order, zero, a number too big).
std::optional<int64_t> parseDuration(const QString& text);
// The shortest way to write a duration back: 5400 -> "1h30m".
QString formatDuration(int64_t seconds);

// The error in the user's language, without the program's name.
QString errorMessage(const CommandLine& line);
QString helpText();
QString versionText();

// Prints what a line that endsAtOnce() asks for (help and version on stdout, an error and a
// pointer to --help on stderr) and returns the exit code: 0, or 2 for an error.
int printAndExitCode(const CommandLine& line);

}  // namespace app
