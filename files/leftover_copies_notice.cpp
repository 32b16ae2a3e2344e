// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/leftover_copies_notice.h"

#include "core/messages.h"
#include "core/utf.h"
#include "files/inplace_copy.h"

// Shows one message that pairs each file whose save in place was cut short with the copy of its
// intended content, or nothing when there are none.
void tellOfLeftoverInPlaceCopies(App& app) {
  const std::vector<LeftoverInPlaceCopy> leftovers = findLeftoverInPlaceCopies();
  if (leftovers.empty()) return;
  std::u16string text = u"次のファイルは上書き保存の途中で終わりました。保存しようとした内容の写しがあります。";
  for (const LeftoverInPlaceCopy& leftover : leftovers) {
    text += u"\r\n\r\n" + fromUtf8(leftover.target) + u"\r\n写し：" + fromUtf8(leftover.copy);
  }
  showMessage(app, text);
}
