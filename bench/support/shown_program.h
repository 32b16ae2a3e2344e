// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program as a user has it: the real main window, shown and exposed, with the real services and a
// settings file of its own, and the companion files of the build tree.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "files/file_commands.h"
#include "platform/freed_memory.h"
#include "platform/module_ftp_client.h"
#include "platform/process_launcher.h"
#include "platform/qt_clipboard.h"
#include "platform/qt_printer.h"
#include "platform/qt_settings_store.h"
#include "ui/editor/pad_editor.h"
#include "ui/frm_mdi.h"
#include "ui/frm_pad.h"
#include "ui/start/program_setup.h"

namespace bench {

struct TempFolder {
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelodek-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::filesystem::path path;
};

struct ShownProgram {
  TempFolder folder;
  frmMDI mainWindow;
  QtSettingsStore store{folder.path / "Pelodek.conf", folder.path / "key"};
  QtClipboard clipboard;
  QtPrinter printer{(folder.path / "out.pdf").string()};
  ProcessLauncher launcher;
  ModuleFtpClient ftp{ModuleFtpClient::defaultModule()};
  App app{Services{mainWindow, store, clipboard, printer, launcher, ftp}, PELODEK_BINARY_DIR};
  LogicCommands commands{app};
  FeatureState& features = commands.features();

  ShownProgram() {
    keepFreedMemoryForReuse();  // as the program's main does first
    mainWindow.attach(app, commands);
    mainWindow.show();
    QApplication::setActiveWindow(&mainWindow);
    if (!QTest::qWaitForWindowExposed(&mainWindow)) std::abort();
  }

  // A new document window holding text, shown and painted, with the caret at its start.
  frmPad& newDocument(const std::u16string& text) {
    prcFil(app, FileCommand::New);
    frmPad& pad = activePad();
    pad.txtPad().setText(text);
    settle();
    return pad;
  }
  frmPad& activePad() { return *static_cast<frmPad*>(mainWindow.activePad()); }

  // Lets the window finish what it has queued: paints, styling, deferred work.
  static void settle() {
    for (int i = 0; i < 3; ++i) {
      QApplication::processEvents();
      QTest::qWait(5);
    }
  }
};

// Answers every message box with OK once it is on screen (its first paint since it was shown is done) and
// once a widget it was told to wait for, if shown, has been painted since it was shown; keeps when each
// box was first painted, when it was answered, when it was hidden, and the last one's text. Each paint of that widget
// is kept too: when it was done, and how many boxes had been shown by then. The first box may be read as a user reads
// it: OK is clicked only after firstBoxRead; every other box is answered the moment it is ready.
class MessageBoxAnswerer : public QObject {
 public:
  MessageBoxAnswerer() { qApp->installEventFilter(this); }
  ~MessageBoxAnswerer() override { qApp->removeEventFilter(this); }

  struct Paint {
    std::chrono::steady_clock::time_point doneAt;
    size_t boxesShown;
  };

  // Forgets what the last run kept.
  void clear() {
    shownAt.clear();
    paintedAt.clear();
    hiddenAt.clear();
    paints.clear();
    boxesShown_ = 0;
  }

  std::vector<std::chrono::steady_clock::time_point> shownAt;  // when each box was answered
  std::vector<std::chrono::steady_clock::time_point> paintedAt;
  std::vector<std::chrono::steady_clock::time_point> hiddenAt;
  std::vector<Paint> paints;
  QString lastText;
  QWidget* waitFor = nullptr;
  std::chrono::milliseconds firstBoxRead{0};

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == waitFor && e->type() == QEvent::Show) waitForPainted_ = false;
    if (o == waitFor && e->type() == QEvent::Paint) {
      // Painted here, where the repaint would deliver it, so the moment the paint is done is known.
      o->event(e);
      paints.push_back({std::chrono::steady_clock::now(), boxesShown_});
      QTimer::singleShot(0, this, [this] { waitForPainted_ = true; });
      return true;
    }
    if (e->type() == QEvent::Hide && qobject_cast<QMessageBox*>(o))
      hiddenAt.push_back(std::chrono::steady_clock::now());
    if (e->type() == QEvent::Paint && qobject_cast<QMessageBox*>(o)) {
      // Marked once the paint is done.
      QTimer::singleShot(0, this, [this] {
        if (!boxPainted_) paintedAt.push_back(std::chrono::steady_clock::now());
        boxPainted_ = true;
      });
    }
    if (e->type() == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(o)) {
        boxPainted_ = false;
        ++boxesShown_;
        lastText = box->text();
        QTimer::singleShot(0, box, [this, box] { answer(box); });
      }
    }
    return false;
  }

 private:
  void answer(QMessageBox* box) {
    if (!boxPainted_ || (waitFor && waitFor->isVisible() && !waitForPainted_)) {
      QTimer::singleShot(0, box, [this, box] { answer(box); });
      return;
    }
    if (boxesShown_ == 1 && firstBoxRead.count() > 0) {
      // The program is left alone with the box on screen until the user presses OK; the button answers
      // when it is let go, as long after as a click lasts.
      QTimer::singleShot(firstBoxRead, box, [this, box] {
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        QTest::mousePress(ok, Qt::LeftButton);
        QTimer::singleShot(kClickLasts, box, [this, ok] {
          shownAt.push_back(std::chrono::steady_clock::now());
          QTest::mouseRelease(ok, Qt::LeftButton);
        });
      });
      return;
    }
    shownAt.push_back(std::chrono::steady_clock::now());
    box->done(QMessageBox::Ok);
  }

  static constexpr std::chrono::milliseconds kClickLasts{30};

  bool waitForPainted_ = false;
  bool boxPainted_ = false;
  size_t boxesShown_ = 0;
};

}  // namespace bench
