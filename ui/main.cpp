/*
 * Builds the window, the platform services and the logic as locals of main, ties them together and
 * runs the event loop. The order matters: App is given the services made before it, the commands
 * are made from App, and attach comes before the start-up call. Destruction runs in reverse, so
 * the journal goes first and the window outlives App and the commands.
 */
#include <QApplication>

#include "commands/commands.h"
#include "commands/startup.h"
#include "platform/freed_memory.h"
#include "platform/module_ftp_client.h"
#include "platform/module_html_checker.h"
#include "platform/process_launcher.h"
#include "platform/qt_clipboard.h"
#include "platform/qt_printer.h"
#include "platform/qt_settings_store.h"
#include "platform/warm_up.h"
#include "ui/crash_journal.h"
#include "ui/frm_mdi.h"
#include "ui/program_setup.h"

int main(int argc, char* argv[]) {
  keepFreedMemoryForReuse();
  std::jthread fontConfig = loadFontConfigAhead();
  QApplication application(argc, argv);
  // The font thread must be finished before any widget is made.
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
  LogicCommands commands(app);
  mainWindow.attach(app, commands);
  const std::unique_ptr<CrashJournal> journal = CrashJournal::start(app);

  // The window is mapped while the command line's page opens; it is painted once, with the page.
  mainWindow.show();
  // Queued, so it runs once exec handles events.
  QMetaObject::invokeMethod(
      &application, [&app] { frmMDI_Load(app, commandLineText(QCoreApplication::arguments())); }, Qt::QueuedConnection);
  return QApplication::exec();
}
