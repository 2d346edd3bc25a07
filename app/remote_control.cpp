// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/remote_control.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <QVariantMap>
#include <cstdio>

#include "app/form_ombrelin.h"

namespace app {

const char* const kControlServiceName = "org.ombrelin.ombrelin";
const char* const kControlObjectPath = "/org/ombrelin/ombrelin";
const char* const kControlInterface = "org.ombrelin.Control";

namespace {

QString endActionName(engine::SleepEnd end) {
    return end == engine::SleepEnd::Quit ? QStringLiteral("quit") : QStringLiteral("stop");
}

std::optional<engine::SleepEnd> endActionFromName(const QString& name) {
    if (name == QLatin1String("stop")) return engine::SleepEnd::Stop;
    if (name == QLatin1String("quit")) return engine::SleepEnd::Quit;
    return std::nullopt;
}

}  // namespace

RemoteControl::RemoteControl(TForm_Ombrelin& form, QObject* parent)
    : QObject(parent), m_form(form) {}

RemoteControl::~RemoteControl() {
    if (!m_registered) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(QString::fromUtf8(kControlServiceName));
    bus.unregisterObject(QString::fromUtf8(kControlObjectPath));
}

bool RemoteControl::registerOnSessionBus() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    if (!bus.registerObject(
            QString::fromUtf8(kControlObjectPath), this,
            QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportAllProperties))
        return false;
    if (!bus.registerService(QString::fromUtf8(kControlServiceName))) {
        bus.unregisterObject(QString::fromUtf8(kControlObjectPath));
        return false;
    }
    m_registered = true;
    return true;
}

void RemoteControl::apply(const CommandLine& line) {
    if (line.fadeSeconds && !(line.timerSeconds && *line.timerSeconds > 0))
        m_form.setSleepFade(*line.fadeSeconds);
    if (line.endAction && !(line.timerSeconds && *line.timerSeconds > 0))
        m_form.setSleepEnd(*line.endAction);
    if (line.timerSeconds) {
        if (*line.timerSeconds == 0) {
            m_form.cancelSleepTimer();
        } else {
            m_form.startSleepTimer(*line.timerSeconds,
                                   line.fadeSeconds.value_or(m_form.sleepChoice().fadeSeconds),
                                   line.endAction.value_or(m_form.sleepChoice().end));
        }
    }
    if (line.toggle) m_form.toggleSound();
    if (line.show && onShow) onShow();
    if (line.quit && onQuit) later(onQuit);
}

