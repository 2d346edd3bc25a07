// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tray_icon.h"

#include <dlfcn.h>
#include <xcb/xcb.h>

#include <QAction>
#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <cstdlib>
#include <utility>

namespace ui {
namespace {

// A StatusNotifier watcher owns its name and says whether any host (a panel that draws items)
// has registered with it; without a host nothing would draw the icon.
bool statusNotifierHostRegistered() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.StatusNotifierWatcher"), QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.kde.StatusNotifierWatcher")
        << QStringLiteral("IsStatusNotifierHostRegistered");
    // Never start a watcher through bus activation only to ask it.
    get.setAutoStartService(false);
    const QDBusMessage reply = bus.call(get, QDBus::Block, 1000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kHostPrefix = QStringLiteral("org.kde.StatusNotifierHost-");
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
// Where Qt serves the item on its own bus connection.
const QString kItemPath = QStringLiteral("/StatusNotifierItem");

// The connections that own a host name: a panel that draws items says so with such a name.
QStringList namedHosts() {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    if (!bus) return {};
    const QDBusReply<QStringList> names = bus->registeredServiceNames();
    QStringList owners;
    if (!names.isValid()) return owners;
    for (const QString& name : names.value()) {
        if (!name.startsWith(kHostPrefix)) continue;
        const QDBusReply<QString> owner = bus->serviceOwner(name);
        if (owner.isValid() && !owner.value().isEmpty()) owners << owner.value();
    }
    return owners;
}

// The icon whose readers the bus hook reports; the one the program shows.
TrayIcon* g_readIcon = nullptr;

// Called on the UI thread for every method call that reaches one of the program's own bus
// objects. A read of the item's properties (or any call on the item) comes from a host.
void onIncomingCall(const QDBusMessage& call) {
    if (!g_readIcon || call.path() != kItemPath) return;
    const bool itemCall = call.interface() == kItemInterface;
    const bool propertyRead =
        call.interface() == QLatin1String("org.freedesktop.DBus.Properties") &&
        !call.arguments().isEmpty() && call.arguments().constFirst().toString() == kItemInterface;
    if (itemCall || propertyRead) g_readIcon->hostReadIcon(call.service());
}

// QtDBus hands every incoming method call to hooks added here before dispatching it. The hook
// is exported by the library but declared in no header, so it is looked up at run time; a Qt
// without it leaves the reads unseen and the watcher's word is taken instead.
bool watchIncomingCalls() {
    static const bool watching = [] {
        using Hook = void (*)(const QDBusMessage&);
        auto add = reinterpret_cast<void (*)(Hook)>(
            dlsym(RTLD_DEFAULT, "_Z15qDBusAddSpyHookPFvRK12QDBusMessageE"));
        if (add) add(&onIncomingCall);
        return add != nullptr;
    }();
    return watching;
}

// The screen number of $DISPLAY (":1.0" -> 0), whose tray selection an XEmbed tray owns.
int displayScreen() {
    const QByteArray display = qgetenv("DISPLAY");
    const int colon = display.lastIndexOf(':');
    const int dot = display.indexOf('.', colon < 0 ? 0 : colon);
    return dot < 0 ? 0 : std::atoi(display.constData() + dot + 1);
}

// An XEmbed tray manager owns the selection _NET_SYSTEM_TRAY_S<screen> while it runs.
bool xembedTrayRunning() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return false;
    const QByteArray name = "_NET_SYSTEM_TRAY_S" + QByteArray::number(displayScreen());
    // Only if the atom exists: one that no tray ever took has no owner either.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, name.size(), name.constData()), nullptr);
    if (!atom) return false;
    bool owned = false;
    if (atom->atom != XCB_NONE) {
        xcb_get_selection_owner_reply_t* owner =
            xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom->atom), nullptr);
        owned = owner && owner->owner != XCB_NONE;
        std::free(owner);
    }
    std::free(atom);
    return owned;
}

}  // namespace

