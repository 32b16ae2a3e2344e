// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <span>

class QRadioButton;
class QWidget;

// A row of option buttons is one tab stop, the selected button; the arrow keys move within the row.
void makeOneTabStop(std::span<QRadioButton* const> options);

// Chains the tab order through the widgets in the order given.
void chainTabOrder(std::span<QWidget* const> order);
