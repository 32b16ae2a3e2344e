// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QApplication>
#include <QTest>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "core/utf.h"
#include "support/fake_services.h"
#include "support/fake_ui.h"
#include "ui/frm_mdi.h"
#include "ui/frm_pad.h"
#include "ui/picture_button.h"

// How RecordingCommands notes a call: the routine and the command's value.
inline std::string call(const char* routine, int value) { return std::string(routine) + " " + std::to_string(value); }
// The overloads turn a command into the routine that handles it and the number of its enum value.
// Tests build their expectations with the same functions, so renumbering an enum changes both
// sides together and goes unnoticed here.
inline std::string call(FileCommand c) { return call("prcFil", static_cast<int>(c)); }
inline std::string call(EditCommand c) { return call("prcEdt", static_cast<int>(c)); }
inline std::string call(ToolCommand c) { return call("imgTol_Click", static_cast<int>(c)); }
inline std::string call(TagButton t) { return call("insTag", t.index); }
inline std::string call(HelpCommand c) { return call("prcHlp", static_cast<int>(c)); }
// The origin is part of the text, so the same option asked for by a document and by the main
// window gives two different notes.
inline std::string call(OptionCommand c, bool fromPad) {
  return call(fromPad ? "prcOpt(pad)" : "prcOpt(main)", static_cast<int>(c));
}

// Commands that only note what the windows asked for, with the border state of the button at that moment.
class RecordingCommands : public Commands {
 public:
  // Keeps only a reference, so the main window must outlive this object.
  explicit RecordingCommands(frmMDI& mainWindow) : mainWindow_(mainWindow) {}
  void prcFil(FileCommand c) override { note(call(c)); }
  void prcEdt(EditCommand c) override { note(call(c)); }
  void insTag(int i) override { note(call(TagButton{i})); }
  void imgTol_Click(ToolCommand c) override { note(call(c)); }
  // A null form means that the main window asked. The pointer is kept as well, because the note
  // tells only that a document asked, not which one.
  void prcOpt(PadWindow* form, OptionCommand c) override {
    note(call(c, form != nullptr));
    lastForm = form;
  }
  void prcHlp(HelpCommand c) override { note(call(c)); }
  void runToolsMenu(ToolsMenuCommand c) override { note(call("runToolsMenu", static_cast<int>(c))); }
  void encodingCommand(int i) override { note(call("encodingCommand", i)); }
  // The hooks from here on note nothing and give fixed answers, so that calls holds only commands
  // and typing or closing a window leaves no trace in it.
  void txtPad_Change(PadWindow&) override {}
  void txtPad_KeyDown(EditBuffer&, int) override {}
  void txtPad_MouseEdit(EditBuffer&) override {}
  bool frmPad_QueryUnload(PadWindow&) override { return true; }
  void frmPad_Unload(PadWindow&) override {}
  bool frmMDI_QueryUnload() override { return true; }
  void frmMDI_Unload() override {}
  void frmMDI_Load(const std::vector<std::u16string>&) override {}
  void cmdFnd_Click(const std::u16string&, bool, bool) override {}
  void cmdCnv_Click(const std::u16string&, const std::u16string&, bool, bool) override {}
  void cmdCnvAll_Click(const std::u16string&, const std::u16string&, bool) override {}
  void txtStrFnd_Change() override {}
  void confirmStyleKind(int) override {}
  void confirmStyleProperties(const std::u16string&, const StyleRows&) override {}
  VariableTags frmTag_Load() override { return {}; }
  void confirmVariableTags(const VariableTags&) override {}
  InternetSettingsValues frmNet_Load() override { return {}; }
  bool saveInternetSettings(const InternetSettingsValues&) override { return true; }

  std::vector<std::string> calls;
  PadWindow* lastForm = nullptr;
  // Stays true once set: a later call without a border does not reset it, so one check at the end
  // of a test covers all the clicks before it.
  bool anyBorderWhileRunning = false;

 private:
  // Runs inside the command, while the window is still waiting for it to return, and looks at
  // every picture button of the window, not just the one clicked. That is how a test learns
  // whether a border was still drawn when the command began.
  void note(const std::string& what) {
    calls.push_back(what);
    for (PictureButton* b : mainWindow_.findChildren<PictureButton*>()) anyBorderWhileRunning |= b->hasBorder();
  }
  frmMDI& mainWindow_;
};

// The real main window with a recording program behind it.
struct RecordingProgram {
  // The order of the members matters: app is built from the window and the services above it, and
  // commands from the window. Destruction runs the other way round, so the window goes last, after
  // app and commands.
  frmMDI mainWindow;
  FakeSettingsStore store;
  FakeClipboard clipboard;
  FakePrinter printer;
  FakeLauncher launcher;
  FakeFtpClient ftp;
  App app{Services{mainWindow, store, clipboard, printer, launcher, ftp}, "/nonexistent"};
  RecordingCommands commands{mainWindow};

  RecordingProgram() {
    // Attached before it is shown, so that the window already has its program when the first
    // events arrive.
    mainWindow.attach(app, commands);
    mainWindow.show();
    QApplication::setActiveWindow(&mainWindow);
    (void)QTest::qWaitForWindowExposed(&mainWindow);
  }

  // A document window, untitled or for file, titled as open and new title it.
  frmPad& openPad(std::optional<std::filesystem::path> file = std::nullopt) {
    // The cast is unchecked and rests on documents opened in a frmMDI having a frmPad as their
    // window. The events are then processed, so that callers get a window whose pending events
    // have been handled.
    auto& pad = static_cast<frmPad&>(*app.documents.open(mainWindow, std::move(file), FileFormat{}).window);
    QApplication::processEvents();
    return pad;
  }
};
