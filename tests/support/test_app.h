// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <memory>

#include "commands/feature_state.h"
#include "core/app.h"
#include "core/utf.h"
#include "support/fake_services.h"
#include "support/fake_ui.h"

// A whole program behind fakes: build one per test.
struct TestApp {
  FakeUi ui;
  FakeSettingsStore store;
  FakeClipboard clipboard;
  FakePrinter printer;
  FakeLauncher launcher;
  FakeFtpClient ftp;
  FakeCommonDialog commonDialog;
  App app{Services{ui, store, clipboard, printer, launcher, ftp}, "/nonexistent-program-folder"};
  FeatureState features;

  TestApp() { ui.commonDialog = &commonDialog; }

  // A document in slot number n with the given text, active and in use, its changes marked as the window does.
  FakePad& openPad(const std::u16string& text = {}, int32_t* number = nullptr);
  // The document of pad has file (absolute) from now on, as open and save as leave it.
  void setFile(PadWindow& pad, const std::u16string& file) {
    app.documents.setFile(*app.documents.recordOf(pad), toUtf8(file));
  }
  // The undo record of the active document.
  UndoRecord& undo() { return app.documents.recordOf(*ui.active)->undo; }
};
