// SPDX-FileCopyrightText: 2026 Ombrelin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's own kinds of widget, for keyboard and screen-reader users: a button that Enter
// presses, a drop-down list and a radio pair's panel that a screen reader names by their purpose.
// Used by the main window only.
#pragma once

#include <QComboBox>
#include <QPushButton>
#include <QWidget>

namespace ui {

// Enter and Return press a focused button as Space does, as a keyboard user expects.
class PushButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A drop-down list as a screen reader reads it. Qt names a list on Linux by its current item
// alone, so two lists showing the same item ("20-70 секунд") sound alike and neither says what it
// sets; this one is named by its purpose and then its item ("Как часто: Насекомые, 20-70 секунд").
// Qt reports a change of the item as a change of this name.
class ListBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
};

// The borderless panel that holds a radio pair: a group with a name for a screen reader, which
// announces it when the focus enters the pair (a plain widget would be a nameless filler).
class RadioPanel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

// Makes Qt's accessibility read ListBox and RadioPanel as above; once per process.
void installAccessibleFactory();

}  // namespace ui
