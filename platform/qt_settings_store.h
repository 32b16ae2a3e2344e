#pragma once
#include "core/settings_store.h"

// Settings in a per-user INI file, one group per section.
class QtSettingsStore : public SettingsStore {
 public:
  std::u16string get(const std::u16string& section, const std::u16string& key, const std::u16string& def) override;
  void save(const std::u16string& section, const std::u16string& key, const std::u16string& value) override;
  std::u16string getProtected(const std::u16string& section, const std::u16string& key,
                              const std::u16string& def) override;
  void saveProtected(const std::u16string& section, const std::u16string& key, const std::u16string& value) override;
};
