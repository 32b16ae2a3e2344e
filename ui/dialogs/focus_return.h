// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QApplication>
#include <QPointer>
#include <QWidget>

// Closing a message box or a dialog gives the keyboard focus back to the widget that had it, in its own
// window. Without a window manager nobody else would (the X server drops the focus on the root window and
// keys are lost), and a window manager gives it to the box's owner, which need not be the window that had it.

// For a modal box: takes the focus widget when made and gives it back when it goes, activating its window.
// WhenIdle is for a box that another box follows at once: the widget gets the focus of its window at once,
// and the window is activated only once the event loop is free, unless the window manager has activated a
// window by then or another box has come up. Activating waits for the X server, and the next box takes the
// focus again anyway, giving it back in turn when it goes.
class FocusReturn {
 public:
  enum class Activation { AtOnce, WhenIdle };
  explicit FocusReturn(Activation activation = Activation::AtOnce);
  ~FocusReturn();
  FocusReturn(const FocusReturn&) = delete;
  FocusReturn& operator=(const FocusReturn&) = delete;

  static void giveFocusBack(QWidget* widget);

 private:
  QPointer<QWidget> widget_;
  Activation activation_;
};

// For a modeless dialog that is about to be shown: when it closes while it is the active window and no
// other window takes the focus, the widget that has the focus now gets it back.
void returnFocusOnClose(QWidget& dialog);
