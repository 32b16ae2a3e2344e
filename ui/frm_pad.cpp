// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frm_pad.h"

#include <QCloseEvent>
#include <QEvent>
#include <QMdiArea>
#include <QMenu>

#include "commands/commands.h"
#include "platform/qt_text.h"
#include "ui/editor/pad_editor.h"
#include "ui/fitted_title.h"
#include "ui/program_icon.h"
#include "ui/scratch_box.h"
#include "ui/twips.h"

namespace {
constexpr qsizetype kEditMenu = 1;

// The client area: tells its window when it is resized, so the text box can fill it.
class PadClient : public QWidget {
 public:
  PadClient(std::function<void()> onResize, QWidget* parent) : QWidget(parent), onResize_(std::move(onResize)) {}

 protected:
  void resizeEvent(QResizeEvent*) override { onResize_(); }

 private:
  std::function<void()> onResize_;
};
}  // namespace

frmPad::frmPad(Commands& commands, const EditorFont& editorFont, QWidget* parent)
    : QMdiSubWindow(parent),
      commands_(commands),
      client_(new PadClient([this] { fitTextBox(); }, this)),
      editor_(new PadEditor(client_)),
      buffer_(*editor_),
      chk_(new ScratchBox(client_)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowIcon(programPicture());
  setWidget(client_);
  resize(twipsToPixels(9600), twipsToPixels(4800));
  applyFont(editorFont, false);
  buffer_.Change = [this] { commands_.txtPad_Change(*this); };
  editor_->onKeyDown = [this](int keyCode) { commands_.txtPad_KeyDown(buffer_, keyCode); };
  editor_->onMouseEdit = [this] { commands_.txtPad_MouseEdit(buffer_); };
  // The right mouse button offers the window's own edit menu, so every edit goes through the program.
  editor_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(editor_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (menus.size() > kEditMenu) menus[kEditMenu]->exec(editor_->mapToGlobal(at));
  });
}

frmPad::~frmPad() = default;

std::u16string frmPad::caption() const { return caption_; }

void frmPad::setCaption(const std::u16string& caption) {
  caption_ = caption;
  fitTitle();
}

void frmPad::fitTitle() {
  // Trying titles on renders the window, which first delivers its pending resize.
  if (fittingTitle_) return;
  fittingTitle_ = true;
  const QString title = fittedTitle(*this, caption_);
  fittingTitle_ = false;
  if (title != windowTitle()) setWindowTitle(title);
}

void frmPad::resizeEvent(QResizeEvent* e) {
  QMdiSubWindow::resizeEvent(e);
  fitTitle();
}

void frmPad::changeEvent(QEvent* e) {
  QMdiSubWindow::changeEvent(e);
  if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange || e->type() == QEvent::WindowStateChange)
    fitTitle();
}

EditBuffer& frmPad::txtChk() { return chk_->buffer(); }

void frmPad::show() {
  QMdiSubWindow::show();
  if (QMdiArea* area = mdiArea()) area->setActiveSubWindow(this);
  editor_->setFocus();
}

void frmPad::setChkVisible(bool visible) {
  if (visible) {
    chk_->setGeometry(editor_->geometry());
    chk_->show();
    chk_->raise();
    // Painted at once, before the message it stands behind is built.
    chk_->repaint();
  } else {
    chk_->hide();
  }
}

void frmPad::applyFont(const EditorFont& font, bool wholeFont) {
  if (wholeFont) {
    font_ = font;
  } else {
    font_ = EditorFont{};
    font_.name = font.name;
    font_.size = font.size;
  }
  editor_->applyFont(font, wholeFont);
}

void frmPad::fitTextBox() {
  if (isMinimized()) return;  // a minimised window keeps its box size
  editor_->setGeometry(0, 0, client_->width(), client_->height());
  // The scratch box draws its picture while hidden, so it is kept at the size it will be shown at.
  chk_->setGeometry(editor_->geometry());
}

void frmPad::closeEvent(QCloseEvent* e) {
  if (!closeAccepted && !commands_.frmPad_QueryUnload(*this)) {
    e->ignore();
    return;
  }
  commands_.frmPad_Unload(*this);
  QMdiSubWindow::closeEvent(e);
}
