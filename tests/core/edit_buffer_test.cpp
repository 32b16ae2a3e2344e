// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/memory_edit_buffer.h"
#include "core/undo_record.h"
#include "support/edit_buffer_conformance.h"

TEST(MemoryEditBuffer, KeepsTheEditBufferRules) {
  // The shared checks get a factory rather than one buffer, and each call makes a new one.
  runEditBufferConformance([] { return std::make_unique<MemoryEditBuffer>(); });
}

TEST(UndoRecord, SnapshotAndRestore) {
  MemoryEditBuffer a(u"hello");
  a.setSelStart(5);
  UndoRecord undo;
  undo.snapshot(a);

  // Restored into another document, whose text it replaces and marks changed.
  MemoryEditBuffer other(u"x");
  int changes = 0;
  other.Change = [&changes] { ++changes; };
  // Restoring twice shows that the snapshot is not used up and that each restore raises Change
  // once, even when the text is already the same.
  for (int round = 0; round < 2; ++round) {
    undo.restore(other);
    EXPECT_EQ(other.Text(), u"hello");
    EXPECT_EQ(other.SelStart(), 5);
    EXPECT_EQ(other.SelLength(), 0);
  }
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(undo.text, u"hello");
}

// The stored caret 8 is cut to 3, the length of "abc".
TEST(UndoRecord, CaretBeyondTheTextLandsAtItsEnd) {
  UndoRecord undo{u"abc", 8};
  MemoryEditBuffer b(u"longer text");
  undo.restore(b);
  EXPECT_EQ(b.Text(), u"abc");
  EXPECT_EQ(b.SelStart(), 3);
}
