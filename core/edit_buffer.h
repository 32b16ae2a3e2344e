// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/utf.h"

struct UndoRecord;

// The text of a text box with its selection, in UTF-16 code units. Every command edits a document
// through these members only, so one set of rules holds for the in-memory buffer and the editor widget.
class EditBuffer {
 public:
  virtual ~EditBuffer() = default;

  virtual std::u16string Text() const = 0;
  // The text as it is now, to be read later on any thread: the widget hands over its own bytes at once
  // and leaves their conversion to whoever calls the result.
  virtual std::function<std::u16string()> textSnapshot() const {
    return [text = Text()] { return text; };
  }
  // The text becomes t (see holdsAsGiven), the caret 0, nothing selected; Change is raised.
  virtual void setText(const std::u16string& t) = 0;
  virtual int32_t SelStart() const = 0;
  // Clamped to the text's length; collapses the selection; no Change.
  virtual void setSelStart(int32_t n) = 0;
  virtual int32_t SelLength() const = 0;
  // Clamped to what lies behind SelStart; no Change.
  virtual void setSelLength(int32_t n) = 0;
  virtual std::u16string SelText() const = 0;
  // Replaces the selection; the caret ends right behind s with nothing selected; Change is raised.
  virtual void setSelText(const std::u16string& s) = 0;
  virtual int32_t length() const = 0;
  // Replaces the units from start to end with s as selecting them and setting SelText would (the caret
  // ends behind s, Change is raised), in one step.
  virtual void replaceRange(int32_t start, int32_t end, const std::u16string& s) {
    setSelStart(start);
    setSelLength(end - start);
    setSelText(s);
  }

  // Replace all done by the buffer on its own text, where that is faster than a loop over Text(): every
  // non-overlapping match of find (text and find upper-cased when foldCase) from left to right replaced by
  // by in one step, as replaceRange would, and undo given the text before and the caret behind the last
  // replacement; where nothing matches, undo gets the text and the caret and nothing changes. False, with
  // nothing done, where the buffer leaves the work to the loop.
  virtual bool replaceEveryMatch(const std::u16string& /*find*/, const std::u16string& /*by*/, bool /*foldCase*/,
                                 UndoRecord& /*undo*/) {
    return false;
  }

  // Raised synchronously after every change of the text, by commands and by the user's typing.
  std::function<void()> Change;

 protected:
  void raiseChange() {
    if (Change) Change();
  }
};

// Whether a text box gives t back unchanged: every surrogate is half of a pair or a raw byte. A box may
// turn any other unpaired surrogate into U+FFFD.
inline bool holdsAsGiven(std::u16string_view t) { return surrogatesPaired(t, true); }
