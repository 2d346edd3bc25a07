// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The notification-area icon: a thin wrapper over QSystemTrayIcon with the semantics the program
// relies on. Two images (0: sound off, crossed out; 1: sound on); an image index that updates a
// shown icon at once; a separate "picture for the next show" (setIconFromImage) taken when the
// icon becomes visible; tooltip "Ombrelin"; a left click runs onClick once (a double click, which
// arrives as two activations or as Trigger then DoubleClick depending on the tray host, toggles
// once); a right click only opens the menu with "show the window" and "close". UI thread only.
//
// Two kinds of tray host exist on Linux desktops. StatusNotifier hosts (KDE Plasma, GNOME with
// AppIndicator, Xfce, LXQt, waybar) talk D-Bus: the menu is handed to Qt, which exports it and
// the host draws it. XEmbed trays (trayer, stalonetray, older panels) embed a window of ours: the
// menu is opened by this class once the right button is up. Qt decides between the two once per
// process, when the first QSystemTrayIcon is created, from whether a StatusNotifier host is
// registered at that moment. So the QSystemTrayIcon is created only when a host of either kind
// has been found by this class's own probe, never earlier: a program started before its panel
// still docks on the panel that came later.
//
// Whether anybody draws the icon is known, not assumed. A StatusNotifier watcher may say that a
// host is registered with none behind it (KDE's watcher in kded while plasmashell has crashed or
// restarts), and a panel may go away while the icon is shown. Real hosts do two things a watcher
// alone does not: some own an org.kde.StatusNotifierHost-* name, and every one of them reads the
// item's properties right after it registers. The icon counts as drawn once either is seen; the
// connections of those hosts are then watched, and when the last of them (or the watcher) leaves
// the bus, or the XEmbed tray's selection loses its owner, the icon is taken away and onLost
// says so. An icon that no host reads within a few seconds is taken away the same way.
#pragma once

#include <QElapsedTimer>
#include <QIcon>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class QDBusServiceWatcher;
class QMenu;
class QSystemTrayIcon;

namespace ui {

class TrayIcon : public QObject {
    Q_OBJECT
public:
    enum class Host { None, StatusNotifier, XEmbed };
    // The tray hosts running at one moment; a panel may serve both protocols at once.
    struct Hosts {
        // A StatusNotifier watcher runs and says a host is registered with it.
        bool statusNotifier = false;
        bool xembed = false;
        // The bus connections that own an org.kde.StatusNotifierHost-* name: hosts for certain.
        QStringList statusNotifierHosts = {};
    };
    using HostProbe = std::function<Hosts()>;

    // probe tells which tray hosts run now; tests pass their own.
    explicit TrayIcon(QObject* parent = nullptr, HostProbe probe = findHosts);
    ~TrayIcon() override;

    // The tray hosts running now: a StatusNotifier watcher with a host on the session bus (and
    // the hosts that own a host name), an XEmbed tray manager on the X screen. Asks the bus and
    // the X server directly and never through Qt, whose answer would fix its choice of protocol
    // for the whole run.
    static Hosts findHosts();

    // Whether the icon can be shown now: a host runs, and it speaks the protocol the icon was made
    // for once the icon exists.
    bool available() const;
    // The protocol the icon speaks; None until a host was first found.
    Host host() const { return m_host; }

    // The current image from the two images; a shown icon changes at once. Same value: nothing.
    void setImageIndex(int index);
    int imageIndex() const { return m_imageIndex; }
    // The picture the icon shows from the next time it becomes visible (and now, if shown).
    void setIconFromImage(int index);
    // Shows or removes the icon. Showing takes the picture set by setIconFromImage, or the
    // application icon when none was set; it creates the icon for the host found now if there is
    // none yet. Same value: nothing. Returns false when showing found no tray to show it in.
    // Whether a host really draws it is told by onDrawn, at once or once a host has read it.
    bool setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    // A host has shown that it draws the icon since it was last shown.
    bool drawn() const { return m_drawn; }

    // What the session bus tells about StatusNotifier hosts; the bus feeds these, tests call
    // them directly. A connection read the shown icon's properties, as a host does once the
    // icon has registered with the watcher:
    void hostReadIcon(const QString& connection);
    // A connection left the bus:
    void connectionClosed(const QString& connection);
    // The StatusNotifier watcher left the bus:
    void watcherGone();

    // How long a shown icon waits for a host to read it, and how often a docked XEmbed icon
    // checks that its tray is still there.
    void setTimings(int hostWaitMs, int xembedCheckMs);

    // What the icon shows (or will show): 0 or 1 for the two images, -1 for the application icon
    // or none.
    int currentImage() const { return m_currentImage; }
    // The tooltip, "Ombrelin" unless told otherwise (the bedtime timer adds its time left).
    void setToolTip(const QString& text);
    const QString& toolTip() const { return m_toolTip; }
    static QIcon image(int index);

    std::function<void()> onClick;
    std::function<void()> onShowWindow;
    std::function<void()> onClose;
    // A host draws the shown icon (at most once per show).
    std::function<void()> onDrawn;
    // The shown icon was taken away because nobody draws it: no host read it in time
    // (wasDrawn false), or its host went away (wasDrawn true).
    std::function<void(bool wasDrawn)> onLost;

    // nullptr until the icon was first shown with a host present.
    QSystemTrayIcon* systemTrayIcon() const { return m_tray.get(); }
    QMenu* menu() const { return m_menu.get(); }

private:
    bool create(const Hosts& now);
    bool available(const Hosts& now) const;
    void setCurrent(int index);
    void activated(int reason);
    void openMenuOnRelease();
    void hostFound(const QString& connection);
    void lose();

    HostProbe m_probe;
    std::unique_ptr<QMenu> m_menu;
    QTimer m_menuTimer;
    QElapsedTimer m_lastClick;
    std::unique_ptr<QSystemTrayIcon> m_tray;
    std::unique_ptr<QDBusServiceWatcher> m_busWatch;  // the hosts' connections and the watcher
    QSet<QString> m_hostConnections;                  // the hosts that draw the shown icon
    QTimer m_hostWait;
    QTimer m_xembedCheck;
    Host m_host = Host::None;
    bool m_drawn = false;
    int m_imageIndex = -1;
    int m_iconPicture = -1;  // the picture for the next show; -1: none chosen
    int m_currentImage = -1;
    bool m_visible = false;
    QString m_toolTip = QStringLiteral("Ombrelin");
};

}  // namespace ui
