#include "ui/scratch_box.h"

#include <QTimer>

#include "platform/qt_text.h"
#include "ui/twips.h"

ScratchBox::ScratchBox(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setStyleSheet(QStringLiteral("QPlainTextEdit { background: #00ff00; color: #0000ff; }"));
  QFont font(QStringLiteral("System"));
  font.setPointSizeF(13.5);
  setFont(font);
  setGeometry(twipsToPixels(7680), twipsToPixels(600), twipsToPixels(1575), twipsToPixels(1095));
  hide();
  // The check changes the copy many times between two messages; the view follows once the event loop
  // runs, which a message box does.
  buffer_.Change = [this] {
    if (refreshPending_) return;
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] { refresh(); });
  };
}

void ScratchBox::refresh() {
  refreshPending_ = false;
  setPlainText(toQString(buffer_.Text()));
}