void RemoteControl::timerChanged() {
    if (!m_registered) return;
    const qlonglong left = timeLeft();
    const QString state = timerState();
    if (left == m_announcedLeft && state == m_announcedState) return;
    QVariantMap changed;
    if (left != m_announcedLeft) changed.insert(QStringLiteral("TimeLeft"), left);
    if (state != m_announcedState) {
        changed.insert(QStringLiteral("TimerState"), state);
        changed.insert(QStringLiteral("TimerSeconds"), timerSeconds());
        changed.insert(QStringLiteral("FadeSeconds"), fadeSeconds());
        changed.insert(QStringLiteral("EndAction"), endAction());
    }
    m_announcedLeft = left;
    m_announcedState = state;
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromUtf8(kControlObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    signal << QString::fromUtf8(kControlInterface) << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

qlonglong RemoteControl::timeLeft() const { return m_form.sleepTimer().secondsLeft(); }

QString RemoteControl::timerState() const {
    switch (m_form.sleepTimer().state()) {
        case engine::SleepState::Counting:
            return QStringLiteral("counting");
        case engine::SleepState::Fading:
            return QStringLiteral("fading");
        case engine::SleepState::Stopped:
            return QStringLiteral("stopped");
        case engine::SleepState::Off:
            break;
    }
    return QStringLiteral("off");
}

qlonglong RemoteControl::timerSeconds() const { return m_form.sleepChoice().durationSeconds; }
qlonglong RemoteControl::fadeSeconds() const { return m_form.sleepChoice().fadeSeconds; }
QString RemoteControl::endAction() const { return endActionName(m_form.sleepChoice().end); }
bool RemoteControl::soundOn() const { return m_form.form.chk10.checked(); }

bool RemoteControl::invalid(const QString& message) {
    if (calledFromDBus()) sendErrorReply(QDBusError::InvalidArgs, message);
    return true;
}

void RemoteControl::StartTimer(qlonglong seconds, qlonglong fadeSeconds, const QString& endAction) {
    if (seconds <= 0 || seconds > kSleepMaxSeconds) {
        invalid(QStringLiteral("seconds must be 1..%1").arg(kSleepMaxSeconds));
        return;
    }
    if (fadeSeconds != 0 &&
        (fadeSeconds < kSleepMinFadeSeconds || fadeSeconds > kSleepMaxFadeSeconds)) {
        invalid(QStringLiteral("fadeSeconds must be 0 or %1..%2")
                    .arg(kSleepMinFadeSeconds)
                    .arg(kSleepMaxFadeSeconds));
        return;
    }
    const std::optional<engine::SleepEnd> end =
        endAction.isEmpty() ? m_form.sleepChoice().end : endActionFromName(endAction);
    if (!end) {
        invalid(QStringLiteral("endAction must be \"stop\", \"quit\" or empty"));
        return;
    }
    m_form.startSleepTimer(seconds,
                           fadeSeconds == 0 ? m_form.sleepChoice().fadeSeconds : fadeSeconds, *end);
}

void RemoteControl::CancelTimer() { m_form.cancelSleepTimer(); }

void RemoteControl::SetFade(qlonglong seconds) {
    if (seconds < kSleepMinFadeSeconds || seconds > kSleepMaxFadeSeconds) {
        invalid(QStringLiteral("seconds must be %1..%2")
                    .arg(kSleepMinFadeSeconds)
                    .arg(kSleepMaxFadeSeconds));
        return;
    }
    m_form.setSleepFade(seconds);
}

void RemoteControl::SetEndAction(const QString& endAction) {
    const std::optional<engine::SleepEnd> end = endActionFromName(endAction);
    if (!end) {
        invalid(QStringLiteral("endAction must be \"stop\" or \"quit\""));
        return;
    }
    m_form.setSleepEnd(*end);
}

void RemoteControl::Toggle() { m_form.toggleSound(); }

void RemoteControl::Show() {
    if (onShow) onShow();
}

// Once the reply is on its way, so the caller hears back before the program ends.
void RemoteControl::Quit() { later(onQuit); }

void RemoteControl::later(const std::function<void()>& action) {
    if (action) QTimer::singleShot(0, this, action);
}

int sendToRunningCopy(const CommandLine& line) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString service = QString::fromUtf8(kControlServiceName);
    auto fail = [](const QString& why) {
        const QString text =
            QStringLiteral("ombrelin: ") +
            QCoreApplication::translate("CommandLine", "программа уже запущена, но не отвечает: %1")
                .arg(why) +
            QLatin1Char('\n');
        std::fputs(text.toLocal8Bit().constData(), stderr);
        return 1;
    };
    if (!bus.isConnected())
        return fail(QCoreApplication::translate("CommandLine", "нет шины сеанса D-Bus"));
    // A copy that has just started takes its name once its window is up.
    QDeadlineTimer deadline(10000);
    while (!bus.interface()->isServiceRegistered(service).value()) {
        if (deadline.hasExpired())
            return fail(QCoreApplication::translate("CommandLine", "её имя %1 не появилось на шине")
                            .arg(service));
        QThread::msleep(100);
    }
    auto call = [&](const char* method, const QVariantList& args = {}) -> bool {
        QDBusMessage message = QDBusMessage::createMethodCall(
            service, QString::fromUtf8(kControlObjectPath), QString::fromUtf8(kControlInterface),
            QString::fromLatin1(method));
        message.setArguments(args);
        const QDBusMessage reply = bus.call(message, QDBus::Block, 10000);
        if (reply.type() == QDBusMessage::ErrorMessage) {
            fail(reply.errorMessage());
            return false;
        }
        return true;
    };
    const bool timerOn = line.timerSeconds && *line.timerSeconds > 0;
    bool ok = true;
    if (ok && line.fadeSeconds && !timerOn)
        ok = call("SetFade", {QVariant::fromValue<qlonglong>(*line.fadeSeconds)});
    if (ok && line.endAction && !timerOn)
        ok = call("SetEndAction", {endActionName(*line.endAction)});
    if (ok && line.timerSeconds) {
        ok = timerOn
                 ? call("StartTimer", {QVariant::fromValue<qlonglong>(*line.timerSeconds),
                                       QVariant::fromValue<qlonglong>(line.fadeSeconds.value_or(0)),
                                       line.endAction ? endActionName(*line.endAction) : QString()})
                 : call("CancelTimer");
    }
    if (ok && line.toggle) ok = call("Toggle");
    if (ok && line.show) ok = call("Show");
    if (ok && line.quit) ok = call("Quit");
    return ok ? 0 : 1;
}

}  // namespace app
