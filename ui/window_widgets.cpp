// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>

#include "form/main_form.h"
#include "ui/main_window.h"
#include "ui/translation.h"

namespace ui {

void PushButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
        if (!event->isAutoRepeat()) click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

namespace {

class AccessibleList : public QAccessibleWidget {
public:
    explicit AccessibleList(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}
    QString text(QAccessible::Text t) const override {
        const auto* list = static_cast<const QComboBox*>(widget());
        switch (t) {
            case QAccessible::Name: {
                const QString purpose = list->accessibleName(), item = list->currentText();
                if (purpose.isEmpty() || item.isEmpty()) return purpose.isEmpty() ? item : purpose;
                return purpose + QStringLiteral(", ") + item;
            }
            case QAccessible::Value:
                return list->currentText();
            default:
                return QAccessibleWidget::text(t);
        }
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString&) override { static_cast<QComboBox*>(widget())->showPopup(); }
};

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType()) return nullptr;
    if (className == QLatin1String("ui::ListBox"))
        return new AccessibleList(static_cast<QComboBox*>(object));
    if (className == QLatin1String("ui::RadioPanel"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Grouping);
    return nullptr;
}

}  // namespace

void installAccessibleFactory() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    (void)installed;
}

// The window's accessible names, in the user's language: a member of the window, kept here with
// the rest of what a screen reader hears.
void MainWindow::describeControls() {
    form::MainForm& f = m_form;
    auto name = [this](const char* control, const QString& text) {
        widgetFor(control)->setAccessibleName(text);
    };
    // The sliders and lists have no text of their own: each is named after its layer, so a
    // screen reader tells the seven sliders apart.
    const QString volume = tr("Громкость: %1");
    name("TrackBar1", volume.arg(formText(f.chk1.caption())));
    name("trckbr1", volume.arg(formText(f.chk2.caption())));
    name("trckbr6", volume.arg(formText(f.chk5.caption())));
    name("trckbr10", volume.arg(formText(f.chk9.caption())));
    name("trckbr7", volume.arg(tr("дополнительные птицы")));
    name("trckbr9", volume.arg(formText(f.chk7.caption())));
    name("strckbr11", formText(f.Label1.caption()));
    name("chk6", tr("Дополнительные птицы"));
    const QString often = tr("Как часто: %1");
    name("cbb1", often.arg(formText(f.chk9.caption())));
    name("cbb2", often.arg(tr("дополнительные птицы")));
    name("cbb3", formText(f.cbb3.hint()));
    name("cbb4", formText(f.cbb4.hint()));
    name("cbb5", tr("Поет первым голосом"));
    name("cbb6", tr("Поет вторым голосом"));
    name("pnl1", tr("Запись ручья"));
    name("pnl2", tr("Запись птиц вдали"));
    name("pnl3", tr("Как поют певчие птицы"));
    name("pnl4", tr("Сколько идет дождь"));
    name("rb8", tr("Установить продолжительность"));
    name("btn4", tr("Восстановить настройки по умолчанию"));
    for (const char* list : {"cbb1", "cbb2"})
        widgetFor(list)->setAccessibleDescription(formText(f.cbb1.hint()));
    // Each label points at what it labels.
    auto buddy = [this](const char* label, const char* control) {
        static_cast<QLabel*>(widgetFor(label))->setBuddy(widgetFor(control));
    };
    buddy("Label1", "strckbr11");
    buddy("lbl1", "cbb5");
    buddy("lbl5", "cbb6");
}

}  // namespace ui
