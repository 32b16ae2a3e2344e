// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/frm_stl1.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <vector>

#include "platform/qt_text.h"
#include "ui/dialogs/dialog_factories.h"
#include "ui/dialogs/ok_cancel_row.h"
#include "ui/dialogs/option_group.h"

// Offers the kinds of style sheet as radio buttons and passes the chosen one to Commands. One
// index ties the parts together: it selects the caption in kStyleKinds, the slot in optTyp_ and
// the id in the button group, and cmdOk_Click() reads that id back from the group. The constructor
// makes all the options first and lays them out afterwards, since they do not simply stand one
// below another.
frmStl1::frmStl1(Commands& commands, QWidget* parent) : QWidget(parent, Qt::Dialog), commands_(commands) {
  setWindowTitle(QStringLiteral("スタイルシートの挿入"));

  auto* frame = new QGroupBox(QStringLiteral("スタイルシートの種類"), this);
  auto* frameLayout = new QVBoxLayout(frame);
  kinds_ = new QButtonGroup(this);
  QFont optionFont(QStringLiteral("ＭＳ ゴシック"));
  optionFont.setPointSizeF(9.75);
  // The options are made from the table, but the layout below names indices 0 to 4 one by one, so
  // a further kind would need its own line there.
  for (int i = 0; i < kStyleKindCount; ++i) {
    auto* option = new QRadioButton(toQString(std::u16string(kStyleKinds[static_cast<size_t>(i)].caption)), frame);
    option->setObjectName(QStringLiteral("optTyp%1").arg(i));
    option->setFont(optionFont);
    kinds_->addButton(option, i);
    optTyp_[static_cast<size_t>(i)] = option;
  }
  // Each option at its own width, so that a click anywhere on it selects it.
  frameLayout->addWidget(optTyp_[0], 0, Qt::AlignLeft);
  frameLayout->addWidget(optTyp_[1], 0, Qt::AlignLeft);
  // A rule of kind 2 belongs inside the block of kind 1.
  auto* indented = new QHBoxLayout;
  indented->addSpacing(24);
  indented->addWidget(optTyp_[2]);
  // The stretch takes the spare width, so this option also stays as wide as its caption needs.
  indented->addStretch();
  frameLayout->addLayout(indented);
  frameLayout->addWidget(optTyp_[3], 0, Qt::AlignLeft);
  frameLayout->addWidget(
      new QLabel(QStringLiteral("注） CSSﾌｧｲﾙの例mystyle.cssは、本ソフトに同封しています。"), frame));
  frameLayout->addWidget(optTyp_[4], 0, Qt::AlignLeft);
  // An exclusive group cannot be emptied by a click, so with one option checked here checkedId()
  // later gives a kind and not -1.
  optTyp_[kInitialStyleKind]->setChecked(true);
  makeOneTabStop(optTyp_);

  const OkCancelRow buttons = makeOkCancelRow(this, QStringLiteral("ＯＫ"));
  cmdOk_ = buttons.cmdOk;
  cmdCancel_ = buttons.cmdCancel;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("挿入するスタイルシートの種類を指定してください。"), this));
  layout->addWidget(frame);
  layout->addLayout(buttons.layout);

  // The kinds in reading order, then OK and Cancel; the dialog opens on the selected kind.
  std::vector<QWidget*> order(optTyp_.begin(), optTyp_.end());
  // The tab chain needs one list, so the two buttons are appended to a copy and optTyp_ itself
  // keeps only the options.
  order.insert(order.end(), {cmdOk_, cmdCancel_});
  chainTabOrder(order);
  optTyp_[kInitialStyleKind]->setFocus();

  connect(cmdOk_, &QPushButton::clicked, this, &frmStl1::cmdOk_Click);
}

void frmStl1::cmdOk_Click() {
  // The kind is handed over before closing, and the dialog closes whatever comes of it.
  commands_.confirmStyleKind(kinds_->checkedId());
  close();
}

QWidget* createFrmStl1(Commands& commands, QWidget* parent) { return new frmStl1(commands, parent); }
