// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QApplication>
#include <QTest>

#include "commands/commands.h"
#include "core/utf.h"
#include "support/fake_services.h"
#include "ui/editor/pad_editor.h"
#include "ui/frm_mdi.h"
#include "ui/frm_pad.h"

// The real main window with the program's logic behind it and fakes for the outside services; a test
// may put the real settings store or clipboard in.
template <typename Store = FakeSettingsStore, typename ClipboardService = FakeClipboard>
struct BasicWindowedProgram {
  frmMDI mainWindow;
  Store store;
  ClipboardService clipboard;
  FakePrinter printer;
  FakeLauncher launcher;
  FakeFtpClient ftp;
  App app{Services{mainWindow, store, clipboard, printer, launcher, ftp}, PELODEK_BINARY_DIR};
  LogicCommands commands{app};
  FeatureState& features = commands.features();

  BasicWindowedProgram() {
    mainWindow.attach(app, commands);
    mainWindow.show();
    QApplication::setActiveWindow(&mainWindow);
    (void)QTest::qWaitForWindowExposed(&mainWindow);
  }

  // A document window filled with text, as the new command makes one.
  frmPad& openPad(const std::u16string& text = {}) {
    const int32_t n = app.documents.reserveNumber();
    auto& pad = static_cast<frmPad&>(mainWindow.loadPad(n));
    app.documents.attach(n, pad);
    pad.setCaption(app.documents.record(n)->title());
    pad.show();
    pad.txtPad().setText(text);
    app.documents.clearChanged(pad);
    mainWindow.setDocumentButtonsVisible(true);
    QApplication::processEvents();
    return pad;
  }

  // The undo record of the active document.
  UndoRecord& undo() { return app.documents.recordOf(*mainWindow.activePad())->undo; }
};

using WindowedProgram = BasicWindowedProgram<>;
