/*
 * Runs FcInit in a thread started by the constructor; the joinable check lets the destructor call
 * wait again after an explicit wait.
 */
#include "platform/font_config_warm_up.h"

#include <fontconfig/fontconfig.h>

FontConfigWarmUp::FontConfigWarmUp() : thread_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() { wait(); }

void FontConfigWarmUp::wait() {
  if (thread_.joinable()) thread_.join();
}
