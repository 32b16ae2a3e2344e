#pragma once
#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "core/utf.h"
#include "support/fake_services.h"
#include "support/fake_ui.h"
#include "ui/frm_mdi.h"
#include "ui/frm_pad.h"
#include "ui/picture_button.h"

// Commands that only note what the windows asked for, with the border state of the button at that moment.
class RecordingCommands : public Commands {
 public:
  explicit RecordingCommands(frmMDI& mainWindow) : mainWindow_(mainWindow) {}
  void prcFil(int i) override { note("prcFil", i); }
  void prcEdt(int i) override { note("prcEdt", i); }
  void insTag(int i) override { note("insTag", i); }
  void imgTol(int i) override { note("imgTol", i); }
  void prcOpt(PadWindow* form, int i) override {
    note(form ? "prcOpt(pad)" : "prcOpt(main)", i);
    lastForm = form;
  }
  void prcHlp(int i) override { note("prcHlp", i); }
  void encodingCommand(int i) override { note("encodingCommand", i); }
  void padChanged(PadWindow&) override {}
  void padKeyDown(EditBuffer&, int) override {}
  void padMouseEdit(EditBuffer&) override {}
  bool padQueryUnload(PadWindow&) override { return true; }
  void padUnload(PadWindow&) override {}
  bool mainQueryClose() override { return true; }
  void mainUnload() override {}

  std::vector<std::string> calls;
  PadWindow* lastForm = nullptr;
  bool anyBorderWhileRunning = false;

 private:
  void note(const char* what, int index) {
    calls.push_back(std::string(what) + " " + std::to_string(index));
    for (PictureButton* b : mainWindow_.findChildren<PictureButton*>()) anyBorderWhileRunning |= b->hasBorder();
  }
  frmMDI& mainWindow_;
};

// The real main window with a recording program behind it.
struct RecordingProgram {
  frmMDI mainWindow;
  FakeSettingsStore store;
  FakeClipboard clipboard;
  FakePrinter printer;
  FakeLauncher launcher;
  FakeFtpClient ftp;
  App app{Services{mainWindow, store, clipboard, printer, launcher, ftp}, "/nonexistent"};
  RecordingCommands commands{mainWindow};

  RecordingProgram() {
    mainWindow.attach(app, commands);
    mainWindow.show();
    QApplication::setActiveWindow(&mainWindow);
    (void)QTest::qWaitForWindowExposed(&mainWindow);
  }

  frmPad& openPad(const std::u16string& caption) {
    const int32_t n = app.registry.getPadNo();
    auto& pad = static_cast<frmPad&>(mainWindow.loadPad(n));
    app.registry.attach(n, pad);
    pad.setCaption(caption);
    pad.show();
    QApplication::processEvents();
    return pad;
  }
};
