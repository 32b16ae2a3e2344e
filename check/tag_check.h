#pragma once
#include <string>
#include <utility>

#include "check/cut_text.h"
#include "core/app.h"
#include "core/edit_buffer.h"

// The simple tag check of the active document, on an upper-cased copy.
void prcChk(App& app);
// Removes every span from open to the next close from the active document itself.
void delPair(App& app, const std::u16string& open, const std::u16string& close);

// The check copy, reduced stage by stage. The stages cut a CutText; show() writes it into the scratch box,
// which the check does before each message, when the user sees the box: the copy goes into the box once,
// however many cuts come before.
class CheckCopy {
 public:
  CheckCopy(EditBuffer& box, std::u16string text) : box_(box), text_(std::move(text)) {}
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
