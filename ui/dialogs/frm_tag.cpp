// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/frm_tag.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt_text.h"
#include "ui/dialogs/dialog_factories.h"
#include "ui/dialogs/ok_cancel_row.h"

namespace {
// Builds a dialog that edits two pairs of tag texts. The constructor asks Commands for the stored
// texts and fills the four fields; OK sends all four back, changed or not, and closes, while
// Cancel closes without sending anything.
QLineEdit* makeBox(const char* name, const std::u16string& text, QWidget* parent) {
  auto* box = new QLineEdit(toQString(text), parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}
}  // namespace

frmTag::frmTag(Commands& commands, QWidget* parent) : QWidget(parent, Qt::Dialog), commands_(commands) {
  setWindowTitle(QStringLiteral("可変タグの登録"));

  // Read only here, so an instance that is closed and shown again keeps the texts its fields had.
  const VariableTags tags = commands_.frmTag_Load();
  txtTagX1_ = makeBox("txtTagX1", tags.x1, this);
  txtTagX2_ = makeBox("txtTagX2", tags.x2, this);
  txtTagY1_ = makeBox("txtTagY1", tags.y1, this);
  txtTagY2_ = makeBox("txtTagY2", tags.y2, this);
  // No tab order is set, so it follows creation: X1, X2, Y1, Y2, then these buttons.
  const OkCancelRow buttons = makeOkCancelRow(this, QStringLiteral("OK"));
  cmdOk_ = buttons.cmdOk;
  cmdCancel_ = buttons.cmdCancel;

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("前タグ"), this), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("後タグ"), this), 0, 2);
  grid->addWidget(new QLabel(QStringLiteral("＜X＞："), this), 1, 0);
  grid->addWidget(txtTagX1_, 1, 1);
  grid->addWidget(txtTagX2_, 1, 2);
  grid->addWidget(new QLabel(QStringLiteral("＜Y＞："), this), 2, 0);
  grid->addWidget(txtTagY1_, 2, 1);
  grid->addWidget(txtTagY2_, 2, 2);
  // The front parts usually carry attributes, so their column is the wider one.
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(2, 2);
  // Widths of 240 and 160 repeat the 3 to 2 stretch. Setting them on the X fields is enough, since
  // the Y fields share the columns.
  txtTagX1_->setMinimumWidth(240);
  txtTagX2_->setMinimumWidth(160);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons.layout);

  connect(cmdOk_, &QPushButton::clicked, this, &frmTag::cmdOk_Click);
}

void frmTag::cmdOk_Click() {
  // The order is all that tells the texts apart: two swapped ones would still compile.
  commands_.confirmVariableTags(
      {toU16(txtTagX1_->text()), toU16(txtTagX2_->text()), toU16(txtTagY1_->text()), toU16(txtTagY2_->text())});
  close();
}

QWidget* createFrmTag(Commands& commands, QWidget* parent) { return new frmTag(commands, parent); }
