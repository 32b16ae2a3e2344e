// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/html_check_panel.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "check/html_check.h"
#include "core/reported.h"
#include "core/settings_keys.h"
#include "platform/qt_text.h"
#include "ui/editor/pad_editor.h"
#include "ui/frm_pad.h"

namespace {
// The return after the switch gives a value that no case matches an empty cell.
const char16_t* kindText(HtmlProblemKind kind) {
  switch (kind) {
    case HtmlProblemKind::Error: return u"エラー";
    case HtmlProblemKind::Warning: return u"警告";
    case HtmlProblemKind::Info: return u"情報";
  }
  return u"";
}
}  // namespace

HtmlCheckPanel::HtmlCheckPanel(SettingsStore& store, QWidget* parent)
    : QDockWidget(parent), store_(store), rows_(new QTreeWidget), counts_(new QLabel) {
  setObjectName(QStringLiteral("htmlCheckPanel"));
  setWindowTitle(QStringLiteral("HTMLの検査"));
  // Neither movable nor floatable, so the panel stays in the bottom area where showIn docks it.
  setFeatures(QDockWidget::DockWidgetClosable);
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  rows_->setColumnCount(4);
  rows_->setHeaderLabels(
      {QStringLiteral("行"), QStringLiteral("列"), QStringLiteral("種類"), QStringLiteral("メッセージ")});
  rows_->setRootIsDecorated(false);
  rows_->setUniformRowHeights(true);  // 500 rows are laid out without measuring each
  rows_->setAllColumnsShowFocus(true);
  rows_->header()->setStretchLastSection(true);
  layout->addWidget(counts_);
  layout->addWidget(rows_);
  setWidget(body);
  // The rows are all top-level items, so an item's index is also its index in bytePlaces_.
  connect(rows_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { goToRow(rows_->indexOfTopLevelItem(item)); });
}

// The caller keeps the returned pointer and passes it in again at the next check: null makes
// another panel, which the window then owns.
HtmlCheckPanel* HtmlCheckPanel::showIn(QMainWindow& window, HtmlCheckPanel* panel, SettingsStore& store, frmPad& pad,
                                       const HtmlCheckReport& report) {
  if (!panel) {
    panel = new HtmlCheckPanel(store, &window);
    window.addDockWidget(Qt::BottomDockWidgetArea, panel);
  }
  panel->showReport(pad, report);
  // A new panel counts as hidden too, so it is also sized here. One that is already open keeps its
  // present height.
  if (panel->isHidden()) {
    panel->show();
    window.resizeDocks({panel}, {panel->keptHeight()}, Qt::Vertical);
  }
  return panel;
}

// Missing or unreadable text converts to 0, so it gets 180 as a negative number does; "240" gives
// 240.
int HtmlCheckPanel::keptHeight() const {
  const int height = toQString(settings_keys::kHtmlCheckPanelHeight.read(store_)).toInt();
  return height > 0 ? height : 180;
}

void HtmlCheckPanel::keepHeight() {
  quietly([this] { settings_keys::kHtmlCheckPanelHeight.save(store_, QString::number(height()).toStdU16String()); });
}

void HtmlCheckPanel::closeEvent(QCloseEvent* e) {
  // Taken before the base class handles the close, while the panel still has the height that
  // showIn restores later.
  keepHeight();
  QDockWidget::closeEvent(e);
}

