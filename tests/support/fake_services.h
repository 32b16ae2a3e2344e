// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <map>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

#include "core/clipboard.h"
#include "core/common_dialog.h"
#include "core/ftp_client.h"
#include "core/launcher.h"
#include "core/printer.h"
#include "core/settings_keys.h"
#include "core/settings_store.h"

// Settings in memory; protected values are kept apart so tests can tell the two writes from each other.
class FakeSettingsStore : public SettingsStore {
 public:
  using Key = std::pair<std::u16string, std::u16string>;
  std::u16string get(const std::u16string& section, const std::u16string& key, const std::u16string& def) override;
  void save(const std::u16string& section, const std::u16string& key, const std::u16string& value) override;
  std::u16string getProtected(const std::u16string& section, const std::u16string& key,
                              const std::u16string& def) override;
  void saveProtected(const std::u16string& section, const std::u16string& key, const std::u16string& value) override;

  std::map<Key, std::u16string> values;
  std::map<Key, std::u16string> protectedValues;
  // Every write in order: section, key.
  std::vector<Key> writes;
  // get of these keys throws Failure.
  std::vector<Key> failingReads;
};

// The store's key of a stored setting.
inline FakeSettingsStore::Key keyOf(const SettingKey& setting) { return {setting.section, setting.key}; }

class FakeClipboard : public Clipboard {
 public:
  std::optional<std::u16string> text() override { return content; }
  void setText(const std::u16string& t) override { content = t; }
  std::optional<std::u16string> content;
};

class FakePrinter : public Printer {
 public:
  struct Job {
    PrintFont font;
    int32_t marginTwips;
    std::u16string text;
  };
  void printText(const PrintFont& font, int32_t marginTwips, const std::u16string& text) override;
  std::vector<Job> jobs;
  bool fail = false;
};

class FakeLauncher : public Launcher {
 public:
  struct Start {
    std::u16string program;
    std::vector<std::u16string> arguments;
  };
  void startDetached(const std::u16string& program, const std::vector<std::u16string>& arguments) override;
  bool isExecutable(const std::u16string& program) override;
  // The program itself when links maps it to nothing else.
  std::u16string resolvedPath(const std::u16string& program) override;
  std::u16string ownProgram() override { return own; }
  std::u16string environment(const std::u16string& name) override;
  std::u16string desktopHandler(const std::u16string& mediaType) override;
  std::vector<Start> starts;
  std::vector<std::u16string> executables;
  std::map<std::u16string, std::u16string> links;
  std::map<std::u16string, std::u16string> variables;
  std::map<std::u16string, std::u16string> handlers;
  std::u16string own = u"/usr/bin/pelodek";
  bool fail = false;
};

// Keeps what it was asked and gives the scripted result.
class FakeFtpClient : public FtpClient {
 public:
  UploadResult upload(const UploadRequest& request, UploadSession& session) override;

  std::vector<UploadRequest> requests;
  UploadSession* session = nullptr;  // the one of the last upload
  UploadResult result;
};

void PrintTo(const UploadRequest& r, std::ostream* out);

// A common dialog that answers from a script: the next file name, or nullopt for Cancel; it keeps what it
// was asked.
class FakeCommonDialog : public CommonDialog {
 public:
  std::optional<std::u16string> ShowOpen(const std::vector<FileFilter>& filters) override {
    return answer("open", filters, u"");
  }
  std::optional<std::u16string> ShowSave(const std::vector<FileFilter>& filters,
                                         const std::u16string& offered) override {
    return answer("save", filters, offered);
  }
  std::optional<EditorFont> ShowFont(const EditorFont& current) override;

  std::vector<std::optional<std::u16string>> fileAnswers;
  std::optional<EditorFont> fontAnswer;  // nullopt: Cancel
  std::vector<std::string> shown;
  std::vector<std::vector<FileFilter>> filtersSeen;
  std::vector<std::u16string> namesOffered;
  std::vector<EditorFont> fontsOffered;

 private:
  std::optional<std::u16string> answer(const char* kind, const std::vector<FileFilter>& filters,
                                       const std::u16string& offered);
};
