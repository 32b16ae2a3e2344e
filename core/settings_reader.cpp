#include "core/settings_reader.h"

void readSettings(App&) {}
