// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/frm_net.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>

#include "platform/qt_text.h"
#include "ui/dialogs/caption_fit.h"
#include "ui/dialogs/dialog_factories.h"
#include "ui/outer_geometry.h"
#include "ui/twips.h"

namespace {

// Masks the password box with "*" whatever the desktop style would draw.
class AsteriskStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    // The result is a character code, 42 for "*". All other hints go on to the base style, so the
    // box otherwise looks like the rest of the desktop.
    if (hint == SH_LineEdit_PasswordCharacter) return u'*';
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

void place(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(twipsRect(left, top, width, height));
}

QLabel* label(QWidget* parent, const char16_t* caption, int left, int top, int width) {
  auto* l = new QLabel(toQString(caption), parent);
  place(l, left, top, width, 255);
  return l;
}

// The place counts from the parent's corner, so boxes made in Frame1 take coordinates inside the
// frame, not inside the dialog. The parent also owns the box.
QLineEdit* textBox(QWidget* parent, const QFont& font, const std::u16string& value, int left, int top, int width) {
  auto* t = new QLineEdit(parent);
  t->setFont(font);
  t->setText(toQString(value));
  place(t, left, top, width, 285);
  return t;
}

// Both buttons stand in one row at top 3600, so only the left edge differs.
QPushButton* button(QWidget* parent, const QFont& font, const char16_t* caption, int left) {
  auto* b = new QPushButton(toQString(caption), parent);
  b->setFont(font);
  b->setAutoDefault(false);
  b->setDefault(false);
  place(b, left, 3600, 855, 375);
  return b;
}

}  // namespace

// A dialog, so the window manager keeps it above the main window; sizable, with the buttons of an ordinary window.
frmNet::frmNet(Commands& commands, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint), commands_(commands) {
  setWindowTitle(QStringLiteral("インターネット設定"));

  QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
  font.setPointSizeF(9.75);
  // Read before the controls are built, since each text box below gets its starting text from v.
  const InternetSettingsValues v = commands_.frmNet_Load();

  label(this, u"ﾌﾞﾗｳｻﾞ：", 480, 360, 735);
  txtBrowser = textBox(this, font, v.browser, 1200, 240, 5415);
  label(this, u"E-mail：", 480, 720, 615);
  txtMail = textBox(this, font, v.mail, 1200, 600, 5415);
  label(this, u"ﾎｰﾑﾍﾟｰｼﾞ：", 240, 1080, 975);
  txtUrl = textBox(this, font, v.url, 1200, 960, 5415);

  Frame1 = new QGroupBox(QStringLiteral("FTP"), this);
  place(Frame1, 240, 1440, 6375, 1935);
  label(Frame1, u"FTPｻｰﾊﾞ：", 600, 480, 855);
  txtServer = textBox(Frame1, font, v.server, 1440, 360, 4695);
  label(Frame1, u"ﾕｰｻﾞID：", 720, 840, 735);
  txtUser = textBox(Frame1, font, v.user, 1440, 720, 4695);
  label(Frame1, u"ﾊﾟｽﾜｰﾄﾞ：", 600, 1200, 735);
  txtPasWd = textBox(Frame1, font, v.password, 1440, 1080, 4695);
  // QWidget::setStyle() does not take ownership, so the dialog becomes the style's parent and
  // deletes it when it goes itself.
  auto* asterisks = new AsteriskStyle;
  asterisks->setParent(this);
  txtPasWd->setStyle(asterisks);
  // The style only picks the mask character; this mode does the masking. text() still returns what
  // was typed, which cmdOk_Click() relies on.
  txtPasWd->setEchoMode(QLineEdit::Password);
  label(Frame1, u"転送先ﾃﾞｨﾚｸﾄﾘ：", 120, 1560, 1335);
  txtRDir = textBox(Frame1, font, v.remoteDir, 1440, 1440, 4695);

  cmdOk = button(this, font, u"OK", 3120);
  cmdCancel = button(this, font, u"ｷｬﾝｾﾙ", 4440);

  // This may move the controls in Frame1 down and lengthen the frame. The frame is placed to end
  // at 1440 + 1935 = 3375 and the buttons start at 3600, so it has 225 twips to grow into. The
  // window is sized afterwards, from the fitted children.
  fitCaptions(*this);
  setOuterGeometry(*this, twipsRect(420, 1650, 6885, 4185), WindowSizing::Sizable,
                   clientHoldingChildren(*this, twipsToPixels(120)));

  QWidget* order[] = {txtBrowser, txtMail, txtUrl, txtServer, txtUser, txtPasWd, txtRDir, cmdOk, cmdCancel};
  // Links each control to the one before it, hence the start at 1: nine controls take eight links.
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  txtBrowser->setFocus();

  connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
  // Cancel closes without calling Commands, so edits in the boxes are dropped.
  connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });
}

// The values are matched to the fields by position: browser, mail, url, server, user, password,
// remoteDir. All of them are text, so the compiler would not notice two that were swapped.
void frmNet::cmdOk_Click() {
  const InternetSettingsValues v{toU16(txtBrowser->text()), toU16(txtMail->text()), toU16(txtUrl->text()),
                                 toU16(txtServer->text()),  toU16(txtUser->text()), toU16(txtPasWd->text()),
                                 toU16(txtRDir->text())};
  // On a failure the dialog stays open with what was typed, so nothing is lost.
  if (commands_.saveInternetSettings(v)) close();
}

// The constructor loads the settings, so each new dialog starts from what frmNet_Load() returns at
// that time.
QWidget* createFrmNet(Commands& commands, QWidget* parent) { return new frmNet(commands, parent); }
