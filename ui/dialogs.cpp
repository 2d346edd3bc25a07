// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs.h"

#include <QMessageBox>

#include "ui/translation.h"

namespace ui {

void QtDialogs::showMessage(form::MessageKind kind, const std::string& title,
                            const std::string& text) {
    if (m_closed) return;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption = QString::fromStdString(title);
    switch (kind) {
        case form::MessageKind::StartupError:
            // No owner and no title of our own: the window system shows its default.
            icon = QMessageBox::Critical;
            caption.clear();
            break;
        case form::MessageKind::Information:
            icon = QMessageBox::NoIcon;
            break;
        case form::MessageKind::StopError:
            icon = QMessageBox::Critical;
            break;
    }
    QWidget* parent = kind != form::MessageKind::StartupError && m_owner && m_owner->isVisible() &&
                              !m_owner->isMinimized()
                          ? m_owner.data()
                          : nullptr;
    QMessageBox box(icon, caption, formText(text), QMessageBox::Ok, parent);
    if (!parent)
        box.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    m_open = &box;
    box.exec();
}

void QtDialogs::closeAll() {
    m_closed = true;
    if (m_open) m_open->reject();
}

}  // namespace ui
