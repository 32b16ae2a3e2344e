// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/failure.h"
#include "core/file_format.h"

// The text of an open document as the live preview serves it.
struct PreviewText {
  int32_t document = 0;
  // Callable on any thread: the text as it was when it was asked for.
  std::function<std::u16string()> text;
  Encoding encoding = Encoding::ShiftJis;
  bool byteOrderMark = false;
};

// What the preview server asks the program from its own threads; each answer is made on the window's thread.
class PreviewSource {
 public:
  virtual ~PreviewSource() = default;
  // The document's text, or nullopt when it is gone.
  virtual std::optional<PreviewText> documentText(int32_t document) = 0;
  // The open document whose file is file (a canonical path), or nullopt when none is.
  virtual std::optional<PreviewText> openFileText(const std::filesystem::path& file) = 0;
};

// The live preview's web server as the logic sees it. This base serves nothing: tests and a program that
// cannot load the server run without one.
class PreviewServer {
 public:
  virtual ~PreviewServer() = default;

  // Serves the document from now on, its file's folder beside it when it has a file; returns its page's
  // address. Throws Failure when the server cannot be started.
  virtual std::string serve(int32_t /*document*/, const std::optional<std::filesystem::path>& /*file*/) {
    throw Failure(u"ﾌﾟﾚﾋﾞｭｰのｻｰﾊﾞを開始できません。");
  }
  // The document is no longer served; its address finds nothing.
  virtual void stopServing(int32_t /*document*/) {}
  // The document's text changed: the pages that show it reload after the typing pause.
  virtual void documentChanged(int32_t /*document*/) {}
  // Pages waiting for the typing pause reload now (after a command such as a save or an undo).
  virtual void showChangesNow() {}

  static PreviewServer& none() {
    static PreviewServer nothing;  // stateless
    return nothing;
  }
};
