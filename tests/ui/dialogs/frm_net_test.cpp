// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "core/settings_keys.h"
#include "core/utf.h"
#include "platform/qt_settings_store.h"
#include "platform/qt_text.h"
#include "support/fake_services.h"
#include "support/fake_ui.h"
#include "ui/dialogs/frm_net.h"
#include "ui/twips.h"

using namespace settings_keys;

namespace {

// Typed key by key, Japanese included (QTest::keyClicks knows only ASCII).
void type(QWidget* w, const QString& text) {
  // Each UTF-16 unit travels as its own press and release with Key_unknown, so the box can take
  // the character only from the event's text. A character outside the basic plane would arrive as
  // two halves.
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    // sendEvent delivers at once and leaves the event with the caller, so events on the stack will
    // do and the text is complete when the loop ends.
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
  }
}

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

// The program with a real settings file and key in fresh XDG folders, and the dialog over it.
struct InternetDialog : ::testing::Test {
  // Members are destroyed in reverse order, so the dialog goes before its commands, the commands
  // before the app, and the app before the store and this folder. Keep that order when adding
  // members.
  QTemporaryDir home;
  // Read while the fixture is constructed, before SetUp replaces both variables.
  QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  QByteArray oldData = qgetenv("XDG_DATA_HOME");
  std::unique_ptr<QtSettingsStore> store;
  FakeUi ui;
  FakeClipboard clipboard;
  FakePrinter printer;
  FakeLauncher launcher;
  FakeFtpClient ftp;
  std::unique_ptr<App> app;
  std::unique_ptr<LogicCommands> commands;
  std::unique_ptr<frmNet> dialog;

  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test goes on without a folder
    // of its own.
    ASSERT_TRUE(home.isValid());
    // Both variables are set before the store is built, so that it finds the temporary folders and
    // not the user's own.
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    store = std::make_unique<QtSettingsStore>();
    app = std::make_unique<App>(Services{ui, *store, clipboard, printer, launcher, ftp});
    // Filled by position, so the order must follow the members of Settings. The first seven values
    // are the ones the boxes show, in the order of boxes(). They are put in memory only: no
    // settings file exists until something saves.
    app->settings = {u"xdg-open",
                     u"me@example.com",
                     u"http://example.com/",
                     u"ftp.example.com",
                     u"hanako",
                     u"old pass",
                     u"/www",
                     u"x1",
                     u"x2",
                     u"y1",
                     u"y2",
                     true};
  }
  void TearDown() override {
    // The dialog goes while the variables still point into the temporary folder.
    dialog.reset();
    qputenv("XDG_CONFIG_HOME", oldConfig);
    qputenv("XDG_DATA_HOME", oldData);
  }
  // The fixture keeps ownership. The pointer returned is good only until the next open() or
  // TearDown.
  frmNet* open() {
    // The commands of the program as it is now: a test may build another.
    commands = std::make_unique<LogicCommands>(*app);
    dialog = std::make_unique<frmNet>(*commands);
    dialog->show();
    // Keyboard focus needs an active window, and the Tab test reads the focus as soon as the
    // dialog is open.
    QApplication::setActiveWindow(dialog.get());
    (void)QTest::qWaitForWindowActive(dialog.get());
    return dialog.get();
  }
  // Asks the store in use now, so the path changes when a test builds another store.
  QString settingsFile() const { return toQString(store->settingsFile().u16string()); }
  // The order is relied on: the tests match it against the values from SetUp, the typed values and
  // the Tab order. Call it only after open(), as it reads the dialog's members.
  std::vector<QLineEdit*> boxes() const {
    return {dialog->txtBrowser, dialog->txtMail,  dialog->txtUrl, dialog->txtServer,
            dialog->txtUser,    dialog->txtPasWd, dialog->txtRDir};
  }
};

}  // namespace

