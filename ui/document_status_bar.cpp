// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/document_status_bar.h"

#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QToolButton>

#include "core/documents.h"
#include "files/encoding_commands.h"
#include "platform/qt_text.h"
#include "ui/editor/pad_editor.h"

namespace {
constexpr char16_t kReopen[] = u"ｴﾝｺｰﾄﾞを指定して開き直す(&R)";
constexpr char16_t kSave[] = u"ｴﾝｺｰﾄﾞを指定して保存(&S)";
constexpr char16_t kChanged[] = u"変更あり";
constexpr char16_t kPreview[] = u"ﾗｲﾌﾞﾌﾟﾚﾋﾞｭｰ：";

QLabel* addLabel(QStatusBar& bar) {
  auto* label = new QLabel(&bar);
  label->setContentsMargins(6, 0, 6, 0);
  bar.addPermanentWidget(label);
  return label;
}
}  // namespace

// Builds every part before the closing showDocument call, which already uses them all. The button,
// labels and menu have Qt parents, which delete them.
DocumentStatusBar::DocumentStatusBar(const std::function<void(int)>& encodingCommand, QWidget* parent)
    : QStatusBar(parent), encoding_(new QToolButton(this)) {
  setSizeGripEnabled(true);
  encoding_->setAutoRaise(true);
  encoding_->setPopupMode(QToolButton::InstantPopup);
  encoding_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* menu = new QMenu(encoding_);
  const auto count = static_cast<int>(kEncodingChoices.size());
  // Both submenus list the same encodings and differ only in their first index: with four choices,
  // the second entry of the save menu sends 4 + 1 = 5.
  for (const auto& [title, first] : {std::pair{kReopen, 0}, std::pair{kSave, count}}) {
    QMenu* sub = menu->addMenu(toQString(title));
    for (int i = 0; i < count; ++i) {
      const EncodingChoice& choice = kEncodingChoices[static_cast<size_t>(i)];
      const int index = first + i;
      // The callback is copied into each connection, because the constructor's reference may not
      // live as long as the menu.
      connect(sub->addAction(toQString(encodingName(choice.encoding, choice.byteOrderMark))), &QAction::triggered, this,
              [encodingCommand, index] { encodingCommand(index); });
    }
  }
  encoding_->setMenu(menu);
  addPermanentWidget(encoding_);
  lineEnd_ = addLabel(*this);
  position_ = addLabel(*this);
  changed_ = addLabel(*this);
  // Reserves the width of the text plus its two margins of 6, so the other parts do not move when
  // the mark comes and goes.
  changed_->setMinimumWidth(fontMetrics().horizontalAdvance(toQString(kChanged)) + 12);
  preview_ = new QLabel(this);
  preview_->setContentsMargins(6, 0, 6, 0);
  preview_->setTextInteractionFlags(Qt::TextSelectableByMouse);  // the address can be copied
  // The stretch of 1 gives the preview the room the permanent parts on the right leave over.
  addWidget(preview_, 1);
  preview_->hide();
  showDocument(nullptr, nullptr);
}

void DocumentStatusBar::showDocument(PadEditor* editor, const Document* info) {
  const bool shown = editor && info;
  // True only when the parts must switch: the button stands for all four, which change together.
  // isHidden is asked because isVisible would also be false while the window itself is not shown.
  if (encoding_->isHidden() == shown) {
    // Laid out once for the four parts: each part shown on its own would lay the bar out again.
    layout()->setEnabled(false);
    for (QWidget* part : std::initializer_list<QWidget*>{encoding_, lineEnd_, position_, changed_})
      part->setVisible(shown);
    layout()->setEnabled(true);
    layout()->activate();
  }
  if (!shown) {
    showPreviewAddress({});
    return;
  }
  encoding_->setText(toQString(encodingName(info->format.encoding, info->format.byteOrderMark)));
  // What the text holds now, which a paste or an edit may have changed since the file was read.
  lineEnd_->setText(toQString(lineEndName(editor->heldLineEnds(info->format.lineEnd))));
  // Scintilla positions count bytes, so the column is counted in characters from the line's start.
  // With the caret behind two kana of three bytes each, the offset is 6 but the count 2, shown as
  // column 3; lines also count from 0 and are shown from 1.
  const long caret = editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
  const long line = editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, caret);
  const long lineStart = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
  const long column = editor->SendScintilla(QsciScintillaBase::SCI_COUNTCHARACTERS, lineStart, caret);
  position_->setText(QStringLiteral("%1 行、%2 列").arg(line + 1).arg(column + 1));
  changed_->setText(info->changed() ? toQString(kChanged) : QString());
  showPreviewAddress(info->previewAddress);
}

// An empty address clears the label and hides it.
void DocumentStatusBar::showPreviewAddress(const std::string& address) {
  // Compared first: the label is set at every caret move.
  if (address.empty() == preview_->isHidden() && preview_->text().endsWith(QString::fromStdString(address))) return;
  preview_->setText(address.empty() ? QString() : toQString(kPreview) + QString::fromStdString(address));
  preview_->setVisible(!address.empty());
}
