// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/reported.h"

#include <new>

Failure asFailure(const std::exception& e) {
  // Tested first, so that a Failure keeps its own description, subject and cancel state.
  if (const auto* f = dynamic_cast<const Failure*>(&e)) return *f;
  if (dynamic_cast<const std::bad_alloc*>(&e)) return Failure(7, u"メモリが不足しています。");
  return Failure(u"予期しないエラーが発生しました。");
}
