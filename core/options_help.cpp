/*
 * Both menu handlers return at once, whatever index they are given.
 */
#include "core/options_help.h"

void prcOpt(App&, PadWindow*, int) {}
void prcHlp(App&, int) {}
