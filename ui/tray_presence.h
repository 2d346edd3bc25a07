// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What minimising and the tray do with the window: minimising sends the window to the tray, the
// menu's "Показать окно настроек" brings it back, its "Закрыть" closes the program through the
// window's own close path, and a left click on the icon toggles the sound.
//
// The window leaves the screen only for a tray that draws the icon. Without any tray (stock GNOME,
// a bare window manager, Wayland), or with a StatusNotifier watcher that has no real host behind
// it, minimising stays an ordinary minimise: the window stays reachable from the taskbar, dock or
// overview and the sound goes on unchanged. The refusal is reported once per run, on the first
// such minimise; after that the user knows, and a box on every minimise would only be in the
// way. When the tray goes away while the window sits in it (a panel that crashed or restarts),
// the window comes back as an ordinary minimised window. A tray that appears later is used from
// the next minimise on. UI thread only.
#pragma once

#include <QObject>
#include <functional>
#include <string>

namespace form {
class Dialogs;
}

namespace ui {

class MainWindow;
class TrayIcon;

class TrayPresence : public QObject {
    Q_OBJECT
public:
    // soundOn tells which picture the icon takes on a minimise; toggleSound is the left click.
    TrayPresence(MainWindow& window, TrayIcon& tray, form::Dialogs& dialogs, std::string title,
                 std::function<bool()> soundOn, std::function<void()> toggleSound);

    // Brings the window back, normal and in front, and removes the icon.
    void showWindow();
    // Asks the window to close, the same request as its own close button.
    void close();

private:
    // The window has just become minimised: into the tray, or stay an ordinary minimise.
    void windowMinimized();
    // A host draws the icon: a window still minimised goes into the tray.
    void trayDrawn();
    // The icon was taken away: the window becomes reachable again.
    void trayLost(bool wasDrawn);
    void showRefusal();

    MainWindow& m_window;
    TrayIcon& m_tray;
    form::Dialogs& m_dialogs;
    std::string m_title;
    std::function<bool()> m_soundOn;
    bool m_refusalShown = false;
};

}  // namespace ui
