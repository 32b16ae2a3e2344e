// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QDockWidget>
#include <QPointer>
#include <optional>
#include <vector>

#include "core/html_checker.h"
#include "core/settings_store.h"

class frmPad;
class PadEditor;
class QMdiArea;
class QLabel;
class QMainWindow;
class QTreeWidget;

// The HTML check's results under the documents: one row per message with its line, column, kind and text.
// Enter or a double click on a row puts the caret there; the rows follow the document's edits until the next
// check.
class HtmlCheckPanel : public QDockWidget {
  Q_OBJECT
 public:
  HtmlCheckPanel(SettingsStore& store, QWidget* parent);
  // Shows the report in the window's panel, made and docked under the documents at the first check and
  // shown again at its kept height; returns the panel.
  static HtmlCheckPanel* showIn(QMainWindow& window, HtmlCheckPanel* panel, SettingsStore& store, frmPad& pad,
                                const HtmlCheckReport& report);

  void showReport(frmPad& pad, const HtmlCheckReport& report);
  // From the caret of pad to the next row's place; nothing when the rows are not pad's.
  void goToNext(frmPad& pad);
  // The height kept in the settings, and keeping the present one there (a failed write keeps the old one).
  int keptHeight() const;
  void keepHeight();

  QTreeWidget* rows() const { return rows_; }
  QLabel* counts() const { return counts_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void goToRow(int row);
  static void showCaretInArea(PadEditor& editor, QMdiArea& area);
  void followEdit(int position, int modificationType, int length);
  // The UTF-16 position of a row's place now, or -1.
  int32_t unitPlace(size_t row) const;

  SettingsStore& store_;
  QTreeWidget* rows_;
  QLabel* counts_;
  QString countsText_;
  QPointer<frmPad> pad_;
  QMetaObject::Connection edits_;
  QMetaObject::Connection closed_;
  std::vector<int64_t> bytePlaces_;  // in the editor's bytes, -1 for none
  std::optional<size_t> current_;
  bool edited_ = false;
};