TEST_F(InternetDialog, LayoutCaptionsAndFonts) {
  frmNet* d = open();
  EXPECT_EQ(d->windowTitle(), QStringLiteral("インターネット設定"));
  // Only the corner is compared, so the size given is zero.
  EXPECT_EQ(d->pos(), twipsRect(420, 1650, 0, 0).topLeft());
  // The outer size, frame included, as far as it holds the controls whole.
  EXPECT_EQ(d->frameGeometry().width(), twipsToPixels(6885));
  // The OK button ends at 3600 + 375 = 3975 twips, which leaves 210 of the 4185 for the frame.
  // Where the title bar needs more, the window has to be taller, hence a lower bound here and the
  // check against the button below.
  EXPECT_GE(d->frameGeometry().height(), twipsToPixels(4185));
  EXPECT_GT(d->height(), d->cmdOk->geometry().bottom());
  EXPECT_FALSE(d->windowFlags() & Qt::MSWindowsFixedSizeDialogHint);

  // Each place is relative to its container. txtServer at 360 inside Frame1, itself at 1440, lies
  // 1800 twips below the top of the dialog.
  const struct {
    QWidget* widget;
    QWidget* container;
    QRect place;
  } places[] = {
      {d->txtBrowser, d, twipsRect(1200, 240, 5415, 285)},
      {d->txtMail, d, twipsRect(1200, 600, 5415, 285)},
      {d->txtUrl, d, twipsRect(1200, 960, 5415, 285)},
      {d->Frame1, d, twipsRect(240, 1440, 6375, 1935)},
      {d->txtServer, d->Frame1, twipsRect(1440, 360, 4695, 285)},
      {d->txtUser, d->Frame1, twipsRect(1440, 720, 4695, 285)},
      {d->txtPasWd, d->Frame1, twipsRect(1440, 1080, 4695, 285)},
      {d->txtRDir, d->Frame1, twipsRect(1440, 1440, 4695, 285)},
      {d->cmdOk, d, twipsRect(3120, 3600, 855, 375)},
      {d->cmdCancel, d, twipsRect(4440, 3600, 855, 375)},
  };
  for (const auto& p : places) {
    EXPECT_EQ(p.widget->parentWidget(), p.container) << p.widget->metaObject()->className();
    EXPECT_EQ(p.widget->geometry(), p.place) << p.widget->metaObject()->className();
  }
  EXPECT_EQ(d->Frame1->title(), QStringLiteral("FTP"));
  EXPECT_EQ(d->cmdOk->text(), QStringLiteral("OK"));
  EXPECT_EQ(d->cmdCancel->text(), QStringLiteral("ｷｬﾝｾﾙ"));

  const struct {
    QString text;
    QWidget* container;
    QRect place;
  } labels[] = {
      {QStringLiteral("ﾌﾞﾗｳｻﾞ："), d, twipsRect(480, 360, 735, 255)},
      {QStringLiteral("E-mail："), d, twipsRect(480, 720, 615, 255)},
      {QStringLiteral("ﾎｰﾑﾍﾟｰｼﾞ："), d, twipsRect(240, 1080, 975, 255)},
      {QStringLiteral("FTPｻｰﾊﾞ："), d->Frame1, twipsRect(600, 480, 855, 255)},
      {QStringLiteral("ﾕｰｻﾞID："), d->Frame1, twipsRect(720, 840, 735, 255)},
      {QStringLiteral("ﾊﾟｽﾜｰﾄﾞ："), d->Frame1, twipsRect(600, 1200, 735, 255)},
      {QStringLiteral("転送先ﾃﾞｨﾚｸﾄﾘ："), d->Frame1, twipsRect(120, 1560, 1335, 255)},
  };
  // The search goes down into Frame1 too, so the count also catches a label too many in either
  // container.
  const QList<QLabel*> all = d->findChildren<QLabel*>();
  EXPECT_EQ(all.size(), static_cast<qsizetype>(std::size(labels)));
  for (const auto& l : labels) {
    const auto it = std::find_if(all.begin(), all.end(), [&](QLabel* x) { return x->text() == l.text; });
    // Fatal, because the iterator is dereferenced next.
    ASSERT_NE(it, all.end()) << l.text.toStdString();
    EXPECT_EQ((*it)->parentWidget(), l.container) << l.text.toStdString();
    // At its place; a caption that the font draws wider widens the label to the right.
    EXPECT_EQ((*it)->pos(), l.place.topLeft()) << l.text.toStdString();
    EXPECT_EQ((*it)->height(), l.place.height()) << l.text.toStdString();
    EXPECT_GE((*it)->width(), l.place.width()) << l.text.toStdString();
  }

  const auto texts = boxes();
  std::vector<QWidget*> fonted(texts.begin(), texts.end());
  fonted.push_back(d->cmdOk);
  fonted.push_back(d->cmdCancel);
  for (QWidget* w : fonted) {
    // family() gives the family asked for, not the one the system found, so this holds on a
    // machine without the font.
    EXPECT_EQ(w->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_DOUBLE_EQ(w->font().pointSizeF(), 9.75);
  }
}

TEST_F(InternetDialog, OpensWithTheValuesInMemoryAndMasksThePassword) {
  frmNet* d = open();
  std::vector<std::u16string> shown;
  for (QLineEdit* b : boxes()) shown.push_back(toU16(b->text()));
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"xdg-open", u"me@example.com", u"http://example.com/",
                                                u"ftp.example.com", u"hanako", u"old pass", u"/www"}));
  // text() holds the real password and displayText() what is painted. The eight characters from
  // SetUp give eight asterisks.
  EXPECT_EQ(d->txtPasWd->displayText(), QStringLiteral("********"));
  d->txtPasWd->clear();
  // Typing afresh shows that new letters are masked at once, even while the box is being edited.
  QTest::keyClicks(d->txtPasWd, QStringLiteral("abc"));
  EXPECT_EQ(d->txtPasWd->displayText(), QStringLiteral("***"));
  EXPECT_EQ(d->txtPasWd->text(), QStringLiteral("abc"));
}

