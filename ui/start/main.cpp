// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "commands/commands.h"
#include "platform/freed_memory.h"
#include "platform/module_ftp_client.h"
#include "platform/module_html_checker.h"
#include "platform/module_preview_server.h"
#include "platform/process_launcher.h"
#include "platform/qt_clipboard.h"
#include "platform/qt_printer.h"
#include "platform/qt_settings_store.h"
#include "platform/warm_up.h"
#include "ui/frm_mdi.h"
#include "ui/start/command_line.h"
#include "ui/start/crash_journal.h"
#include "ui/start/program_setup.h"
#include "ui/upload_progress_part.h"

// Builds the program's objects as locals of main, ties them together through App, then runs the
// event loop until the program quits. Declaration order sets the lifetimes: the window and
// services come before App, which is built from them, while the preview, commands and journal come
// after it and are destroyed before it. The files named on the command line are opened from inside
// the event loop.
int main(int argc, char* argv[]) {
  keepFreedMemoryForReuse();
  std::jthread fontConfig = loadFontConfigAhead();
  // QApplication keeps using the argc reference and argv array it is given, so commandLine has to
  // outlive it.
  CommandLine commandLine(argc, argv);
  QApplication application(commandLine.qtArgc(), commandLine.qtArgv());
  fontConfig.join();
  const std::jthread imageFormats = loadImageFormatsAhead();
  setUpJapaneseEnvironment(application);

  frmMDI mainWindow;
  QtSettingsStore store;
  QtClipboard clipboard;
  QtPrinter printer;
  ProcessLauncher launcher;
  ModuleFtpClient ftp(ModuleFtpClient::defaultModule());
  ModuleHtmlChecker htmlChecker(ModuleHtmlChecker::defaultModule());
  App app({mainWindow, store, clipboard, printer, launcher, ftp}, companionFolder());
  app.htmlChecker = &htmlChecker;
  ModulePreviewServer preview(app, ModulePreviewServer::defaultModule());
  app.preview = &preview;
  LogicCommands commands(app);
  mainWindow.attach(app, commands);
  // Null when the recovery folder cannot be used.
  const std::unique_ptr<CrashJournal> journal = CrashJournal::start(app);

  // The window is mapped while the command line's page opens; it is painted once, with the page.
  mainWindow.show();
  // Queued, so the load runs once exec turns the event loop; the captured locals outlive that
  // loop.
  QMetaObject::invokeMethod(
      &application, [&commands, &commandLine] { commands.frmMDI_Load(commandLine.fileArguments()); },
      Qt::QueuedConnection);
  const int status = QApplication::exec();
  // A quit that came another way than the window's close: the upload's worker uses the program.
  mainWindow.uploadProgress()->cancelAndWait();
  // preview is destroyed before app, so app must stop pointing at it first.
  app.preview = &PreviewServer::none();
  return status;
}
