// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tray_presence.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTest>
#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "tests/support/harness.h"
#include "ui/main_window.h"
#include "ui/tray_icon.h"

namespace {

using Hosts = ui::TrayIcon::Hosts;

// The window, the icon and the message boxes as the program wires them, with tray hosts that
// come and go as the test says.
struct Presence : ::testing::Test {
    form::MainForm form;
    ui::MainWindow window{form, 1.0};
    Hosts hosts;
    ui::TrayIcon tray{nullptr, [this] { return hosts; }};
    testing_support::RecordingDialogs dialogs;
    bool soundOn = true;
    int toggles = 0;
    ui::TrayPresence presence{
        window, tray, dialogs, "Ombrelin", [this] { return soundOn; }, [this] { ++toggles; }};

    Presence() {
        tray.setTimings(100, 50);
        window.show();
    }
    void minimise() {
        window.setWindowState(Qt::WindowMinimized);
        QTest::qWait(20);  // the minimise is acted on once its event has been handled
    }
};

TEST_F(Presence, MinimiseDocksTheIconAndTheMenuBringsTheWindowBack) {
    hosts.xembed = true;
    soundOn = false;
    minimise();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(tray.isVisible());
    EXPECT_EQ(tray.currentImage(), 0);  // the sound is off
    EXPECT_TRUE(dialogs.shown.empty());

    tray.onClick();
    EXPECT_EQ(toggles, 1);
    EXPECT_FALSE(window.isVisible());

    tray.menu()->actions().at(0)->trigger();  // "Показать окно настроек"
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_FALSE(tray.isVisible());

    soundOn = true;
    minimise();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(tray.currentImage(), 1);
}

TEST_F(Presence, WithoutATrayMinimiseStaysOrdinaryAndTheRefusalIsShownOnce) {
    minimise();
    window.showNormal();  // the user brings it back from the taskbar
    minimise();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, form::MessageKind::StopError);
    EXPECT_EQ(dialogs.shown[0].title, "Ombrelin");
    EXPECT_EQ(dialogs.shown[0].text, "Cannot create shell notification icon");
    // Still the window manager's, minimised, and the way back works as from the tray.
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMinimized());
    EXPECT_FALSE(tray.isVisible());
    EXPECT_EQ(toggles, 0);
    presence.showWindow();
    EXPECT_FALSE(window.isMinimized());

    // A panel started later takes the next minimise.
    hosts = {true, false, {":1.7"}};
    minimise();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(tray.isVisible());
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// A watcher that says a host is registered proves nothing (KDE's watcher without plasmashell):
// the window leaves the screen only once a host has read the icon, as every real one does.
TEST_F(Presence, AWatcherAloneKeepsTheWindowAndAHostThatReadsTheIconTakesIt) {
    hosts.statusNotifier = true;
    minimise();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMinimized());
    // Nobody reads it: the icon goes, the minimise stays ordinary, and the user is told once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tray.isVisible(); }, 2000));
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMinimized());
    EXPECT_EQ(dialogs.shown.size(), 1u);

    window.showNormal();
    minimise();
    tray.hostReadIcon(":1.9");  // a host without a host name (GNOME's extension, Xfce's panel)
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(tray.drawn());
    QTest::qWait(300);  // longer than the wait for a host: a drawn icon stays
    EXPECT_TRUE(tray.isVisible());
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// However the tray goes away while the window sits in it, the window comes back as an ordinary
// minimised window with the sound as it was, and the next minimise docks on a tray that is back.
struct GoingAway {
    const char* how;
    Hosts hosts;
    const char* reader;  // the host's connection, which reads the icon; "": none does
    std::function<void(Presence&)> goAway;
};
void PrintTo(const GoingAway& c, std::ostream* os) { *os << c.how; }
// "named host leaves the bus" -> NamedHostLeavesTheBus
std::string caseName(const ::testing::TestParamInfo<GoingAway>& info) {
    std::string name;
    bool upper = true;
    for (const char* p = info.param.how; *p; ++p) {
        if (!std::isalnum(static_cast<unsigned char>(*p))) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*p))) : *p;
        upper = false;
    }
    return name;
}

struct TrayGoesAway : Presence, ::testing::WithParamInterface<GoingAway> {
    void dock() {
        hosts = GetParam().hosts;
        window.showNormal();
        minimise();
        if (*GetParam().reader) tray.hostReadIcon(GetParam().reader);
    }
};

TEST_P(TrayGoesAway, TheWindowComesBackAndTheNextMinimiseDocksAgain) {
    dock();
    ASSERT_FALSE(window.isVisible());
    tray.hostReadIcon(":1.10");  // a passer-by reading the icon, gone again
    tray.connectionClosed(":1.10");
    EXPECT_FALSE(window.isVisible());

    GetParam().goAway(*this);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isVisible(); }, 2000));
    EXPECT_TRUE(window.isMinimized());
    EXPECT_FALSE(tray.isVisible());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(toggles, 0);

    dock();  // the tray is back
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(tray.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TrayGoesAway,
    ::testing::Values(GoingAway{"host that read the icon leaves the bus",
                                {true, false},
                                ":1.9",
                                [](Presence& p) { p.tray.connectionClosed(":1.9"); }},
                      GoingAway{"named host leaves the bus",
                                {true, false, {":1.7"}},
                                ":1.7",
                                [](Presence& p) { p.tray.connectionClosed(":1.7"); }},
                      GoingAway{"watcher leaves the bus",
                                {true, false, {":1.7"}},
                                "",
                                [](Presence& p) { p.tray.watcherGone(); }},
                      GoingAway{"XEmbed tray selection loses its owner",
                                {false, true},
                                "",
                                [](Presence& p) { p.hosts.xembed = false; }}),
    caseName);

TEST_F(Presence, CloseIsTheWindowsOwnCloseRequest) {
    int requests = 0;
    window.onCloseRequest = [&] { ++requests; };
    hosts.xembed = true;
    minimise();
    tray.menu()->actions().at(1)->trigger();  // "Закрыть"
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
