// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/frm_fnd.h"

#include <limits>

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt_text.h"
#include "ui/dialogs/caption_fit.h"
#include "ui/dialogs/option_group.h"
#include "ui/outer_geometry.h"
#include "ui/twips.h"

namespace {

// Builds the find and replace dialog from controls at fixed places given in twips, and turns its
// buttons into calls on Commands. The constructor places the controls, fits them to their
// captions, sizes the window around them, and only then connects the signals. The texts and
// options live in the controls alone: each click reads them afresh, and fill() writes them from
// outside.
template <typename W>
W* place(W* w, int left, int top, int width, int height) {
  w->setGeometry(twipsRect(left, top, width, height));
  return w;
}

// The buttons share one column, with left edge 4920 and size 1215 by 375, so callers give only the
// caption and the top.
QPushButton* button(QWidget* parent, const char16_t* caption, int top) {
  return place(new QPushButton(toQString(caption), parent), 4920, top, 1215, 375);
}

}  // namespace

frmFnd::frmFnd(Commands& commands, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      commands_(commands) {
  setModal(false);
  setWindowTitle(QStringLiteral("文字列の検索・置換"));
  QFont dialogFont(QStringLiteral("ＭＳ ゴシック"));
  dialogFont.setPointSize(9);
  setFont(dialogFont);

  Label1 = place(new QLabel(QStringLiteral("検索文字列"), this), 240, 120, 1095, 255);
  txtStrFnd = place(new QLineEdit(this), 1440, 120, 3255, 270);
  Label2 = place(new QLabel(QStringLiteral("置換後文字列"), this), 240, 480, 1215, 255);
  txtStrCnv = place(new QLineEdit(this), 1440, 480, 3255, 270);
  // A line edit stops at 32,767 characters by default; the boxes hold any text a document can hold.
  for (QLineEdit* box : {txtStrFnd, txtStrCnv}) box->setMaxLength(std::numeric_limits<int>::max());

  Frame1 = place(new QGroupBox(QStringLiteral("検索方向"), this), 600, 960, 1455, 975);
  optFndDir[0] = place(new QRadioButton(QStringLiteral("上方向(&U)"), Frame1), 120, 240, 1215, 255);
  optFndDir[1] = place(new QRadioButton(QStringLiteral("下方向(&D)"), Frame1), 120, 600, 1215, 255);
  // Starts with downward search checked, so that one direction is chosen even if fill() is never
  // called.
  optFndDir[1]->setChecked(true);
  makeOneTabStop(optFndDir);
  chkCase = place(new QCheckBox(QStringLiteral("大文字と小文字を区別"), this), 2280, 1200, 2175, 375);

  cmdFnd = button(this, u"検索(&F)", 120);
  cmdCnv = button(this, u"置換(&C)", 600);
  cmdCnvAll = button(this, u"全て置換(&A)", 1080);
  cmdEnd = button(this, u"終了", 1560);
  // Enter in either box replaces all; Esc closes through reject().
  cmdCnvAll->setDefault(true);

  // Widths are settled before the window is sized, because the client size passed below is worked
  // out from the dialog's children as they stand at that moment.
  fitCaptions(*this);
  setOuterGeometry(*this, twipsRect(2430, 3015, 6330, 2175), WindowSizing::Fixed,
                   clientHoldingChildren(*this, twipsToPixels(120)));

  // Without an explicit chain, Tab would follow the order of construction, which puts the
  // direction options and the check box ahead of the buttons.
  QWidget* const order[] = {txtStrFnd, txtStrCnv, cmdFnd,       cmdCnv,      cmdCnvAll,
                            cmdEnd,    chkCase,   optFndDir[0], optFndDir[1]};
  chainTabOrder(order);
  txtStrFnd->setFocus();

  // textChanged also comes from setText(), so fill() reaches this handler too whenever it changes
  // the search text.
  connect(txtStrFnd, &QLineEdit::textChanged, this, [this] { commands_.txtStrFnd_Change(); });
  connect(cmdFnd, &QPushButton::clicked, this,
          [this] { commands_.cmdFnd_Click(toU16(txtStrFnd->text()), matchCase(), upSelected()); });
  connect(cmdCnv, &QPushButton::clicked, this, [this] {
    commands_.cmdCnv_Click(toU16(txtStrFnd->text()), toU16(txtStrCnv->text()), matchCase(), upSelected());
  });
  // Replacing all takes no direction, unlike the two commands above.
  connect(cmdCnvAll, &QPushButton::clicked, this,
          [this] { commands_.cmdCnvAll_Click(toU16(txtStrFnd->text()), toU16(txtStrCnv->text()), matchCase()); });
  connect(cmdEnd, &QPushButton::clicked, this, &QDialog::close);
}

// The search text is set first, so txtStrFnd_Change() can run while the other controls still hold
// their former values.
void frmFnd::fill(const FindDialogValues& values) {
  txtStrFnd->setText(toQString(values.findText));
  txtStrCnv->setText(toQString(values.replaceText));
  chkCase->setChecked(values.matchCase);
  // Checking one option unchecks the other, as both are radio buttons in the same frame: searchUp
  // picks index 0, otherwise index 1.
  optFndDir[values.searchUp ? 0 : 1]->setChecked(true);
}

bool frmFnd::matchCase() const { return chkCase->isChecked(); }

bool frmFnd::upSelected() const { return optFndDir[0]->isChecked(); }
