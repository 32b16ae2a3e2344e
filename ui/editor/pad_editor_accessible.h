// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QAccessibleWidget>

class PadEditor;

// What assistive tools see of a document's text box: its text, caret and selection in UTF-16 offsets,
// converted line by line. It stands in for QScintilla's own interface, which counts characters from the
// start of the text at every caret move and so made each typed key cost more the further down it was.
class PadEditorAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit PadEditorAccessible(PadEditor& editor);

  // Makes assistive tools get this interface for every PadEditor; called by each editor, installs once.
  static void install();

  void* interface_cast(QAccessible::InterfaceType t) override;
  QString text(QAccessible::Text t) const override;

  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 private:
  long send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
  long bytes(int offset) const;
  int units(long bytePosition) const;

  PadEditor& editor_;
};
