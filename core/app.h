// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/clipboard.h"
#include "core/document_journal.h"
#include "core/documents.h"
#include "core/editor_font.h"
#include "core/ftp_client.h"
#include "core/html_checker.h"
#include "core/launcher.h"
#include "core/preview_server.h"
#include "core/printer.h"
#include "core/settings.h"
#include "core/settings_store.h"
#include "core/ui.h"

// The services the logic reaches the outside through; owned by whoever builds the program.
struct Services {
  Ui& ui;
  SettingsStore& store;
  Clipboard& clipboard;
  Printer& printer;
  Launcher& launcher;
  FtpClient& ftp;
};

// The program-wide values, alive from start-up to exit, with the services as its base, so a routine reaches
// them as app.ui, app.store, ... Every command routine takes it explicitly.
struct App : Services {
  explicit App(Services s, std::filesystem::path folder = {}) : Services(s), programFolder(std::move(folder)) {}

  // Where the companion files PelodekC.ini, PelodekCl.html and PelodekEx.html lie.
  std::filesystem::path programFolder;

  // The crash journal of the changed documents; set up by the program once its folder is usable.
  DocumentJournal* journal = &DocumentJournal::none();
  // The HTML check's library; none until the program sets one up.
  HtmlChecker* htmlChecker = nullptr;
  // The live preview's server; set up by the program, which loads it when the first preview starts.
  PreviewServer* preview = &PreviewServer::none();
  Documents documents;
  Settings settings;
  EditorFont editorFont;
  // An upload is on its way (they run in the background, one at a time).
  bool uploadRunning = false;
};
