// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_settings_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <cstdlib>
#include <utility>

#include "core/failure.h"
#include "files/file_failure.h"
#include "files/unique_fd.h"
#include "platform/qt_text.h"

namespace {

const std::u16string kReadFailed = u"設定ファイルを読み込めません。";
const std::u16string kWriteFailed = u"設定ファイルに書き込めません。";
const std::u16string kUnusable =
    u"設定ファイルを読み込めません。今回は既定の設定を使います。設定ファイルはそのまま残し、書き換えません。\r\n";
// Far beyond what the program writes; a larger file is no settings file of ours.
constexpr off_t kMaxSettingsBytes = off_t{1} << 20;
const std::u16string kTooLarge = u"1 MiB を超えています";
const std::u16string kNotOwn = u"他のユーザーのﾌｫﾙﾀﾞです";
const std::u16string kKeyringNoAnswer =
    u"キーリングが30秒たっても応答しなかったため、パスワードはキーリングではなく、暗号化して設定ファイルに保存しました。";
const std::u16string kKeyringUnreadable =
    u"キーリングからパスワードを読めません。キーリングのロックを解除するか、ｲﾝﾀｰﾈｯﾄ設定でパスワードを入れ直してください。";

std::filesystem::path homeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return "/";
}

// An XDG base folder: the variable when it holds an absolute path, else its fallback under the home folder.
std::filesystem::path xdgFolder(const char* variable, const char* fallback) {
  if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') return value;
  return homeFolder() / fallback;
}

QString fileName(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

QString keyPath(const std::u16string& section, const std::u16string& key) {
  return toQString(section) + u'/' + toQString(key);
}

// The keyring entry of a protected value.
std::u16string keyPathText(const std::u16string& section, const std::u16string& key) { return section + u'/' + key; }

// Why the settings file cannot be used, as the line that names it; empty when it can (a file or folder
// not yet made can). The folder must be the user's own and no link; the file a readable regular file of
// a sane size. The file is opened without blocking and only looked at.
std::u16string problemOf(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  struct stat info {};
  // A folder that is not there reads as empty settings; a write says why it cannot make it.
  if (::lstat(folder.c_str(), &info) != 0) {
    return errno == ENOENT || errno == ENOTDIR ? std::u16string() : pathProblem(folder.string(), reasonOfError(errno));
  }
  if (!S_ISDIR(info.st_mode)) return pathProblem(folder.string(), reasonOfKind(info.st_mode));
  if (info.st_uid != ::geteuid()) return pathProblem(folder.string(), kNotOwn);
  if (::stat(file.c_str(), &info) != 0) {
    return errno == ENOENT ? std::u16string() : pathProblem(file.string(), reasonOfError(errno));
  }
  if (!S_ISREG(info.st_mode)) return pathProblem(file.string(), reasonOfKind(info.st_mode));
  if (info.st_size > kMaxSettingsBytes) return pathProblem(file.string(), kTooLarge);
  const UniqueFd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) return pathProblem(file.string(), reasonOfError(errno));
  return {};
}
}  // namespace

std::filesystem::path QtSettingsStore::defaultSettingsFile() {
  return xdgFolder("XDG_CONFIG_HOME", ".config") / "Pelodek" / "Pelodek.conf";
}

std::filesystem::path QtSettingsStore::defaultKeyFile() {
  return xdgFolder("XDG_DATA_HOME", ".local/share") / "Pelodek" / "password.key";
}

QtSettingsStore::QtSettingsStore() : QtSettingsStore(defaultSettingsFile(), defaultKeyFile()) {
  keyring_ = &ownKeyring_;
}

QtSettingsStore::QtSettingsStore(std::filesystem::path settingsFile, std::filesystem::path keyFile,
                                 DesktopKeyring* keyring)
    : settingsFile_(std::move(settingsFile)),
      problem_(problemOf(settingsFile_)),
      vault_(std::move(keyFile)),
      keyring_(keyring) {
  if (!problem_.empty()) problem_ = kUnusable + problem_;
}

void QtSettingsStore::checkUsable(const std::u16string& failure) const {
  if (!problem_.empty()) throw Failure(failure).about(problem_.substr(kUnusable.size()));
}

QtSettingsStore::~QtSettingsStore() = default;

