// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The bedtime timer's menu and window controls: the controls sit in free space without moving
// any described control and come last in the Tab order; the menu's items run their callbacks and
// show the last choices, the time left and whether there is anything to cancel.
#include "ui/sleep_timer_menu.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "ui/main_window.h"

namespace {

TEST(SleepTimerTimeLeft, MinutesAndSecondsOrHours) {
    const std::pair<int64_t, const char*> cases[] = {{0, "0:00"},       {9, "0:09"},
                                                     {245, "4:05"},     {2699, "44:59"},
                                                     {3600, "1:00:00"}, {5405, "1:30:05"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(ui::formatTimeLeft(seconds), text);
}

TEST(SleepTimerControls, InFreeSpaceAfterEveryDescribedControl) {
    for (double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        form::MainForm form;
        ui::MainWindow window(form, scale);
        std::vector<QRect> before;
        const auto described = window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* w : described) before.push_back(w->geometry());
        auto* menu = new ui::SleepTimerMenu(&window);
        ui::SleepTimerControls controls(window, menu);
        for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(described[i]->geometry(), before[i]);
        for (QWidget* mine :
             {static_cast<QWidget*>(controls.button()), static_cast<QWidget*>(controls.label())}) {
            EXPECT_TRUE(window.rect().contains(mine->geometry()))
                << mine->objectName().toStdString();
            for (QWidget* w : described) {
                if (w->isVisibleTo(&window) || w->objectName() == "btn4") {
                    EXPECT_FALSE(w->geometry().intersects(mine->geometry()))
                        << w->objectName().toStdString() << " under "
                        << mine->objectName().toStdString();
                }
            }
        }
        EXPECT_EQ(controls.button()->geometry(),
                  QRect(std::lround(418 * scale), std::lround(186 * scale), std::lround(92 * scale),
                        std::lround(23 * scale)));
        QWidget* next = window.widgetFor("btn4")->nextInFocusChain();
        while (next != &window && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        EXPECT_EQ(next, controls.button()) << "the Tab after btn4";
        EXPECT_EQ(controls.button()->text(), "Таймер сна");
    }
}

TEST(SleepTimerMenu, ItemsRunTheirCallbacksAndShowTheState) {
    ui::SleepTimerMenu menu;
    ui::SleepTimerView view{false, 0, 45 * 60, 10 * 60, false};
    std::vector<std::string> calls;
    menu.view = [&view] { return view; };
    menu.onStart = [&](int64_t s) { calls.push_back("start " + std::to_string(s)); };
    menu.onCancel = [&] { calls.push_back("cancel"); };
    menu.onFade = [&](int64_t s) { calls.push_back("fade " + std::to_string(s)); };
    menu.onQuitAtEnd = [&](bool q) { calls.push_back(q ? "quit" : "stop"); };
    menu.refresh();

    auto find = [](QMenu* m, const QString& text) -> QAction* {
        for (QAction* a : m->actions())
            if (a->text() == text) return a;
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    };
    QStringList texts;
    for (QAction* a : menu.actions())
        if (!a->isSeparator()) texts << a->text();
    EXPECT_EQ(texts, (QStringList{"15 минут", "30 минут", "45 минут", "60 минут", "90 минут",
                                  "2 часа", "Затухание", "В конце", "Отменить таймер"}));
    EXPECT_EQ(menu.title(), "Таймер сна");
    EXPECT_TRUE(find(&menu, "45 минут")->isChecked());
    EXPECT_FALSE(find(&menu, "Отменить таймер")->isEnabled()) << "nothing to cancel";
    QMenu* fades = find(&menu, "Затухание")->menu();
    QMenu* ends = find(&menu, "В конце")->menu();
    EXPECT_TRUE(find(fades, "10 минут")->isChecked());
    EXPECT_TRUE(find(ends, "остановить звуки")->isChecked());

    find(&menu, "90 минут")->trigger();
    find(fades, "1 минута")->trigger();
    find(ends, "закрыть программу")->trigger();
    view = {true, 5399, 90 * 60, 60, true};
    menu.refresh();
    EXPECT_EQ(menu.title(), "Таймер сна: 1:29:59");
    EXPECT_TRUE(find(&menu, "90 минут")->isChecked());
    EXPECT_TRUE(find(fades, "1 минута")->isChecked());
    EXPECT_TRUE(find(ends, "закрыть программу")->isChecked());
    find(&menu, "Отменить таймер")->trigger();
    EXPECT_EQ(calls, (std::vector<std::string>{"start 5400", "fade 60", "quit", "cancel"}));
}

}  // namespace
