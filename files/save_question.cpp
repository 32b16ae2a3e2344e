#include "files/save_question.h"

bool frmPad_QueryUnload(App&, PadWindow&) { return true; }
