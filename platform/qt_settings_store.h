#pragma once
#include <filesystem>
#include <optional>

#include "core/settings_store.h"
#include "platform/password_vault.h"

// Settings in a per-user INI file, one group per section, every value a text that reads back exactly as
// written. The protected values are sealed by a PasswordVault whose key lives apart, in the data folder.
// Each call opens the file afresh, because QSettings keeps the first error it met for the life of the object.
class QtSettingsStore : public SettingsStore {
 public:
  // $XDG_CONFIG_HOME/Pelodek/Pelodek.conf and the key in $XDG_DATA_HOME/Pelodek/, as the environment says
  // at construction (falling back to ~/.config and ~/.local/share).
  QtSettingsStore();
  QtSettingsStore(std::filesystem::path settingsFile, std::filesystem::path keyFile);
  ~QtSettingsStore() override;

  static std::filesystem::path defaultSettingsFile();
  static std::filesystem::path defaultKeyFile();

  std::u16string get(const std::u16string& section, const std::u16string& key, const std::u16string& def) override;
  void save(const std::u16string& section, const std::u16string& key, const std::u16string& value) override;
  std::u16string getProtected(const std::u16string& section, const std::u16string& key,
                              const std::u16string& def) override;
  void saveProtected(const std::u16string& section, const std::u16string& key, const std::u16string& value) override;

  const std::filesystem::path& settingsFile() const { return settingsFile_; }
  const std::filesystem::path& keyFile() const { return vault_.keyFile(); }

 private:
  // The stored text of the key, or nothing when it is missing.
  std::optional<std::u16string> find(const std::u16string& section, const std::u16string& key);

  std::filesystem::path settingsFile_;
  PasswordVault vault_;
};
