// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program: real backends (OpenAL/libsndfile audio, which also carries the program's own
// output level), the Qt window bound to the window logic, the tray icon, and the paths by which a
// desktop session ends a program (logout, SIGTERM, SIGINT, SIGHUP), all of which run the same
// close path as the window's close button.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <functional>
#include <iostream>
#include <memory>
#include <string_view>

#include "app/command_line.h"
#include "app/form_ombrelin.h"
#include "app/mpris.h"
#include "app/now_playing.h"
#include "app/platform_choice.h"
#include "app/remote_control.h"
#include "app/single_instance.h"
#include "engine/audio/al_audio_library.h"
#include "engine/recordings.h"
#include "settings/settings_file.h"
#include "ui/app_title.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/sleep_timer_menu.h"
#include "ui/timer_driver.h"
#include "ui/translation.h"
#include "ui/tray_icon.h"
#include "ui/tray_presence.h"

namespace {

// Termination signals reach the event loop through a pipe, so the close path runs on the UI
// thread like any other event.
int g_signalPipe[2] = {-1, -1};

// The signal may land anywhere, also between a failing call and the code reading its errno.
void onTerminationSignal(int) {
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] ssize_t n = write(g_signalPipe[1], &byte, 1);
    errno = savedErrno;
}

void installSignalPipe() {
    if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) sigaction(sig, &action, nullptr);
}

// Empties the pipe; true when a signal had arrived.
bool takeSignals() {
    bool any = false;
    char buffer[16];
    while (g_signalPipe[0] >= 0 && read(g_signalPipe[0], buffer, sizeof buffer) > 0) any = true;
    return any;
}

}  // namespace

