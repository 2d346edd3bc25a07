// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <cstdio>

#ifndef OMBRELIN_VERSION
#define OMBRELIN_VERSION "unknown"
#endif

namespace app {
namespace {

// The user interface's source language is Russian; translations are keyed by these texts, in
// the context "CommandLine" (spelled out at each text, so that lupdate finds it).

// Qt's own options, which QApplication takes out of the command line itself. Given with one
// dash or two, with their value as the next word or after "=".
const char* const kQtOptionsWithValue[] = {"platform",        "platformpluginpath",
                                           "platformtheme",   "plugin",
                                           "qwindowgeometry", "geometry",
                                           "qwindowicon",     "icon",
                                           "qwindowtitle",    "title",
                                           "display",         "name",
                                           "session",         "style",
                                           "stylesheet",      "visual"};
const char* const kQtFlags[] = {"reverse", "nograb",      "dograb",
                                "sync",    "widgetcount", "qmljsdebugger"};

bool isIn(const QString& name, const char* const* begin, const char* const* end) {
    for (auto it = begin; it != end; ++it)
        if (name == QLatin1String(*it)) return true;
    return false;
}

}  // namespace

std::optional<int64_t> parseDuration(const QString& text) {
    static const QRegularExpression pattern(
        QStringLiteral("^(?:(\\d{1,5})h)?(?:(\\d{1,7})m)?(?:(\\d{1,9})s)?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (text.isEmpty() || !match.hasMatch()) return std::nullopt;
    const int64_t seconds = match.captured(1).toLongLong() * 3600 +
                            match.captured(2).toLongLong() * 60 + match.captured(3).toLongLong();
    if (seconds <= 0) return std::nullopt;
    return seconds;
}

QString formatDuration(int64_t seconds) {
    QString text;
    if (seconds >= 3600) text += QString::number(seconds / 3600) + QLatin1Char('h');
    if (seconds % 3600 >= 60) text += QString::number(seconds % 3600 / 60) + QLatin1Char('m');
    if (seconds % 60 != 0 || seconds == 0) text += QString::number(seconds % 60) + QLatin1Char('s');
    return text;
}

CommandLine parseCommandLine(const QStringList& args) {
    CommandLine line;
    auto fail = [&line](CommandLine::Error error, const QString& subject) {
        if (line.error != CommandLine::Error::None) return;
        line.error = error;
        line.subject = subject;
    };
    bool seenTimer = false;
    for (int i = 0; i < args.size() && line.error == CommandLine::Error::None; ++i) {
        const QString& word = args[i];
        if (!word.startsWith(QLatin1Char('-')) || word == QLatin1String("-") ||
            word == QLatin1String("--")) {
            fail(CommandLine::Error::StrayArgument, word);
            break;
        }
        const bool twoDashes = word.startsWith(QLatin1String("--"));
        const QString body = word.mid(twoDashes ? 2 : 1);
        const int equals = body.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? body : body.left(equals);
        std::optional<QString> inlineValue;
        if (equals >= 0) inlineValue = body.mid(equals + 1);
        const QString option = QStringLiteral("--") + name;

        // The option's value: after "=" or the next word.
        auto value = [&]() -> std::optional<QString> {
            if (inlineValue) return inlineValue;
            if (i + 1 < args.size()) return args[++i];
            fail(CommandLine::Error::MissingValue, option);
            return std::nullopt;
        };
        auto flag = [&](bool& target) {
            if (inlineValue) {
                fail(CommandLine::Error::StrayArgument, word);
                return;
            }
            if (target) fail(CommandLine::Error::Repeated, option);
            target = true;
        };
        auto once = [&](bool present) {
            if (present) fail(CommandLine::Error::Repeated, option);
            return !present;
        };

        if (twoDashes && name == QLatin1String("help")) {
            flag(line.help);
        } else if (twoDashes && name == QLatin1String("version")) {
            flag(line.version);
        } else if (twoDashes && name == QLatin1String("toggle")) {
            flag(line.toggle);
        } else if (twoDashes && name == QLatin1String("show")) {
            flag(line.show);
        } else if (twoDashes && name == QLatin1String("quit")) {
            flag(line.quit);
        } else if (twoDashes && name == QLatin1String("timer")) {
            if (!once(seenTimer)) break;
            seenTimer = true;
            const std::optional<QString> text = value();
            if (!text) break;
            if (*text == QLatin1String("off")) {
                line.timerSeconds = 0;
            } else if (const std::optional<int64_t> seconds = parseDuration(*text)) {
                if (*seconds > kSleepMaxSeconds) fail(CommandLine::Error::TimerTooLong, *text);
                line.timerSeconds = seconds;
            } else {
                fail(CommandLine::Error::BadDuration, *text);
            }
        } else if (twoDashes && name == QLatin1String("fade")) {
            if (!once(line.fadeSeconds.has_value())) break;
            const std::optional<QString> text = value();
            if (!text) break;
            const std::optional<int64_t> seconds = parseDuration(*text);
            if (!seconds)
                fail(CommandLine::Error::BadDuration, *text);
            else if (*seconds < kSleepMinFadeSeconds || *seconds > kSleepMaxFadeSeconds)
                fail(CommandLine::Error::FadeOutOfRange, *text);
            line.fadeSeconds = seconds;
        } else if (twoDashes && name == QLatin1String("then")) {
            if (!once(line.endAction.has_value())) break;
            const std::optional<QString> text = value();
            if (!text) break;
            if (*text == QLatin1String("stop"))
                line.endAction = EndAction::Stop;
            else if (*text == QLatin1String("quit"))
                line.endAction = EndAction::Quit;
            else
                fail(CommandLine::Error::BadEndAction, *text);
        } else if (isIn(name, std::begin(kQtOptionsWithValue), std::end(kQtOptionsWithValue))) {
            if (!inlineValue && !value()) break;
        } else if (isIn(name, std::begin(kQtFlags), std::end(kQtFlags))) {
            // taken by Qt as it is
        } else {
            fail(CommandLine::Error::UnknownOption,
                 equals < 0 ? word : word.left(word.indexOf('=')));
        }
    }
    return line;
}

CommandLine parseCommandLine(int argc, const char* const* argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    return parseCommandLine(args);
}

QString errorMessage(const CommandLine& line) {
    const QString& s = line.subject;
    switch (line.error) {
        case CommandLine::Error::None:
            return {};
        case CommandLine::Error::UnknownOption:
            return QCoreApplication::translate("CommandLine", "неизвестный параметр %1").arg(s);
        case CommandLine::Error::MissingValue:
            return QCoreApplication::translate("CommandLine", "после %1 нужно значение").arg(s);
        case CommandLine::Error::Repeated:
            return QCoreApplication::translate("CommandLine", "параметр %1 указан дважды").arg(s);
        case CommandLine::Error::BadDuration:
            return QCoreApplication::translate(
                       "CommandLine",
                       "неверная длительность «%1»: пишите, например, 90s, 45m или 1h30m")
                .arg(s);
        case CommandLine::Error::TimerTooLong:
            return QCoreApplication::translate("CommandLine", "таймер «%1» длиннее 24 часов")
                .arg(s);
        case CommandLine::Error::FadeOutOfRange:
            return QCoreApplication::translate(
                       "CommandLine", "затухание «%1» должно быть от 10 секунд до 60 минут")
                .arg(s);
        case CommandLine::Error::BadEndAction:
            return QCoreApplication::translate("CommandLine",
                                               "после --then ожидается stop или quit, а не «%1»")
                .arg(s);
        case CommandLine::Error::StrayArgument:
            return QCoreApplication::translate("CommandLine", "лишнее слово «%1»").arg(s);
    }
    return {};
}

QString helpText() {
    return QCoreApplication::translate(
        "CommandLine",
        "Использование: ombrelin [ПАРАМЕТРЫ]\n"
        "Звуки леса: ручей, птицы, насекомые и дождь.\n"
        "\n"
        "  --timer ВРЕМЯ     таймер сна: за ВРЕМЯ звук плавно стихнет и остановится\n"
        "  --timer off       отменить таймер\n"
        "  --fade ВРЕМЯ      длительность затухания в конце таймера,\n"
        "                    от 10s до 60m (по умолчанию 10m или весь таймер)\n"
        "  --then stop       в конце таймера остановить звуки (по умолчанию)\n"
        "  --then quit       в конце таймера закрыть программу\n"
        "  --toggle          включить или выключить звук, как щелчок по значку\n"
        "  --show            показать окно настроек\n"
        "  --quit            закрыть программу, сохранив настройки\n"
        "  --help            показать эту справку и выйти\n"
        "  --version         показать версию и выйти\n"
        "\n"
        "ВРЕМЯ пишется так: 90s, 45m, 2h, 1h30m.\n"
        "Если программа уже запущена, параметры передаются ей, а эта копия сразу "
        "завершается.\n");
}

QString versionText() {
    return QStringLiteral("Ombrelin %1\n").arg(QLatin1String(OMBRELIN_VERSION));
}

int printAndExitCode(const CommandLine& line) {
    if (line.error != CommandLine::Error::None) {
        const QString text =
            QStringLiteral("ombrelin: ") + errorMessage(line) + QLatin1Char('\n') +
            QCoreApplication::translate("CommandLine", "Справка: ombrelin --help") +
            QLatin1Char('\n');
        std::fputs(text.toLocal8Bit().constData(), stderr);
        return 2;
    }
    const QString text = line.help ? helpText() : versionText();
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
    return 0;
}

}  // namespace app