TrayIcon::TrayIcon(QObject* parent, HostProbe probe)
    : QObject(parent), m_probe(std::move(probe)), m_menu(std::make_unique<QMenu>()) {
    QAction* show = m_menu->addAction(tr("Показать окно настроек"));
    show->setObjectName(QStringLiteral("N1"));
    QAction* close = m_menu->addAction(tr("Закрыть"));
    close->setObjectName(QStringLiteral("N2"));
    connect(show, &QAction::triggered, this, [this] {
        if (onShowWindow) onShowWindow();
    });
    connect(close, &QAction::triggered, this, [this] {
        if (onClose) onClose();
    });
    m_menuTimer.setInterval(20);
    connect(&m_menuTimer, &QTimer::timeout, this, &TrayIcon::openMenuOnRelease);
    m_hostWait.setSingleShot(true);
    m_hostWait.setInterval(5000);
    connect(&m_hostWait, &QTimer::timeout, this, [this] {
        if (m_visible && !m_drawn) lose();
    });
    m_xembedCheck.setInterval(2000);
    connect(&m_xembedCheck, &QTimer::timeout, this, [this] {
        if (m_visible && !m_probe().xembed) lose();
    });
}

TrayIcon::~TrayIcon() {
    if (g_readIcon == this) g_readIcon = nullptr;
    // The icon leaves the tray before its menu goes.
    m_tray.reset();
}

TrayIcon::Hosts TrayIcon::findHosts() {
    const bool watcher = statusNotifierHostRegistered();
    return {watcher, xembedTrayRunning(), watcher ? namedHosts() : QStringList()};
}

void TrayIcon::setTimings(int hostWaitMs, int xembedCheckMs) {
    m_hostWait.setInterval(hostWaitMs);
    m_xembedCheck.setInterval(xembedCheckMs);
}

bool TrayIcon::available() const { return available(m_probe()); }

bool TrayIcon::available(const Hosts& now) const {
    switch (m_host) {
        case Host::StatusNotifier:
            return now.statusNotifier;
        case Host::XEmbed:
            return now.xembed;
        case Host::None:
            break;
    }
    return now.statusNotifier || now.xembed;
}

bool TrayIcon::create(const Hosts& now) {
    // Qt makes the same choice at this moment: StatusNotifier whenever a host is registered.
    const Host host = now.statusNotifier ? Host::StatusNotifier
                      : now.xembed       ? Host::XEmbed
                                         : Host::None;
    if (host == Host::None) return false;
    m_host = host;
    m_tray = std::make_unique<QSystemTrayIcon>();
    m_tray->setToolTip(m_toolTip);
    // A StatusNotifier host draws the menu itself from what Qt exports; an XEmbed tray would
    // have Qt open a given menu on the button press, so there the menu stays ours.
    if (host == Host::StatusNotifier) m_tray->setContextMenu(m_menu.get());
    connect(m_tray.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) { activated(reason); });
    setCurrent(m_currentImage);
    if (host == Host::StatusNotifier) {
        // Hosts read the item as soon as it registers: the hook is in place before that.
        watchIncomingCalls();
        g_readIcon = this;
        m_busWatch =
            std::make_unique<QDBusServiceWatcher>(kWatcherService, QDBusConnection::sessionBus(),
                                                  QDBusServiceWatcher::WatchForUnregistration);
        connect(m_busWatch.get(), &QDBusServiceWatcher::serviceUnregistered, this,
                [this](const QString& name) {
                    if (name == kWatcherService)
                        watcherGone();
                    else
                        connectionClosed(name);
                });
    }
    return true;
}

void TrayIcon::activated(int reason) {
    if (reason == QSystemTrayIcon::Trigger) {
        // A double click is one click for the sound: XEmbed reports it as Trigger then
        // DoubleClick, StatusNotifier hosts as two activations in a row.
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        if (m_lastClick.isValid() && m_lastClick.elapsed() < interval) return;
        m_lastClick.start();
        if (onClick) onClick();
    }
    if (reason == QSystemTrayIcon::Context && m_host == Host::XEmbed) m_menuTimer.start();
}

