// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/frm_stl2.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <vector>

#include "platform/qt_text.h"
#include "ui/dialogs/dialog_factories.h"
#include "ui/dialogs/ok_cancel_row.h"
#include "ui/dialogs/option_group.h"

namespace {
// Builds a dialog that takes one tag and a set of style properties and hands them to Commands. The
// constructor makes the buttons, then the two frames, whose creators fill the member arrays; only
// after that can it chain the tab order and set the focus through those members. Captions and
// initial values come from the kStyle tables, and the index into a table is also the index of its
// widgets. On OK the state of the widgets is read in one pass and handed over before the dialog
// closes.
QString qs(std::u16string_view s) { return toQString(std::u16string(s)); }

// Rows 0 to 8 make the left column, 9 to 16 the right one.
constexpr int kLeftColumnRows = 9;
}  // namespace

frmStl2::frmStl2(Commands& commands, QWidget* parent) : QWidget(parent, Qt::Dialog), commands_(commands) {
  setWindowTitle(QStringLiteral("タグ及びプロパティの指定"));
  QFont dialogFont(QStringLiteral("ＭＳ ゴシック"));
  dialogFont.setPointSizeF(9.75);
  setFont(dialogFont);

  const OkCancelRow buttons = makeOkCancelRow(this, QStringLiteral("ＯＫ"));
  cmdOk_ = buttons.cmdOk;
  cmdCancel_ = buttons.cmdCancel;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(createTagFrame());
  layout->addWidget(createPropertyFrame());
  layout->addLayout(buttons.layout);

  // Reading order: the tags, the other tag's name, the properties row by row, then OK and Cancel; the
  // dialog opens on the selected tag.
  std::vector<QWidget*> order(optTag_.begin(), optTag_.end());
  order.push_back(txtTag_);
  for (int i = 0; i < kStylePropertyCount; ++i) {
    order.insert(order.end(), {chkPrp_[static_cast<size_t>(i)], txtPrp_[static_cast<size_t>(i)]});
  }
  order.insert(order.end(), {cmdOk_, cmdCancel_});
  // OK and Cancel were created before the frames, so without this chain Tab would reach them
  // first.
  chainTabOrder(order);
  optTag_[kInitialStyleTag]->setFocus();

  connect(cmdOk_, &QPushButton::clicked, this, &frmStl2::cmdOk_Click);
}

QWidget* frmStl2::createTagFrame() {
  auto* frame = new QGroupBox(QStringLiteral("タグ名の指定"), this);
  tags_ = new QButtonGroup(this);
  for (int i = 0; i <= kStyleTagCount; ++i) {
    const QString caption = i < kStyleTagCount ? qs(kStyleTags[static_cast<size_t>(i)]) : qs(kOtherTagCaption);
    auto* option = new QRadioButton(caption, frame);
    option->setObjectName(QStringLiteral("optTag%1").arg(i));
    // The id is the index in optTag_, so checkedId() later gives the tag's index directly, with
    // kStyleTagCount standing for the other tag.
    tags_->addButton(option, i);
    optTag_[static_cast<size_t>(i)] = option;
  }
  txtTag_ = new QLineEdit(qs(kOtherTagInitial), frame);
  txtTag_->setObjectName(QStringLiteral("txtTag"));
  txtTag_->setFixedWidth(120);

  auto* first = new QHBoxLayout;
  for (int i = 0; i < 4; ++i) first->addWidget(optTag_[static_cast<size_t>(i)]);
  first->addStretch();
  auto* second = new QHBoxLayout;
  for (int i = 4; i < kStyleTagCount; ++i) second->addWidget(optTag_[static_cast<size_t>(i)]);
  second->addStretch();
  auto* third = new QHBoxLayout;
  third->addWidget(optTag_[kOtherTagOption]);
  third->addWidget(txtTag_);
  third->addWidget(new QLabel(QStringLiteral(")"), frame));
  third->addStretch();

  auto* frameLayout = new QVBoxLayout(frame);
  frameLayout->addLayout(first);
  frameLayout->addLayout(second);
  frameLayout->addLayout(third);
  auto* note =
      new QLabel(QStringLiteral("注）既存ﾀｸﾞにSTYLEを追加する場合は、どのﾀｸﾞが指定されていてもかまいません。"), frame);
  frameLayout->addWidget(note);

  // An exclusive group cannot be cleared by the user, so with one option checked here checkedId()
  // does not return -1 in cmdOk_Click.
  optTag_[kInitialStyleTag]->setChecked(true);
  makeOneTabStop(optTag_);
  return frame;
}

QWidget* frmStl2::createPropertyFrame() {
  auto* frame = new QGroupBox(QStringLiteral("プロパティの指定"), this);
  auto* grid = new QGridLayout(frame);
  for (int i = 0; i < kStylePropertyCount; ++i) {
    const StyleProperty& p = kStyleProperties[static_cast<size_t>(i)];
    const int row = i < kLeftColumnRows ? i : i - kLeftColumnRows;
    // Each half takes three grid columns (check box, field, unit), with column 3 as the gap.
    // Property 8 lands in row 8, column 0; property 9 in row 0, column 4; property 16 in row 7,
    // column 4.
    const int column = i < kLeftColumnRows ? 0 : 4;
    auto* check = new QCheckBox(qs(p.name), frame);
    check->setObjectName(QStringLiteral("chkPrp%1").arg(i));
    auto* box = new QLineEdit(qs(p.initialValue), frame);
    box->setObjectName(QStringLiteral("txtPrp%1").arg(i));
    box->setMinimumWidth(130);
    // At its own width, so that a click anywhere on it toggles it.
    grid->addWidget(check, row, column, Qt::AlignLeft);
    grid->addWidget(box, row, column + 1);
    if (!p.unit.empty()) grid->addWidget(new QLabel(qs(p.unit), frame), row, column + 2);
    chkPrp_[static_cast<size_t>(i)] = check;
    txtPrp_[static_cast<size_t>(i)] = box;
  }
  grid->setColumnMinimumWidth(3, 16);
  return frame;
}

void frmStl2::cmdOk_Click() {
  StyleRows rows;
  for (int i = 0; i < kStylePropertyCount; ++i) {
    // Unchecked properties are passed on too, with their text and a false flag, so the position in
    // rows stays the index of the property.
    rows[static_cast<size_t>(i)] = {chkPrp_[static_cast<size_t>(i)]->isChecked(),
                                    toU16(txtPrp_[static_cast<size_t>(i)]->text())};
  }
  commands_.confirmStyleProperties(styleTag(tags_->checkedId(), toU16(txtTag_->text())), rows);
  close();
}

// The dialog is returned hidden, and the caller has to show it. The parent, if there is one,
// deletes it.
QWidget* createFrmStl2(Commands& commands, QWidget* parent) { return new frmStl2(commands, parent); }
