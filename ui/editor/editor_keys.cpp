// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/editor/editor_keys.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <array>

namespace {
// Plain ints, so that a key joined with them by | is an int like the key codes QsciCommand takes
// and returns.
constexpr int kShift = Qt::SHIFT;
constexpr int kCtrl = Qt::CTRL;

// The widget's own bindings of these keys stay; every other binding goes.
constexpr std::array<int, 32> kKeptKeys = {
    Qt::Key_Left,
    Qt::Key_Left | kShift,
    Qt::Key_Left | kCtrl,
    Qt::Key_Left | kCtrl | kShift,
    Qt::Key_Right,
    Qt::Key_Right | kShift,
    Qt::Key_Right | kCtrl,
    Qt::Key_Right | kCtrl | kShift,
    Qt::Key_Up,
    Qt::Key_Up | kShift,
    Qt::Key_Up | kCtrl,
    Qt::Key_Down,
    Qt::Key_Down | kShift,
    Qt::Key_Down | kCtrl,
    Qt::Key_Home,
    Qt::Key_Home | kShift,
    Qt::Key_Home | kCtrl,
    Qt::Key_Home | kCtrl | kShift,
    Qt::Key_End,
    Qt::Key_End | kShift,
    Qt::Key_End | kCtrl,
    Qt::Key_End | kCtrl | kShift,
    Qt::Key_PageUp,
    Qt::Key_PageUp | kShift,
    Qt::Key_PageDown,
    Qt::Key_PageDown | kShift,
    Qt::Key_Backspace,
    Qt::Key_Backspace | kShift,
    Qt::Key_Tab,
    Qt::Key_Return,
    Qt::Key_Return | kShift,
    Qt::Key_Insert,
};

// A key of 0 means no binding to QScintilla. Ctrl+Left is in the table and comes back as it is;
// Ctrl+Z is not and becomes 0.
int keptOrNone(int key) { return std::find(kKeptKeys.begin(), kKeptKeys.end(), key) != kKeptKeys.end() ? key : 0; }
}  // namespace

// Each command's main and alternate keys are checked apart, so a command may lose one and keep the
// other. Bindings are only removed, never added, so a second call changes nothing.
void keepOnlyCaretAndTypingKeys(QsciScintilla& editor) {
  for (QsciCommand* command : editor.standardCommands()->commands()) {
    command->setAlternateKey(keptOrNone(command->alternateKey()));
    command->setKey(keptOrNone(command->key()));
  }
}