// Replaces the whole previous report. Rows and bytePlaces_ are filled in step, so row n's place is
// bytePlaces_[n]; whatever adds a row must add a place as well.
void HtmlCheckPanel::showReport(frmPad& pad, const HtmlCheckReport& report) {
  // Without this, edits in the document checked before would shift the new places, and a second
  // check of the same document would count each edit twice.
  disconnect(edits_);
  pad_ = &pad;
  edited_ = false;
  current_.reset();
  ScintillaEditBuffer& buffer = pad.scintillaBuffer();
  bytePlaces_.clear();
  int counts[3] = {};
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<qsizetype>(report.problems.size()) + 1);
  for (const HtmlProblem& p : report.problems) {
    // Kept in bytes because the editor's change notices give byte positions and lengths.
    bytePlaces_.push_back(p.place < 0 ? -1 : buffer.bytePosition(p.place));
    // The kind is used as an index, so its values must stay within 0 to 2, in the order error,
    // warning, info that the label below relies on.
    ++counts[static_cast<int>(p.kind)];
    const QString line = p.line > 0 ? QString::number(p.line) : QString();
    const QString column = p.line > 0 ? QString::number(p.column) : QString();
    auto* item = new QTreeWidgetItem({line, column, toQString(kindText(p.kind)), toQString(p.text)});
    item->setToolTip(3, QString::fromStdString(p.key));
    items.append(item);
  }
  // The closing row about omitted messages has no place, so activating it does nothing.
  if (report.omitted > 0) {
    bytePlaces_.push_back(-1);
    items.append(new QTreeWidgetItem(
        {QString(), QString(), QString(), QStringLiteral("ほかに %1 件のﾒｯｾｰｼﾞは省略しました").arg(report.omitted)}));
  }
  rows_->clear();
  rows_->addTopLevelItems(items);
  rows_->resizeColumnToContents(0);
  rows_->resizeColumnToContents(1);
  rows_->resizeColumnToContents(2);
  if (!items.isEmpty()) rows_->setCurrentItem(items.first());
  // Both texts go in with one arg call, so a "%2" inside a document title is not taken for the
  // time's place.
  setWindowTitle(QStringLiteral("HTMLの検査：%1　%2")
                     .arg(toQString(report.documentTitle), QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
  countsText_ = QStringLiteral("エラー %1　警告 %2　情報 %3").arg(counts[0]).arg(counts[1]).arg(counts[2]);
  counts_->setText(countsText_);
  // Otherwise the closing of an earlier document would mark this report as belonging to a closed
  // one.
  disconnect(closed_);
  // pad_ becomes null by itself when the document goes; the rows stay readable but lead nowhere.
  closed_ = connect(&pad, &QObject::destroyed, this,
                    [this] { counts_->setText(countsText_ + QStringLiteral("　（検査した文書は閉じられました）")); });
  edits_ = connect(&pad.editor(), &QsciScintillaBase::SCN_MODIFIED, this,
                   [this](int position, int type, const char*, int length, int, int, int, int, int, int) {
                     followEdit(position, type, length);
                   });
}

// The editor gives notice both before and after a change. Only the notices before it are used, so
// each change moves the places once: 3 bytes inserted at 10 are passed on as 3 added and 0 removed
// there.
void HtmlCheckPanel::followEdit(int position, int modificationType, int length) {
  const bool inserted = modificationType & QsciScintillaBase::SC_MOD_BEFOREINSERT;
  const bool removed = modificationType & QsciScintillaBase::SC_MOD_BEFOREDELETE;
  if (!inserted && !removed) return;
  ::followEdit(bytePlaces_, position, inserted ? length : 0, removed ? length : 0);
  // The note is added at the first edit only; the next report clears the flag.
  if (!edited_) {
    edited_ = true;
    counts_->setText(countsText_ + QStringLiteral("　（検査の後に文書が変更されました。行と列は検査の時のものです）"));
  }
}

// Answers -1 for a closed document, a row out of range and a row without a place.
int32_t HtmlCheckPanel::unitPlace(size_t row) const {
  if (!pad_ || row >= bytePlaces_.size() || bytePlaces_[row] < 0) return -1;
  return pad_->scintillaBuffer().unitPosition(static_cast<long>(bytePlaces_[row]));
}

// A negative row, which the tree gives for an item it does not hold, and a row without a place
// leave caret and selection alone.
void HtmlCheckPanel::goToRow(int row) {
  if (!pad_ || row < 0) return;
  const auto index = static_cast<size_t>(row);
  if (index >= bytePlaces_.size() || bytePlaces_[index] < 0) return;
  // Remembered for goToNext, as the caret alone cannot tell apart two rows at the same place.
  current_ = index;
  PadEditor& editor = pad_->editor();
  const long at = static_cast<long>(bytePlaces_[index]);
  // The character there is selected; a line end is not.
  const long next = editor.SendScintilla(QsciScintillaBase::SCI_POSITIONAFTER, at);
  const int c = static_cast<int>(editor.SendScintilla(QsciScintillaBase::SCI_GETCHARAT, at));
  // At the end of the text the position after is the position itself, so there is nothing to
  // select.
  const bool lineEnd = c == '\r' || c == '\n' || next == at;
  ScintillaEditBuffer& buffer = pad_->scintillaBuffer();
  const int32_t start = buffer.unitPosition(at);
  buffer.setSelStart(start);
  // Measured in UTF-16 units, not bytes: a character stored as a surrogate pair gives 2.
  if (!lineEnd) buffer.setSelLength(buffer.unitPosition(next) - start);
  rows_->setCurrentItem(rows_->topLevelItem(row));
  if (QMdiArea* area = pad_->mdiArea()) {
    area->setActiveSubWindow(pad_);
    showCaretInArea(editor, *area);
  }
  editor.setFocus();
}

void HtmlCheckPanel::showCaretInArea(PadEditor& editor, QMdiArea& area) {
  // This only brings the caret into the editor's own viewport, part of which the area may cut off.
  editor.SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
  // A document window taller than the area (the panel took some of its height) hides its lower lines: the
  // caret's line goes to the middle of the part that shows.
  const QRect shown = QRect(editor.viewport()->mapTo(&area, QPoint(0, 0)), editor.viewport()->size())
                          .intersected(area.viewport()->geometry());
  const long lineHeight = editor.SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0);
  if (shown.height() >= editor.viewport()->height() || lineHeight <= 0) return;
  const long caret = editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
  const long line = editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret);
  // Scrolling counts display lines, which differ from document lines where lines are wrapped or
  // folded.
  const long visible = editor.SendScintilla(QsciScintillaBase::SCI_VISIBLEFROMDOCLINE, line);
  const long first = editor.SendScintilla(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
  const long rows = std::max(1L, static_cast<long>(shown.height()) / lineHeight);
  if (visible >= first && visible < first + rows) return;
  editor.SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, std::max(0L, visible - rows / 2));
}

// Places are converted afresh at each call, since edits move them and the caret is given in UTF-16
// units. Entries of -1 stay in the list so that its indexes remain row numbers.
void HtmlCheckPanel::goToNext(frmPad& pad) {
  if (pad_ != &pad) return;
  std::vector<int32_t> places;
  places.reserve(bytePlaces_.size());
  for (size_t row = 0; row < bytePlaces_.size(); ++row) places.push_back(unitPlace(row));
  const std::optional<size_t> row = nextProblemRow(places, pad.txtPad().SelStart(), current_);
  if (row) goToRow(static_cast<int>(*row));
}