TEST_F(InternetDialog, TabRunsThroughTheBoxesThenOkThenCancel) {
  frmNet* d = open();
  EXPECT_EQ(QApplication::focusWidget(), d->txtBrowser);
  const auto texts = boxes();
  std::vector<QWidget*> expected(texts.begin(), texts.end());
  expected.push_back(d->cmdOk);
  expected.push_back(d->cmdCancel);
  // The first box again at the end checks that the focus comes round: ten entries, nine presses of
  // Tab.
  expected.push_back(d->txtBrowser);
  for (std::size_t i = 1; i < expected.size(); ++i) {
    // The key goes to whatever has the focus now, so after one wrong step the later ones are
    // likely to fail as well.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), expected[i]) << i;
  }
}

TEST_F(InternetDialog, EnterAndEscPressNoButton) {
  frmNet* d = open();
  for (QWidget* w : std::initializer_list<QWidget*>{d->txtBrowser, d->txtPasWd, d->cmdOk, d->cmdCancel}) {
    w->setFocus();
    QTest::keyClick(w, Qt::Key_Escape);
    if (w != d->cmdOk && w != d->cmdCancel) QTest::keyClick(w, Qt::Key_Return);
    EXPECT_TRUE(d->isVisible());
  }
  // A button with either flag could be pressed by Enter from another widget of a dialog, so both
  // must be off.
  EXPECT_FALSE(d->cmdOk->isDefault());
  EXPECT_FALSE(d->cmdCancel->isDefault());
  EXPECT_FALSE(d->cmdOk->autoDefault());
  EXPECT_FALSE(d->cmdCancel->autoDefault());
  // OK would have created the file, so its absence shows that no save ran.
  EXPECT_FALSE(QFile::exists(settingsFile()));
}

TEST_F(InternetDialog, CancelAndTheCloseBoxSaveNothing) {
  // A copy, so the comparison after both rounds is against the values from before any typing.
  const Settings before = app->settings;
  for (bool closeBox : {false, true}) {
    frmNet* d = open();
    for (QLineEdit* b : boxes()) {
      b->clear();
      QTest::keyClicks(b, QStringLiteral("typed"));
    }
    if (closeBox)
      d->close();
    else
      click(d->cmdCancel);
    EXPECT_FALSE(d->isVisible());
  }
  EXPECT_EQ(app->settings.browser, before.browser);
  EXPECT_EQ(app->settings.ftpPassword, before.ftpPassword);
  EXPECT_EQ(app->settings.ftpRemoteDir, before.ftpRemoteDir);
  EXPECT_FALSE(QFile::exists(settingsFile()));
}

