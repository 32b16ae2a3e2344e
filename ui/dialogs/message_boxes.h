// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QPointer>
#include <array>
#include <functional>
#include <string>

#include "core/ui.h"

class QMessageBox;
class QWidget;

// The message boxes of one window. A box is kept for each set of buttons and shown again for the next
// message with those buttons: building one reads its buttons' pictures from files. (Its native window is
// not kept: Qt destroys it when the box closes. Keeping it gained nothing measurable, the window manager's
// mapping being the cost.)
class MessageBoxes {
 public:
  explicit MessageBoxes(QWidget& owner) : owner_(owner) {}
  MessageBoxes(const MessageBoxes&) = delete;
  MessageBoxes& operator=(const MessageBoxes&) = delete;

  // Shows the message modally over the owner and gives the answer. Work, if given, runs once the box is on
  // screen, from its event loop, or after the answer where the box was answered before; once either way.
  // What it throws is kept from the event loop and thrown from here once the box has closed.
  MsgResult ask(const std::u16string& text, MsgButtons buttons, MsgIcon icon, const std::u16string& caption,
                const std::function<void()>& work = nullptr);

 private:
  struct Kept {
    QPointer<QMessageBox> box;  // a child of the owner, which deletes it
    bool open = false;
  };
  QMessageBox* build(MsgButtons buttons);

  QWidget& owner_;
  std::array<Kept, 4> kept_;
};
