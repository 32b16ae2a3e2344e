// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

// One value to write; a protected one goes through the protected save.
struct SettingsEntry {
  std::u16string section;
  std::u16string key;
  std::u16string value;
  bool isProtected = false;
};

// The per-user store of the application Pelodek: section, key, text value. Failures throw Failure.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The stored text, or def when the section or key does not exist; an empty value stays empty.
  virtual std::u16string get(const std::u16string& section, const std::u16string& key, const std::u16string& def) = 0;
  virtual void save(const std::u16string& section, const std::u16string& key, const std::u16string& value) = 0;
  // A value written by saveProtected comes back in the clear; a plain stored value is the value itself.
  virtual std::u16string getProtected(const std::u16string& section, const std::u16string& key,
                                      const std::u16string& def) = 0;
  virtual void saveProtected(const std::u16string& section, const std::u16string& key, const std::u16string& value) = 0;
  // Why the store cannot be used in this run, told once at start-up; empty when it can. An unusable store
  // reads nothing (the defaults hold) and overwrites nothing.
  virtual std::u16string unusable() const { return {}; }
  // What the user should hear of the last save though it succeeded (the password went elsewhere than
  // meant, say), once; empty when nothing.
  virtual std::u16string takeNotice() { return {}; }
  // Writes the entries in order. A store that can, writes all of them or, failing, none.
  virtual void saveAll(const std::vector<SettingsEntry>& entries) {
    for (const SettingsEntry& e : entries) {
      if (e.isProtected)
        saveProtected(e.section, e.key, e.value);
      else
        save(e.section, e.key, e.value);
    }
  }
};
