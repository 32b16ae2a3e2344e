// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <functional>

class QMdiArea;
class frmPad;

// The next document window, built while the program has nothing to do: building one takes longer than
// filling and showing it. It is no document until taken; the main window leaves it out of its windows.
class SparePad {
 public:
  SparePad(QMdiArea& area, std::function<frmPad*()> build);
  ~SparePad();
  SparePad(const SparePad&) = delete;
  SparePad& operator=(const SparePad&) = delete;

  bool is(const frmPad* pad) const { return pad && pad == pad_; }
  // Builds the spare if there is none. With no document open it joins the area at once, hidden.
  void prepare(bool noDocumentOpen);
  // The spare for a document, out of the area if it was placed there for another size; nullptr when none
  // is ready.
  frmPad* take();
  void discard();

 private:
  QMdiArea& area_;
  std::function<frmPad*()> build_;
  frmPad* pad_ = nullptr;
  QSize areaSize_;  // the area's size when the spare was placed in it
};
