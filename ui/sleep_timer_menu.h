// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The bedtime timer's menu and its place in the window. The same menu, built twice, opens from
// the window's "Таймер сна" button and as a submenu of the tray menu, after its two items (a
// StatusNotifier host draws it from what Qt exports, an XEmbed tray opens it as our own menu):
// the durations, the fade and the end action (the last choices checked), and the cancel. While a
// timer runs the submenu's title and the label under the button show the time left.
//
// The window's controls sit in the free space right of the insects' and extra birds' interval
// lists (cbb1, cbb2), in the window's style, after every described control in the Tab order; no
// described control moves or changes. Everything acts through the callbacks. UI thread only.
#pragma once

#include <QMenu>
#include <QString>
#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;

namespace ui {

class MainWindow;

// "4:05", "44:59", "1:30:00".
QString formatTimeLeft(int64_t seconds);

// What the menu shows.
struct SleepTimerView {
    bool running = false;
    int64_t secondsLeft = 0;
    int64_t durationSeconds = 0;  // the last chosen
    int64_t fadeSeconds = 0;
    bool quitAtEnd = false;
};

class SleepTimerMenu : public QMenu {
    Q_OBJECT
public:
    explicit SleepTimerMenu(QWidget* parent = nullptr);

    // The durations and fades offered, in seconds.
    static const int64_t kDurations[6];
    static const int64_t kFades[7];

    // Re-reads view() into the title, the checks and the cancel's state.
    void refresh();

    std::function<SleepTimerView()> view;
    std::function<void(int64_t seconds)> onStart;
    std::function<void()> onCancel;
    std::function<void(int64_t seconds)> onFade;
    std::function<void(bool quit)> onQuitAtEnd;

private:
    QMenu* m_fadeMenu;
    QMenu* m_endMenu;
    QAction* m_cancel;
    QAction* m_stop;
    QAction* m_quit;
};

// The button that opens the menu and the time-left label, placed in the window.
class SleepTimerControls : public QObject {
    Q_OBJECT
public:
    SleepTimerControls(MainWindow& window, SleepTimerMenu* menu);

    void refresh();
    QPushButton* button() const { return m_button; }
    QLabel* label() const { return m_label; }

private:
    SleepTimerMenu* m_menu;
    QPushButton* m_button;
    QLabel* m_label;
};

}  // namespace ui
