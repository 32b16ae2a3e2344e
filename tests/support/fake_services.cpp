#include "support/fake_services.h"

#include <algorithm>

#include "core/failure.h"

std::u16string FakeSettingsStore::get(const std::u16string& section, const std::u16string& key,
                                      const std::u16string& def) {
  if (std::find(failingReads.begin(), failingReads.end(), Key{section, key}) != failingReads.end()) {
    throw Failure(u"読み込みに失敗しました。");
  }
  const auto it = values.find({section, key});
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
  return get(section, key, def);
}

void FakeSettingsStore::saveProtected(const std::u16string& section, const std::u16string& key,
                                      const std::u16string& value) {
  protectedValues[{section, key}] = value;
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
  return isExecutable(program) ? valueOr(links, program, program) : u"";
}

std::u16string FakeLauncher::environment(const std::u16string& name) { return valueOr(variables, name, u""); }

std::u16string FakeLauncher::desktopHandler(const std::u16string& mediaType) {
  return valueOr(handlers, mediaType, u"");
}

FtpClient::Handle FakeFtpClient::InternetOpen(const std::string&, int, const std::string&, const std::string&, int) {
  calls.push_back("open");
  return internetHandle;
}

FtpClient::Handle FakeFtpClient::InternetConnect(Handle, const std::string& server, int port, const std::string& user,
                                                 const std::string& password, int, int, UploadSession& s) {
  session = &s;
  calls.push_back("connect " + server + ":" + std::to_string(port) + " " + user + " " + password);
  return connectionHandle;
}

bool FakeFtpClient::FtpSetCurrentDirectory(Handle, const std::string& directory) {
  calls.push_back("cd " + directory);
  return directoryOk;
}

bool FakeFtpClient::FtpPutFile(Handle, const std::string& localFile, const std::string& remoteFile, int flags) {
  calls.push_back("put " + localFile + " " + remoteFile + " " + std::to_string(flags));
  return putOk;
}

bool FakeFtpClient::InternetCloseHandle(Handle handle) {
  calls.push_back("close " + std::to_string(handle));
  return handle == connectionHandle ? closeConnectionOk : closeInternetOk;
}

void FakeCommonDialog::ShowFont(EditorFont& font) {
  shown.push_back("font");
  flagsSeen.push_back(Flags);
  if (!fontAnswer) {
    if (CancelError) throw Failure(Failure::kCancelError, u"キャンセルが選択されました。");
    return;
  }
  font.name = fontAnswer->name;
  font.size = fontAnswer->size;
  font.bold = fontAnswer->bold;
  font.italic = fontAnswer->italic;
}

void FakeCommonDialog::answer(const char* kind) {
  shown.push_back(kind);
  filtersSeen.push_back(Filter);
  namesOffered.push_back(FileName);
  std::optional<std::u16string> next;
  if (!fileAnswers.empty()) {
    next = fileAnswers.front();
    fileAnswers.erase(fileAnswers.begin());
  }
  if (!next) {
    if (CancelError) throw Failure(Failure::kCancelError, u"キャンセルが選択されました。");
    return;
  }
  FileName = *next;
}