// The XEmbed tray reports the right button on its press, with the pointer where the menu's first
// item ("show the window") would open: a menu opened then would be picked by the release. It
// opens once the right button is up, beside the pointer, so a right click shows the menu and
// picks nothing.
void TrayIcon::openMenuOnRelease() {
    if (QGuiApplication::mouseButtons() & Qt::RightButton) return;
    m_menuTimer.stop();
    const QPoint at = QCursor::pos();
    const QSize size = m_menu->sizeHint();
    QScreen* screen = QGuiApplication::screenAt(at);
    const QRect area = screen ? screen->availableGeometry() : QRect(at, size * 2);
    const int x =
        at.x() + 1 + size.width() <= area.right() ? at.x() + 1 : at.x() - size.width() - 1;
    const int y =
        at.y() + 1 + size.height() <= area.bottom() ? at.y() + 1 : at.y() - size.height() - 1;
    m_menu->popup(QPoint(x, y));
}

void TrayIcon::setToolTip(const QString& text) {
    if (text == m_toolTip) return;
    m_toolTip = text;
    if (m_tray) m_tray->setToolTip(text);
}

QIcon TrayIcon::image(int index) {
    if (index == 0) return QIcon(QStringLiteral(":/ombrelin/tray_off.png"));
    if (index == 1) return QIcon(QStringLiteral(":/ombrelin/tray_on.png"));
    return QIcon();
}

void TrayIcon::setCurrent(int index) {
    m_currentImage = index;
    if (!m_tray) return;
    QIcon icon = image(index);
    if (icon.isNull()) icon = QGuiApplication::windowIcon();
    m_tray->setIcon(icon);
}

void TrayIcon::setImageIndex(int index) {
    if (index == m_imageIndex) return;
    m_imageIndex = index;
    setCurrent(index);
}

void TrayIcon::setIconFromImage(int index) {
    m_iconPicture = index;
    if (m_visible) setCurrent(index);
}

bool TrayIcon::setVisible(bool visible) {
    if (visible == m_visible) return true;
    if (visible) {
        const Hosts now = m_probe();
        if (m_tray ? !available(now) : !create(now)) return false;
        m_visible = true;
        m_drawn = false;
        setCurrent(m_iconPicture);
        m_tray->setVisible(true);
        if (m_host == Host::XEmbed) {
            // The tray manager embeds the icon's window as soon as it is asked to.
            m_xembedCheck.start();
            m_drawn = true;
            if (onDrawn) onDrawn();
            return true;
        }
        for (const QString& host : now.statusNotifierHosts) hostFound(host);
        // Without the reads in sight, the watcher's own word is all there is.
        if (!m_drawn && !watchIncomingCalls()) hostFound(kWatcherService);
        if (m_visible && !m_drawn) m_hostWait.start();
        return true;
    }
    m_visible = false;
    m_drawn = false;
    m_hostWait.stop();
    m_xembedCheck.stop();
    for (const QString& connection : std::as_const(m_hostConnections))
        if (m_busWatch && connection != kWatcherService)
            m_busWatch->removeWatchedService(connection);
    m_hostConnections.clear();
    if (m_tray) m_tray->setVisible(false);
    return true;
}

void TrayIcon::hostReadIcon(const QString& connection) {
    if (m_visible && m_host == Host::StatusNotifier && !connection.isEmpty()) hostFound(connection);
}

void TrayIcon::hostFound(const QString& connection) {
    // onDrawn may have taken the icon away again (the window came back meanwhile).
    if (!m_visible || m_hostConnections.contains(connection)) return;
    m_hostConnections.insert(connection);
    if (m_busWatch && connection != kWatcherService) m_busWatch->addWatchedService(connection);
    m_hostWait.stop();
    if (m_drawn) return;
    m_drawn = true;
    if (onDrawn) onDrawn();
}

void TrayIcon::connectionClosed(const QString& connection) {
    if (!m_hostConnections.remove(connection)) return;
    if (m_busWatch) m_busWatch->removeWatchedService(connection);
    if (m_visible && m_drawn && m_hostConnections.isEmpty()) lose();
}

void TrayIcon::watcherGone() {
    // Items live in the watcher's list: without it no host knows of the icon.
    if (m_visible && m_host == Host::StatusNotifier) lose();
}

void TrayIcon::lose() {
    const bool wasDrawn = m_drawn;
    setVisible(false);
    if (onLost) onLost(wasDrawn);
}

}  // namespace ui
