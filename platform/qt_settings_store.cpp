#include "platform/qt_settings_store.h"

std::u16string QtSettingsStore::get(const std::u16string&, const std::u16string&, const std::u16string& def) {
  return def;
}
void QtSettingsStore::save(const std::u16string&, const std::u16string&, const std::u16string&) {}
std::u16string QtSettingsStore::getProtected(const std::u16string&, const std::u16string&, const std::u16string& def) {
  return def;
}
void QtSettingsStore::saveProtected(const std::u16string&, const std::u16string&, const std::u16string&) {}
