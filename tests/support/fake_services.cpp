// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/fake_services.h"

#include <algorithm>

#include "core/failure.h"

// Stands in for settings, printing, program launching, uploads and the common dialogs, working on
// public members that a test fills beforehand and reads afterwards. Settings live in two maps: a
// protected read tries its own map and then the plain one, and a protected write removes the plain
// value. The printer and the launcher throw before recording when told to fail, so their lists
// hold successes only. Uploads and dialogs record the request first and then give the scripted
// answer.
std::u16string FakeSettingsStore::get(const std::u16string& section, const std::u16string& key,
                                      const std::u16string& def) {
  // Checked before the lookup, so a listed key throws even when it has a value.
  if (std::find(failingReads.begin(), failingReads.end(), Key{section, key}) != failingReads.end()) {
    throw Failure(u"読み込みに失敗しました。");
  }
  const auto it = values.find({section, key});
  // A stored empty string is returned as it is; def is only for a missing key.
  return it == values.end() ? def : it->second;
}

void FakeSettingsStore::save(const std::u16string& section, const std::u16string& key, const std::u16string& value) {
  values[{section, key}] = value;
  writes.push_back({section, key});
}

std::u16string FakeSettingsStore::getProtected(const std::u16string& section, const std::u16string& key,
                                               const std::u16string& def) {
  const auto it = protectedValues.find({section, key});
  if (it != protectedValues.end()) return it->second;
  // Reached only without a protected value, so failingReads affects a protected read only in that
  // case.
  return get(section, key, def);
}

void FakeSettingsStore::saveProtected(const std::u16string& section, const std::u16string& key,
                                      const std::u16string& value) {
  protectedValues[{section, key}] = value;
  // A later plain get of this key gives its default, which lets a test see that no readable copy
  // stayed behind.
  values.erase({section, key});
  writes.push_back({section, key});
}

void FakePrinter::printText(const PrintFont& font, int32_t marginTwips, const std::u16string& text) {
  if (fail) throw Failure(u"プリンタがありません。");
  jobs.push_back({font, marginTwips, text});
}

void FakeLauncher::startDetached(const std::u16string& program, const std::vector<std::u16string>& arguments) {
  if (fail) throw Failure(u"プログラムを起動できません。");
  starts.push_back({program, arguments});
}

bool FakeLauncher::isExecutable(const std::u16string& program) {
  return std::find(executables.begin(), executables.end(), program) != executables.end();
}

namespace {
std::u16string valueOr(const std::map<std::u16string, std::u16string>& values, const std::u16string& key,
                       const std::u16string& fallback) {
  const auto found = values.find(key);
  return found == values.end() ? fallback : found->second;
}
}  // namespace

std::u16string FakeLauncher::resolvedPath(const std::u16string& program) {
  // Being listed in executables comes first: a program found only in links gives an empty path.
  // Links are followed one step, not through a chain.
  return isExecutable(program) ? valueOr(links, program, program) : u"";
}

std::u16string FakeLauncher::environment(const std::u16string& name) { return valueOr(variables, name, u""); }

std::u16string FakeLauncher::desktopHandler(const std::u16string& mediaType) {
  return valueOr(handlers, mediaType, u"");
}

UploadResult FakeFtpClient::upload(const UploadRequest& request, UploadSession& s) {
  requests.push_back(request);
  // Points at the caller's session without owning it, so it may be used only while that object
  // lives.
  session = &s;
  return result;
}

// GoogleTest finds this overload by the argument's type and uses it to print a request when a
// comparison fails.
void PrintTo(const UploadRequest& r, std::ostream* out) {
  *out << "{" << r.server << ", " << r.user << ", " << r.password << ", " << r.localFile << ", " << r.remoteFolder
       << ", " << r.remoteName << "}";
}

std::optional<EditorFont> FakeCommonDialog::ShowFont(const EditorFont& current) {
  shown.push_back("font");
  fontsOffered.push_back(current);
  // The font answer is not used up; every call gives the same one, unlike the file names.
  return fontAnswer;
}

// Open and save dialogs share one script, used in the order they are shown. Entry i of filtersSeen
// and namesOffered belongs to the same call, while shown also counts font dialogs.
std::optional<std::u16string> FakeCommonDialog::answer(const char* kind, const std::vector<FileFilter>& filters,
                                                       const std::u16string& offered) {
  shown.push_back(kind);
  filtersSeen.push_back(filters);
  namesOffered.push_back(offered);
  // A script that has run out means Cancel, just like a nullopt entry.
  if (fileAnswers.empty()) return std::nullopt;
  std::optional<std::u16string> next = fileAnswers.front();
  fileAnswers.erase(fileAnswers.begin());
  return next;
}