TEST_F(InternetDialog, OkWritesTheSevenValuesThePasswordOnlyProtected) {
  frmNet* d = open();
  // Chosen to be hard on a settings file: inner and outer spaces, Japanese, and the signs ; # =
  // and %, which can mean something in INI text. Each must come back unchanged, the spaces around
  // the server name included.
  const std::vector<QString> typed = {QStringLiteral("/opt/My Browser/browser --new"),
                                      QStringLiteral("hanako@example.com"),
                                      QStringLiteral("http://example.com/~花子/"),
                                      QStringLiteral(" ftp.example.com "),
                                      QStringLiteral("花子"),
                                      QStringLiteral("s3cret; #pass=%"),
                                      QStringLiteral("/www/日本")};
  const auto b = boxes();
  for (std::size_t i = 0; i < b.size(); ++i) {
    b[i]->clear();
    b[i]->setFocus();
    type(b[i], typed[i]);
    // Fatal, so a later mismatch can only come from saving, not from typing.
    ASSERT_EQ(b[i]->text(), typed[i]);
  }
  click(d->cmdOk);
  EXPECT_FALSE(d->isVisible());

  const Settings& s = app->settings;
  EXPECT_EQ((std::vector<std::u16string>{s.browser, s.mailAddress, s.siteUrl, s.ftpServer, s.ftpUser, s.ftpPassword,
                                         s.ftpRemoteDir}),
            (std::vector<std::u16string>{toU16(typed[0]), toU16(typed[1]), toU16(typed[2]), toU16(typed[3]),
                                         toU16(typed[4]), toU16(typed[5]), toU16(typed[6])}));

  // What the next start of the program reads.
  QtSettingsStore next;
  // The password is left out here because it is stored protected and needs getProtected.
  const struct {
    SettingKey setting;
    QString value;
  } stored[] = {{kBrowser, typed[0]},   {kMail, typed[1]},    {kUrl, typed[2]},
                {kFtpServer, typed[3]}, {kFtpUser, typed[4]}, {kFtpRemoteDir, typed[6]}};
  for (const auto& e : stored) EXPECT_EQ(toQString(next.get(e.setting.section, e.setting.key, u"<none>")), e.value);
  EXPECT_EQ(toQString(next.getProtected(kFtpPassword.section, kFtpPassword.key, u"<none>")), typed[5]);
  const std::u16string raw = next.get(kFtpPassword.section, kFtpPassword.key, u"<none>");
  // Without this check a missing key would pass the next one, since the fallback differs from the
  // password too.
  EXPECT_NE(raw, u"<none>");
  EXPECT_NE(toQString(raw), typed[5]);
  QFile file(settingsFile());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Looks for the part made of letters and digits only. The signs in the full password might be
  // written escaped, and a search for all of it could then miss it.
  EXPECT_FALSE(file.readAll().contains("s3cret"));
}

TEST_F(InternetDialog, OkWithEveryBoxEmptiedSavesSevenEmptyTexts) {
  frmNet* d = open();
  for (QLineEdit* b : boxes()) b->clear();
  click(d->cmdOk);
  QtSettingsStore next;
  for (const SettingKey& k : {kBrowser, kMail, kUrl, kFtpServer, kFtpUser, kFtpRemoteDir}) {
    // The fallback tells an empty text that was saved from a key that was never written.
    EXPECT_EQ(next.get(k.section, k.key, u"<none>"), u"") << toUtf8(k.section) << "/" << toUtf8(k.key);
  }
  EXPECT_EQ(next.getProtected(kFtpPassword.section, kFtpPassword.key, u"<none>"), u"");
  EXPECT_EQ(app->settings.browser, u"");
}

TEST_F(InternetDialog, AFailedSaveIsShownAndTheDialogKeepsWhatWasTyped) {
  // A plain file stands where a folder would be needed, so the settings folder below it cannot be
  // created, whatever rights the user running the test has.
  QFile blocker(home.filePath(QStringLiteral("blocker")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  qputenv("XDG_CONFIG_HOME", (blocker.fileName() + QStringLiteral("/config")).toLocal8Bit());
  store = std::make_unique<QtSettingsStore>();
  // The new App does not get the values from SetUp, so only the box filled below is checked.
  app = std::make_unique<App>(Services{ui, *store, clipboard, printer, launcher, ftp});
  frmNet* d = open();
  d->txtUrl->setText(QStringLiteral("http://example.org/"));
  click(d->cmdOk);
  ASSERT_EQ(ui.messages.size(), 1u);
  // Only the ending, which names the handler, is compared; the rest of the message is left open.
  EXPECT_TRUE(ui.messages[0].text.ends_with(u"(in cmdOk_Click)")) << toUtf8(ui.messages[0].text);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->txtUrl->text(), QStringLiteral("http://example.org/"));
}
