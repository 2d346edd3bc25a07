// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own interface on the session bus, for scripts, desktop shortcuts and a second
// start: the name org.ombrelin.ombrelin (the program's AppStream id), the object
// /org/ombrelin/ombrelin, the interface org.ombrelin.Control with the bedtime timer, the sound
// switch, the window and the close, and the timer's state as properties (docs/dbus.md).
//
// A second start with options finds the running copy by that name and hands the options over as
// calls, in the order a first start applies them: the kept fade and end action, the timer, the
// sound switch, the window, the close. UI thread only.
#pragma once

#include <QDBusContext>
#include <QObject>
#include <QString>
#include <functional>

#include "app/command_line.h"

class TForm_Ombrelin;

namespace app {

extern const char* const kControlServiceName;  // org.ombrelin.ombrelin
extern const char* const kControlObjectPath;   // /org/ombrelin/ombrelin
extern const char* const kControlInterface;    // org.ombrelin.Control

class RemoteControl : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.ombrelin.Control")
    Q_PROPERTY(qlonglong TimeLeft READ timeLeft)
    Q_PROPERTY(QString TimerState READ timerState)
    Q_PROPERTY(qlonglong TimerSeconds READ timerSeconds)
    Q_PROPERTY(qlonglong FadeSeconds READ fadeSeconds)
    Q_PROPERTY(QString EndAction READ endAction)
    Q_PROPERTY(bool SoundOn READ soundOn)
public:
    explicit RemoteControl(TForm_Ombrelin& form, QObject* parent = nullptr);
    ~RemoteControl() override;

    // Takes the name on the session bus; false without a bus or with the name taken (another
    // session's copy), and the program goes on without it.
    bool registerOnSessionBus();

    // A first start's own options, after start-up.
    void apply(const CommandLine& line);

    // The timer's state or time left changed: announced with PropertiesChanged.
    void timerChanged();

    // The window's "Показать окно настроек" and "Закрыть".
    std::function<void()> onShow;
    std::function<void()> onQuit;

    // Seconds left (0 when no timer runs); "off", "counting", "fading" or "stopped"; the kept
    // duration, fade and end action ("stop" or "quit"); the sound switch.
    qlonglong timeLeft() const;
    QString timerState() const;
    qlonglong timerSeconds() const;
    qlonglong fadeSeconds() const;
    QString endAction() const;
    bool soundOn() const;

public slots:
    // fadeSeconds 0 and an empty endAction take the kept ones.
    Q_SCRIPTABLE void StartTimer(qlonglong seconds, qlonglong fadeSeconds,
                                 const QString& endAction);
    Q_SCRIPTABLE void CancelTimer();
    Q_SCRIPTABLE void SetFade(qlonglong seconds);
    Q_SCRIPTABLE void SetEndAction(const QString& endAction);
    Q_SCRIPTABLE void Toggle();
    Q_SCRIPTABLE void Show();
    Q_SCRIPTABLE void Quit();

private:
    bool invalid(const QString& message);
    void later(const std::function<void()>& action);

    TForm_Ombrelin& m_form;
    bool m_registered = false;
    qlonglong m_announcedLeft = -1;
    QString m_announcedState;
};

// The second start: hands the line's actions to the copy on this session bus, waiting a few
// seconds for a copy that is still starting. Returns the exit code: 0 when handed over, 1 when
// no copy answers (said on stderr).
int sendToRunningCopy(const CommandLine& line);

}  // namespace app
