// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>

// What the logic tells the crash journal. This base does nothing: tests and a program whose journal
// folder cannot be used run without one.
class DocumentJournal {
 public:
  virtual ~DocumentJournal() = default;

  // The document's text changed: its journal is due soon.
  virtual void documentChanged(int32_t /*number*/) {}
  // The document was saved or its window went: its journal goes.
  virtual void documentDone(int32_t /*number*/) {}
  // At start-up, before any document opens: offers what programs that did not end normally left behind,
  // their journals and the copies of their unfinished writes in place. False when there is no journal.
  virtual bool offerLeftovers() { return false; }

  static DocumentJournal& none() {
    static DocumentJournal nothing;  // stateless
    return nothing;
  }
};
