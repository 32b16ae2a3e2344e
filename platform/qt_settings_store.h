// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <filesystem>
#include <optional>

#include "core/settings_store.h"
#include "platform/desktop_keyring.h"
#include "platform/password_vault.h"

// Settings in a per-user INI file, one group per section, every value a text that reads back exactly as
// written. A protected value goes into the desktop keyring where one runs, the file holding only a marker;
// where none runs it is sealed by a PasswordVault whose key lives apart, in the data folder. A value stored
// before either is moved by its next save.
// Each call opens the file afresh, because QSettings keeps the first error it met for the life of the object.
class QtSettingsStore : public SettingsStore {
 public:
  // $XDG_CONFIG_HOME/Pelodek/Pelodek.conf and the key in $XDG_DATA_HOME/Pelodek/, as the environment says
  // at construction (falling back to ~/.config and ~/.local/share).
  static constexpr char16_t kKeyringMarker[] = u"{pelodek-keyring}";

  // With the desktop keyring.
  QtSettingsStore();
  // With keyring null, the sealed form alone.
  QtSettingsStore(std::filesystem::path settingsFile, std::filesystem::path keyFile, DesktopKeyring* keyring = nullptr);
  ~QtSettingsStore() override;

  static std::filesystem::path defaultSettingsFile();
  static std::filesystem::path defaultKeyFile();

  std::u16string get(const std::u16string& section, const std::u16string& key, const std::u16string& def) override;
  void save(const std::u16string& section, const std::u16string& key, const std::u16string& value) override;
  std::u16string getProtected(const std::u16string& section, const std::u16string& key,
                              const std::u16string& def) override;
  void saveProtected(const std::u16string& section, const std::u16string& key, const std::u16string& value) override;
  // In one write of the file, after every protected value has its stored form.
  void saveAll(const std::vector<SettingsEntry>& entries) override;
  std::u16string unusable() const override { return problem_; }
  // A keyring that did not answer, so that the password was sealed instead.
  std::u16string takeNotice() override;

  const std::filesystem::path& settingsFile() const { return settingsFile_; }
  const std::filesystem::path& keyFile() const { return vault_.keyFile(); }

 private:
  // The stored text of the key, or nothing when it is missing.
  std::optional<std::u16string> find(const std::u16string& section, const std::u16string& key);

  // What the file holds for a protected value: the keyring's marker, or the sealed value.
  std::u16string storedForm(const std::u16string& section, const std::u16string& key, const std::u16string& value);

  // Throws while the settings file cannot be used.
  void checkUsable(const std::u16string& failure) const;

  std::filesystem::path settingsFile_;
  // Found once, before QSettings ever opens the file (it would block on a named pipe for good).
  std::u16string problem_;
  PasswordVault vault_;
  DesktopKeyring ownKeyring_;
  DesktopKeyring* keyring_;
  std::u16string notice_;
};
