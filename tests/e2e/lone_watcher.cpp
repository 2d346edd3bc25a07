// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A StatusNotifier watcher with no host behind it, as KDE's watcher in kded is while plasmashell
// has crashed or restarts: it owns org.kde.StatusNotifierWatcher, answers that a host is
// registered, takes items into its list and announces them, and nobody ever reads or draws them.
// Runs on the session bus until killed.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QStringList>
#include <cstdio>

namespace {

const QString kService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kPath = QStringLiteral("/StatusNotifierWatcher");

class LoneWatcher : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override {
        return QStringLiteral(
            "<interface name=\"org.kde.StatusNotifierWatcher\">"
            "<method name=\"RegisterStatusNotifierItem\"><arg name=\"service\" type=\"s\" "
            "direction=\"in\"/></method>"
            "<method name=\"RegisterStatusNotifierHost\"><arg name=\"service\" type=\"s\" "
            "direction=\"in\"/></method>"
            "<property name=\"RegisteredStatusNotifierItems\" type=\"as\" access=\"read\"/>"
            "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
            "<property name=\"ProtocolVersion\" type=\"i\" access=\"read\"/>"
            "<signal name=\"StatusNotifierItemRegistered\"><arg type=\"s\"/></signal>"
            "<signal name=\"StatusNotifierItemUnregistered\"><arg type=\"s\"/></signal>"
            "<signal name=\"StatusNotifierHostRegistered\"/>"
            "</interface>");
    }

    bool handleMessage(const QDBusMessage& call, const QDBusConnection& bus) override {
        const QString member = call.member();
        const QVariantList args = call.arguments();
        if (member == QLatin1String("RegisterStatusNotifierItem") && !args.isEmpty()) {
            // An item names its bus name or its object path; the list holds BUS/PATH.
            QString item = args.constFirst().toString();
            if (item.startsWith(QLatin1Char('/')))
                item = call.service() + item;
            else
                item += QStringLiteral("/StatusNotifierItem");
            if (!m_items.contains(item)) m_items << item;
            std::printf("registered %s\n", qPrintable(item));
            std::fflush(stdout);
            bus.send(call.createReply());
            QDBusMessage registered = QDBusMessage::createSignal(
                kPath, kService, QStringLiteral("StatusNotifierItemRegistered"));
            registered << item;
            bus.send(registered);
            return true;
        }
        if (member == QLatin1String("RegisterStatusNotifierHost")) {
            bus.send(call.createReply());
            return true;
        }
        if (member == QLatin1String("Get") && args.size() == 2) {
            const QVariant value = property(args.at(1).toString());
            bus.send(value.isValid() ? call.createReply(QVariant::fromValue(QDBusVariant(value)))
                                     : call.createErrorReply(QDBusError::UnknownProperty,
                                                             args.at(1).toString()));
            return true;
        }
        if (member == QLatin1String("GetAll")) {
            QVariantMap all;
            for (const char* name : {"RegisteredStatusNotifierItems",
                                     "IsStatusNotifierHostRegistered", "ProtocolVersion"})
                all.insert(QLatin1String(name), property(QLatin1String(name)));
            bus.send(call.createReply(all));
            return true;
        }
        return false;
    }

private:
    QVariant property(const QString& name) const {
        // The one lie: a host is said to be registered.
        if (name == QLatin1String("IsStatusNotifierHostRegistered")) return true;
        if (name == QLatin1String("RegisteredStatusNotifierItems")) return m_items;
        if (name == QLatin1String("ProtocolVersion")) return 0;
        return {};
    }

    QStringList m_items;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    LoneWatcher watcher;
    if (!bus.registerVirtualObject(kPath, &watcher) || !bus.registerService(kService)) {
        std::fprintf(stderr, "lone_watcher: cannot serve %s\n", qPrintable(kService));
        return 1;
    }
    return app.exec();
}
