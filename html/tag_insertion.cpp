// SPDX-License-Identifier: GPL-3.0-or-later
#include "html/tag_insertion.h"

#include "html/tag_table.h"

// Turns a row of the tag table into an edit of the active document: an index outside the table
// does nothing, any other gets its two texts, which wrapSelection puts around the selection.
void insTag(App& app, int index) {
  if (index < 0 || index >= kTagCount) return;
  const TagPair pair = tagPair(app.settings, index);
  wrapSelection(app, pair.prefix, pair.suffix);
}

void wrapSelection(App& app, const std::u16string& prefix, const std::u16string& suffix) {
  // A modeless dialog can outlive the last document.
  PadWindow* pad = app.ui.activePad();
  if (!pad) return;
  EditBuffer& b = pad->txtPad();
  // Taken before setSelText, so the snapshot holds the text without the new tags.
  if (Document* record = app.documents.recordOf(*pad)) record->undo.snapshot(b);
  b.setSelText(prefix + b.SelText() + suffix);
}
