// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target over the tag pair file reader, the tag check and the stripping. The input is a pair file
// and a document, split at the first zero byte (without one, the input serves as both), in code page 932.
// The check must agree with its steps done literally, and nothing may crash or trip a sanitizer.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "check/tag_check.h"
#include "check/tag_pair_file.h"
#include "core/code_page.h"
#include "support/reference_tag_check.h"
#include "support/test_app.h"

namespace {

// Aborting is what makes libFuzzer report a mismatch as a crash and keep the input that caused it.
[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "mismatch: %s\n", what);
  std::abort();
}

// Created at the first call and shared by all later inputs of the process. mkdtemp replaces the X
// letters inside the string itself, so the path is built in a writable string and returned from
// there.
const std::filesystem::path& folder() {
  static const std::filesystem::path f = [] {
    std::string name = (std::filesystem::temp_directory_path() / "pelodek-fuzz-XXXXXX").string();
    if (!mkdtemp(name.data())) std::abort();
    return std::filesystem::path(name);
  }();
  return f;
}

// The plain model that delPair is compared with. The position stays put after an erase, because
// the following text has moved there: a<b>c<d loses three characters at 1 and becomes ac<d, then
// the bracket at 2 has no partner, so the message is set and the rest stays.
std::u16string literalStrip(std::u16string t, std::u16string* message) {
  size_t a = 0;
  while ((a = t.find(u'<', a)) != std::u16string::npos) {
    const size_t c = t.find(u'>', a + 1);
    if (c == std::u16string::npos) {
      *message = u"> がありません";
      break;
    }
    t.erase(a, c + 1 - a);
  }
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t zero = input.find('\0');
  const std::string iniBytes = zero == std::string::npos ? input : input.substr(0, zero);
  const std::u16string document = decodeCp932(zero == std::string::npos ? input : input.substr(zero + 1));

  const TagPairs pairs = readTagPairs(decodeCp932(iniBytes));
  if (pairs.opening.size() != pairs.closing.size()) fail("pair lists differ in length");
  for (size_t i = 0; i < pairs.opening.size(); ++i) {
    if (pairs.opening[i].empty() || pairs.closing[i].empty()) fail("empty pair text");
  }

  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before prcChk runs. Truncating drops the pairs of the previous input.
  std::ofstream(folder() / kTagPairFileName, std::ios::binary | std::ios::trunc) << iniBytes;
  {
    TestApp p;
    p.app.programFolder = folder();
    FakePad& pad = p.openPad(document);
    std::u16string copyAtLast;
    // Each message overwrites the copy, so what remains is the text of chk at the last message,
    // the state the reference run reports.
    p.ui.onMessage = [&](const FakeUi::Message&) { copyAtLast = pad.chk.Text(); };
    prcChk(p.app);
    auto messages = p.ui.messageTexts();
    if (messages.empty()) fail("no start message");
    // The start message is not part of the reference result, so it is dropped before the lists are
    // compared.
    messages.erase(messages.begin());
    const auto expected = ReferenceTagCheck::run(document, pairs);
    if (messages != expected.messages) fail("check messages");
    if (copyAtLast != expected.copy) fail("check copy");
    if (pad.pad.Text() != document) fail("check changed the document");
    // The check must end with its copy hidden and with exactly two busy changes, the second one
    // switching busy off.
    if (pad.chkVisible || p.ui.busyChanges.size() != 2 || p.ui.busyChanges[1].busy) fail("check state");
  }
  {
    // A fresh app, so that no messages or text from the check reach the strip comparison.
    TestApp p;
    FakePad& pad = p.openPad(document);
    std::u16string message;
    const std::u16string stripped = literalStrip(document, &message);
    delPair(p.app, u"<", u">");
    if (pad.pad.Text() != stripped) fail("strip text");
    const auto messages = p.ui.messageTexts();
    if (messages.size() != (message.empty() ? 0u : 1u) || (!message.empty() && messages[0] != message)) {
      fail("strip message");
    }
  }
  return 0;
}