int main(int argc, char** argv) {
    // The catalogue of recordings, "folder/name" one a line: for scripts and tests, and for a
    // user who replaces recordings with their own. Answered before anything else, like --version.
    if (argc == 2 && std::string_view(argv[1]) == "--recordings") {
        for (const engine::Recording& r : engine::recordings::kAll)
            std::cout << engine::folderName(r.folder) << '/' << r.name << '\n';
        return 0;
    }
    // A settings file from named lines, the rest at the defaults: how the build's starting file
    // and the scripts write one, so that none of them spells the file's layout.
    if (argc >= 3 && std::string_view(argv[1]) == "--write-settings") {
        std::string reason;
        if (settings::writeNamed(argv[2], {argv + 3, argv + argc}, reason)) return 0;
        std::cerr << "Ombrelin: " << argv[2] << ": " << reason << '\n';
        return 2;
    }
    // --help, --version and a mistake on the command line are answered at once: no window, no
    // lock and no sound, so they work without a display and while another copy runs.
    const app::CommandLine commandLine = app::parseCommandLine(argc, argv);
    if (commandLine.endsAtOnce()) {
        QCoreApplication core(argc, argv);
        ui::useLanguage(ui::chooseLanguage());
        return app::printAndExitCode(commandLine);
    }
    // Before anything slow: a termination signal at any moment of the start-up ends the program
    // with 0 instead of killing it.
    installSignalPipe();
    // One copy runs per user. A second start with options hands them to it over the session bus
    // and ends at once; a plain one ends silently, leaving the first copy as it is. Neither needs
    // a display.
    SingleInstance instance("999");
    if (!instance.acquire()) {
        if (!commandLine.hasActions()) return 0;
        QCoreApplication core(argc, argv);
        ui::useLanguage(ui::chooseLanguage());
        return app::sendToRunningCopy(commandLine);
    }
    // Nothing runs that --quit could close.
    if (commandLine.quit) return 0;
    app::choosePlatform(argc, argv);
    // Whole-number scaling keeps the window's logical DPI (and so its layout scale) exact.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    // The desktop's language (gettext's order); Russian, the program's own, needs no catalogue.
    ui::useLanguage(ui::chooseLanguage());
    const QString title = ui::applicationTitle(QCoreApplication::applicationFilePath());
    QGuiApplication::setApplicationDisplayName(title);
    QGuiApplication::setDesktopFileName(QStringLiteral("ombrelin"));
    QApplication::setWindowIcon(ui::programIcon());

    engine::AlAudioLibrary audio;
    ui::QtDialogs dialogs;
    auto timers = std::make_unique<ui::QtTimerDriver>();

    TForm_Ombrelin form({audio, audio, dialogs, *timers,
                         QCoreApplication::applicationDirPath().toStdString(), title.toStdString(),
                         [&instance] { return instance.acquire(); }});
    ui::MainWindow window(form.form);
    dialogs.setOwner(&window);
    ui::TrayIcon tray;
    form.master().onTrayImage = [&tray](int image) { tray.setImageIndex(image); };

    // A termination while starting up is remembered, and closes a message box the start-up
    // shows, so that the program never waits for a user to end it.
    bool terminatedEarly = false;
    std::function<void()> onTermination = [&] {
        terminatedEarly = true;
        dialogs.closeAll();
    };
    std::unique_ptr<QSocketNotifier> signalNotifier;
    if (g_signalPipe[0] >= 0) {
        signalNotifier = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
        QObject::connect(signalNotifier.get(), &QSocketNotifier::activated, &window, [&] {
            if (takeSignals()) onTermination();
        });
    }

    if (!form.FormCreate()) {
        timers.reset();
        return 0;
    }
    if (terminatedEarly || takeSignals()) {
        // Ended before the window was up: the settings file stays as it was. Nothing the user
        // set can be lost, and a save now could write the defaults over a file whose error
        // message the user never read.
        form.releaseAudio();
        timers.reset();
        return 0;
    }

    bool closing = false;
    window.onCloseRequest = [&] {
        if (closing) return;
        closing = true;
        form.FormCloseQuery();
        QCoreApplication::quit();
    };
    // From here on a termination signal is the window's close request.
    onTermination = [&window] { window.close(); };
    ui::TrayPresence presence(
        window, tray, dialogs, title.toStdString(), [&form] { return form.form.chk10.checked(); },
        [&form] { form.toggleSound(); });

    // The desktop's media controls: play and pause are the sound switch, Raise and Quit the
    // tray menu's two items.
    NowPlaying nowPlaying(form.form, ui::formTextUtf8);
    Mpris mpris(nowPlaying, QGuiApplication::desktopFileName());
    mpris.onRaise = [&] { presence.showWindow(); };
    mpris.onQuit = [&] { presence.close(); };
    mpris.registerOnSessionBus();

    // The bedtime timer: its menu on the window's button and in the tray menu after the two
    // items, its time left there, in the tray's tooltip and in the media controls; the program's
    // own bus interface, which a second start uses too.
    app::RemoteControl remote(form);
    remote.onShow = [&] { presence.showWindow(); };
    remote.onQuit = [&] { presence.close(); };
    auto timerView = [&form] {
        const engine::SleepTimer& t = form.sleepTimer();
        const app::SleepChoice& c = form.sleepChoice();
        return ui::SleepTimerView{t.running(), t.secondsLeft(), c.durationSeconds, c.fadeSeconds,
                                  c.end == engine::SleepEnd::Quit};
    };
    ui::SleepTimerMenu windowTimerMenu(&window);
    ui::SleepTimerMenu trayTimerMenu;
    for (ui::SleepTimerMenu* menu : {&windowTimerMenu, &trayTimerMenu}) {
        menu->view = timerView;
        menu->onStart = [&form](int64_t seconds) { form.startSleepTimer(seconds); };
        menu->onCancel = [&form] { form.cancelSleepTimer(); };
        menu->onFade = [&form](int64_t seconds) { form.setSleepFade(seconds); };
        menu->onQuitAtEnd = [&form](bool quit) {
            form.setSleepEnd(quit ? engine::SleepEnd::Quit : engine::SleepEnd::Stop);
        };
    }
    ui::SleepTimerControls timerControls(window, &windowTimerMenu);
    tray.menu()->addSeparator();
    tray.menu()->addMenu(&trayTimerMenu);
    form.sleepTimer().onChanged = [&] {
        const engine::SleepTimer& t = form.sleepTimer();
        const QString left = t.running() ? ui::formatTimeLeft(t.secondsLeft()) : QString();
        timerControls.refresh();
        trayTimerMenu.refresh();
        tray.setToolTip(left.isEmpty() ? QStringLiteral("Ombrelin")
                                       : QStringLiteral("Ombrelin — ") + trayTimerMenu.title());
        nowPlaying.setTimeLeft(left.toStdString());
        remote.timerChanged();
    };
    // The timer's "quit" end: the close button's path, once the tick that ended it is over.
    form.sleepTimer().onQuit = [&] { QTimer::singleShot(0, &window, [&] { presence.close(); }); };
    remote.registerOnSessionBus();
    remote.apply(commandLine);

    // A logout first asks the program to keep its data: the settings are saved then, and the
    // program goes on. If the session really ends, the termination that follows runs the whole
    // close path; if the user cancels the logout, the soundscape simply keeps playing.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&](QSessionManager&) { form.btn2Click(); });

    window.show();
    app.exec();
    // The session manager may end the event loop itself; the close path still runs once.
    if (!closing) {
        closing = true;
        form.FormCloseQuery();
    }
    tray.setVisible(false);
    timers.reset();
    return 0;
}
