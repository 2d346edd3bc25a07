// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sleep_timer_menu.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "ui/main_window.h"

namespace ui {
namespace {

// Texts are marked with QT_TRANSLATE_NOOP("SleepTimer", ...) and translated where shown.
QString text(const char* source) { return QCoreApplication::translate("SleepTimer", source); }

QString durationText(int64_t seconds) {
    if (seconds < 60) return text(QT_TRANSLATE_NOOP("SleepTimer", "%1 секунд")).arg(seconds);
    if (seconds == 60) return text(QT_TRANSLATE_NOOP("SleepTimer", "1 минута"));
    if (seconds % 3600 == 0 && seconds >= 7200)
        return text(QT_TRANSLATE_NOOP("SleepTimer", "%1 часа")).arg(seconds / 3600);
    return text(QT_TRANSLATE_NOOP("SleepTimer", "%1 минут")).arg(seconds / 60);
}

}  // namespace

const int64_t SleepTimerMenu::kDurations[6] = {15 * 60, 30 * 60, 45 * 60,
                                               60 * 60, 90 * 60, 120 * 60};
const int64_t SleepTimerMenu::kFades[7] = {10, 60, 5 * 60, 10 * 60, 20 * 60, 30 * 60, 60 * 60};

QString formatTimeLeft(int64_t seconds) {
    seconds = std::max<int64_t>(seconds, 0);
    const int64_t h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(h)
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

SleepTimerMenu::SleepTimerMenu(QWidget* parent) : QMenu(parent) {
    setObjectName(QStringLiteral("sleepTimerMenu"));
    auto* durations = new QActionGroup(this);
    for (int64_t seconds : kDurations) {
        QAction* a = addAction(durationText(seconds));
        a->setCheckable(true);
        a->setData(QVariant::fromValue<qlonglong>(seconds));
        durations->addAction(a);
        connect(a, &QAction::triggered, this, [this, seconds] {
            if (onStart) onStart(seconds);
            refresh();
        });
    }
    addSeparator();
    m_fadeMenu = addMenu(text(QT_TRANSLATE_NOOP("SleepTimer", "Затухание")));
    auto* fades = new QActionGroup(this);
    for (int64_t seconds : kFades) {
        QAction* a = m_fadeMenu->addAction(durationText(seconds));
        a->setCheckable(true);
        a->setData(QVariant::fromValue<qlonglong>(seconds));
        fades->addAction(a);
        connect(a, &QAction::triggered, this, [this, seconds] {
            if (onFade) onFade(seconds);
            refresh();
        });
    }
    m_endMenu = addMenu(text(QT_TRANSLATE_NOOP("SleepTimer", "В конце")));
    auto* ends = new QActionGroup(this);
    m_stop = m_endMenu->addAction(text(QT_TRANSLATE_NOOP("SleepTimer", "остановить звуки")));
    m_quit = m_endMenu->addAction(text(QT_TRANSLATE_NOOP("SleepTimer", "закрыть программу")));
    for (QAction* a : {m_stop, m_quit}) {
        a->setCheckable(true);
        ends->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] {
            if (onQuitAtEnd) onQuitAtEnd(a == m_quit);
            refresh();
        });
    }
    addSeparator();
    m_cancel = addAction(text(QT_TRANSLATE_NOOP("SleepTimer", "Отменить таймер")));
    m_cancel->setObjectName(QStringLiteral("cancelSleepTimer"));
    // The other menu (window or tray) may have changed the choice meanwhile.
    connect(this, &QMenu::aboutToShow, this, &SleepTimerMenu::refresh);
    connect(m_cancel, &QAction::triggered, this, [this] {
        if (onCancel) onCancel();
        refresh();
    });
    refresh();
}

void SleepTimerMenu::refresh() {
    const SleepTimerView v = view ? view() : SleepTimerView{};
    const QString title = v.running ? text(QT_TRANSLATE_NOOP("SleepTimer", "Таймер сна: %1"))
                                          .arg(formatTimeLeft(v.secondsLeft))
                                    : text(QT_TRANSLATE_NOOP("SleepTimer", "Таймер сна"));
    if (menuAction()->text() != title) setTitle(title);
    for (QAction* a : actions())
        if (a->isCheckable()) a->setChecked(a->data().toLongLong() == v.durationSeconds);
    for (QAction* a : m_fadeMenu->actions()) a->setChecked(a->data().toLongLong() == v.fadeSeconds);
    m_stop->setChecked(!v.quitAtEnd);
    m_quit->setChecked(v.quitAtEnd);
    m_cancel->setEnabled(v.running);
}

SleepTimerControls::SleepTimerControls(MainWindow& window, SleepTimerMenu* menu)
    : QObject(&window), m_menu(menu) {
    const double k = window.scale();
    auto box = [k](int x, int y, int w, int h) {
        return QRect(int(std::lround(x * k)), int(std::lround(y * k)), int(std::lround(w * k)),
                     int(std::lround(h * k)));
    };
    // Right of the interval lists, which end at 409: the button beside the insects' list, the
    // time left under it beside the extra birds' list.
    m_button = new QPushButton(text(QT_TRANSLATE_NOOP("SleepTimer", "Таймер сна")), &window);
    m_button->setObjectName(QStringLiteral("btnSleepTimer"));
    m_button->setStyle(window.style());
    m_button->setFocusPolicy(Qt::StrongFocus);
    m_button->setAutoDefault(false);
    m_button->setGeometry(box(418, 186, 92, 23));
    // Opened under the button by a click, as a drop-down list opens; the button keeps its whole
    // width for its caption.
    connect(m_button, &QPushButton::clicked, this,
            [this] { m_menu->popup(m_button->mapToGlobal(QPoint(0, m_button->height()))); });
    QList<QMenu*> menus = menu->findChildren<QMenu*>();
    menus << menu;
    for (QMenu* m : menus) {
        m->setStyle(window.style());
        m->setPalette(window.palette());
    }
    m_label = new QLabel(&window);
    m_label->setObjectName(QStringLiteral("lblSleepTimer"));
    m_label->setStyle(window.style());
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setGeometry(box(418, 225, 92, 23));
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (QWidget* last = window.widgetFor("btn4")) QWidget::setTabOrder(last, m_button);
    refresh();
}

void SleepTimerControls::refresh() {
    const SleepTimerView v = m_menu->view ? m_menu->view() : SleepTimerView{};
    m_label->setText(v.running ? formatTimeLeft(v.secondsLeft) : QString());
    m_menu->refresh();
}

}  // namespace ui
