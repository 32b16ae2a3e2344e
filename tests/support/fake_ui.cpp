// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fake_ui.h"

// Makes pads and answers message boxes for the logic under test, keeping both for the test to
// inspect. The two message box calls share one path and one queue of scripted answers.
PadWindow& FakeUi::loadPad(int32_t) {
  loadedPads.push_back(std::make_unique<FakePad>());
  FakePad& pad = *loadedPads.back();
  active = &pad;
  // With no focused buffer, focusedBuffer falls back to the new pad's main text.
  focused = nullptr;
  return pad;
}

MsgResult FakeUi::messageBox(const std::u16string& text, MsgButtons buttons, MsgIcon icon,
                             const std::u16string& caption) {
  return messageBoxWhile(text, buttons, icon, caption, nullptr);
}

MsgResult FakeUi::messageBoxWhile(const std::u16string& text, MsgButtons buttons, MsgIcon icon,
                                  const std::u16string& caption, const std::function<void()>& work) {
  messages.push_back({text, buttons, icon, caption});
  // Runs before an answer is taken, so a box raised by the work uses the next scripted answer
  // first.
  if (work) work();
  if (onMessage) onMessage(messages.back());
  if (!answers.empty()) {
    const MsgResult answer = answers.front();
    answers.pop_front();
    return answer;
  }
  const bool yes = buttons == MsgButtons::YesNoCancel || buttons == MsgButtons::YesNo;
  return yes ? MsgResult::Yes : MsgResult::Ok;
}

std::vector<std::u16string> FakeUi::messageTexts() const {
  std::vector<std::u16string> texts;
  for (const Message& m : messages) texts.push_back(m.text);
  return texts;
}