std::optional<std::u16string> QtSettingsStore::find(const std::u16string& section, const std::u16string& key) {
  // Told once at start: every key reads as missing, so the defaults hold.
  if (!problem_.empty()) return std::nullopt;
  const QString path = keyPath(section, key);
  QSettings settings(fileName(settingsFile_), QSettings::IniFormat);
  // A format error only means lines QSettings skipped; what it could read is still good.
  if (settings.status() == QSettings::AccessError) throw Failure(kReadFailed);
  if (!settings.contains(path)) return std::nullopt;
  const QVariant value = settings.value(path);
  // Our own writes quote commas; an unquoted comma in a file edited by hand makes QSettings split the value,
  // and it joins the parts back as it would write them.
  if (value.typeId() == QMetaType::QStringList) return toU16(value.toStringList().join(u", "));
  return toU16(value.toString());
}

std::u16string QtSettingsStore::get(const std::u16string& section, const std::u16string& key,
                                    const std::u16string& def) {
  return find(section, key).value_or(def);
}

void QtSettingsStore::save(const std::u16string& section, const std::u16string& key, const std::u16string& value) {
  checkUsable(kWriteFailed);
  const QString path = keyPath(section, key);
  const QString text = toQString(value);
  {
    QSettings settings(fileName(settingsFile_), QSettings::IniFormat);
    settings.setValue(path, text);
    settings.sync();
    if (settings.status() == QSettings::NoError) return;
    if (settings.status() == QSettings::AccessError) throw Failure(kWriteFailed);
  }
  // A format error met while reading hides whether the write failed. A written file has been rewritten
  // clean, so it now reads without error and holds the value.
  QSettings check(fileName(settingsFile_), QSettings::IniFormat);
  if (check.status() != QSettings::NoError || check.value(path) != QVariant(text)) throw Failure(kWriteFailed);
}

std::u16string QtSettingsStore::getProtected(const std::u16string& section, const std::u16string& key,
                                             const std::u16string& def) {
  const std::optional<std::u16string> stored = find(section, key);
  if (!stored) return def;
  if (*stored == kKeyringMarker) {
    std::optional<std::u16string> value = keyring_ ? keyring_->read(keyPathText(section, key)) : std::nullopt;
    if (!value) throw Failure(kKeyringUnreadable);
    return *value;
  }
  return vault_.open(*stored);
}

std::u16string QtSettingsStore::storedForm(const std::u16string& section, const std::u16string& key,
                                           const std::u16string& value) {
  // An empty password is no secret, and handing it to the keyring may bring up a prompt for nothing.
  if (value.empty()) return {};
  if (keyring_) {
    const KeyringAnswer answer = keyring_->write(keyPathText(section, key), value);
    if (answer == KeyringAnswer::Done) return kKeyringMarker;
    if (answer == KeyringAnswer::NoAnswer) notice_ = kKeyringNoAnswer;
  }
  return vault_.seal(value);
}

std::u16string QtSettingsStore::takeNotice() { return std::exchange(notice_, {}); }

void QtSettingsStore::saveProtected(const std::u16string& section, const std::u16string& key,
                                    const std::u16string& value) {
  checkUsable(kWriteFailed);
  save(section, key, storedForm(section, key, value));
}

void QtSettingsStore::saveAll(const std::vector<SettingsEntry>& entries) {
  checkUsable(kWriteFailed);
  std::vector<std::pair<QString, QString>> values;
  values.reserve(entries.size());
  for (const SettingsEntry& e : entries) {
    values.emplace_back(keyPath(e.section, e.key),
                        toQString(e.isProtected ? storedForm(e.section, e.key, e.value) : e.value));
  }
  {
    // QSettings replaces the file whole, so a failed write leaves the old one.
    QSettings settings(fileName(settingsFile_), QSettings::IniFormat);
    for (const auto& [path, text] : values) settings.setValue(path, text);
    settings.sync();
    if (settings.status() == QSettings::NoError) return;
    if (settings.status() == QSettings::AccessError) throw Failure(kWriteFailed);
  }
  QSettings check(fileName(settingsFile_), QSettings::IniFormat);
  if (check.status() != QSettings::NoError) throw Failure(kWriteFailed);
  for (const auto& [path, text] : values) {
    if (check.value(path) != QVariant(text)) throw Failure(kWriteFailed);
  }
}
