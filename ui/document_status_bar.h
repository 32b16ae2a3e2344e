// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStatusBar>
#include <functional>
#include <string>

class Document;
class QLabel;
class QToolButton;
class PadEditor;

// The foot of the main window: the active document's encoding (a button whose menu reads the file
// again in another encoding or saves it in one), its line ends, the caret's line and column, and
// whether it has changed since it was opened or saved; on the left, its live preview's address while it is served.
class DocumentStatusBar : public QStatusBar {
  Q_OBJECT
 public:
  // encodingCommand gets the index of the chosen entry (0-3 reopen, 4-7 save).
  DocumentStatusBar(const std::function<void(int)>& encodingCommand, QWidget* parent);

  // Shows the document of editor and info, or nothing when there is no document.
  void showDocument(PadEditor* editor, const Document* info);

  QToolButton* encodingButton() const { return encoding_; }
  QLabel* lineEndLabel() const { return lineEnd_; }
  QLabel* positionLabel() const { return position_; }
  QLabel* changedLabel() const { return changed_; }
  QLabel* previewLabel() const { return preview_; }

 private:
  void showPreviewAddress(const std::string& address);

  QToolButton* encoding_;
  QLabel* lineEnd_;
  QLabel* position_;
  QLabel* changed_;
  QLabel* preview_;
};
