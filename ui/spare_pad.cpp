// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/spare_pad.h"

#include <QMdiArea>
#include <utility>

#include "ui/editor/pad_editor.h"
#include "ui/frm_pad.h"

SparePad::SparePad(QMdiArea& area, std::function<frmPad*()> build) : area_(area), build_(std::move(build)) {}

SparePad::~SparePad() { discard(); }

void SparePad::prepare(bool noDocumentOpen) {
  if (!pad_) {
    pad_ = build_();
    // A quarter of a millisecond the open would spend when the window is first shown and laid out.
    pad_->editor().measureStyles();
  }
  // Joining the area costs a tenth of an open. With no document open the spare joins at once, hidden
  // and disabled so that nothing activates it; beside other windows it would be placed against windows
  // that may have moved by the time it is shown. Only the window itself is marked disabled, after the
  // join that would clear the mark: that is all the area asks, and telling every widget inside costs
  // 0.4 ms when it is undone.
  if (pad_->mdiArea() != &area_ && noDocumentOpen) {
    area_.addSubWindow(pad_);
    pad_->setAttribute(Qt::WA_Disabled, true);
    areaSize_ = area_.size();
  }
}

frmPad* SparePad::take() {
  frmPad* pad = std::exchange(pad_, nullptr);
  if (pad && pad->mdiArea() == &area_ && areaSize_ != area_.size()) area_.removeSubWindow(pad);
  return pad;
}

void SparePad::discard() { delete std::exchange(pad_, nullptr); }
