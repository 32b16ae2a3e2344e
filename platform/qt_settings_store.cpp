#include "platform/qt_settings_store.h"

#include <pwd.h>
#include <unistd.h>

#include <QSettings>
#include <QStringList>
#include <QVariant>
#include <cstdlib>
#include <utility>

#include "core/failure.h"
#include "platform/qt_text.h"

namespace {

const std::u16string kReadFailed = u"設定ファイルを読み込めません。";
const std::u16string kWriteFailed = u"設定ファイルに書き込めません。";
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
    : settingsFile_(std::move(settingsFile)), vault_(std::move(keyFile)), keyring_(keyring) {}

QtSettingsStore::~QtSettingsStore() = default;

std::optional<std::u16string> QtSettingsStore::find(const std::u16string& section, const std::u16string& key) {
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
  save(section, key, storedForm(section, key, value));
}

void QtSettingsStore::saveAll(const std::vector<SettingsEntry>& entries) {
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
