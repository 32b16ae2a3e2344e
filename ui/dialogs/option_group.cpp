// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/option_group.h"

#include <QRadioButton>

// Ties the focus policy of radio buttons to their checked state, and links widgets pair by pair
// for Tab.
void makeOneTabStop(std::span<QRadioButton* const> options) {
  for (QRadioButton* option : options) {
    QObject::connect(option, &QAbstractButton::toggled, option,
                     [option](bool on) { option->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); });
    // toggled reports changes only, so the present state is applied by hand.
    option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

void chainTabOrder(std::span<QWidget* const> order) {
  // Starting at 1 makes an empty or one-element span a no-op.
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}
