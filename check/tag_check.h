#pragma once
#include <string>

#include "check/cut_text.h"
#include "core/app.h"
#include "core/edit_buffer.h"

// The simple tag check of the active document, on an upper-cased copy.
void prcChk(App& app);
// Removes every span from open to the next close from the active document itself.
void delPair(App& app, const std::u16string& open, const std::u16string& close);

// The check copy: the scratch box's buffer, reduced stage by stage. The stages cut a CutText; show() writes
// it into the box, which the check does before each message and at the end, so a long text is not copied
// into the box at every cut.
class CheckCopy {
 public:
  explicit CheckCopy(EditBuffer& box) : box_(box), text_(box.Text()) {}
  CutText& text() { return text_; }
  void show() { box_.setText(text_.text()); }

 private:
  EditBuffer& box_;
  CutText text_;
};

// The stages of the check. Those returning bool give true when they passed and false when they found a
// problem and have shown its message.
void delTag(CheckCopy& copy, const std::u16string& tag);
bool chkPair1(App& app, CheckCopy& copy, const std::u16string& open, const std::u16string& close);
bool chkPair2(App& app, CheckCopy& copy, const std::u16string& open, const std::u16string& close);
bool chkPair3(App& app, CheckCopy& copy, const std::u16string& open, const std::u16string& close);
bool chkParenth(App& app, CheckCopy& copy);
