#pragma once
#include <string>

// The find and replace values of the whole program; they outlast the dialog.
struct FindState {
  std::u16string strFnd;
  std::u16string strCnv;
  int intCase = 0;         // 1: letters must match exactly
  int intFndDir = 1;       // 1: down, 0: up
  bool blnFndNew = false;  // the find text changed since the last search
};
