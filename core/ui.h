// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/common_dialog.h"
#include "core/edit_buffer.h"
#include "core/html_checker.h"
#include "core/pad_window.h"
#include "core/transfer_progress.h"

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgIcon { None, Critical };
enum class MsgResult { Ok, Cancel, Yes, No };
enum class BusyScope { Screen, MainWindow };
enum class Dialog { Net, Tag, Stl1, Stl2, Ver };

// What the find command puts into the find and replace dialog.
struct FindDialogValues {
  std::u16string findText;
  std::u16string replaceText;
  bool matchCase = false;
  bool searchUp = false;
};

// A document that a program which did not end normally left in its journal.
struct RecoveryOffer {
  std::u16string title;
  int64_t savedAtMs = 0;  // milliseconds since 1970 (UTC)
  uint64_t bytes = 0;     // the size of its file once saved
};
enum class RecoveryChoice { Keep, Restore, Discard };

// The operations that the logic asks of the windowing system. The main window realises them; tests use
// a fake that records them.
class Ui {
 public:
  virtual ~Ui() = default;

  // The document window that is active in the main window, or nullptr.
  virtual PadWindow* activePad() = 0;
  // The edit buffer of the text box that has the keyboard focus, or nullptr.
  virtual EditBuffer* focusedBuffer() = 0;
  // Makes the window the active document.
  virtual void focusPad(PadWindow& pad) = 0;
  // Gives the keyboard focus to the text box that shows b.
  virtual void focusBuffer(EditBuffer& b) = 0;

  // Loads the window of slot number (afresh when the slot was used before) and returns it, hidden.
  virtual PadWindow& loadPad(int32_t number) = 0;

  // The edit, tool and tag buttons; the file buttons always stay.
  virtual void setDocumentButtonsVisible(bool visible) = 0;
  virtual bool toolbarVisible() const = 0;
  virtual void setToolbarVisible(bool visible) = 0;
  // The check mark of OptionCommand::Toolbar in the options menu of form: a document window, or nullptr for the main
  // window.
  virtual void setToolbarChecked(PadWindow* form, bool checked) = 0;

  // A modal box; closing it counts as Cancel where there is a Cancel button.
  virtual MsgResult messageBox(const std::u16string& text, MsgButtons buttons, MsgIcon icon,
                               const std::u16string& caption) = 0;
  // The same box, with work done while the user reads it: once the box is on screen, before the answer is
  // taken. Work runs once before this returns: after the answer where the box was answered first. It must
  // show nothing; what it throws comes out of this call once the box has closed. Meant for a box that the
  // next box follows at once: the window that had the keyboard focus may be activated again only once the
  // program is idle.
  virtual MsgResult messageBoxWhile(const std::u16string& text, MsgButtons buttons, MsgIcon icon,
                                    const std::u16string& caption, const std::function<void()>& work) {
    const MsgResult answer = messageBox(text, buttons, icon, caption);
    work();
    return answer;
  }
  virtual void setBusy(bool busy, BusyScope scope) = 0;
  // Runs work on a worker thread while every window stays usable: the progress (the bytes done) shows in the
  // main window with a Cancel of its own that sets progress.cancelled, and no typed key reaches it. Message
  // boxes may be asked for from work: each waits for its answer. done runs on the window's thread once work
  // has returned; both run exactly when this returns normally. The caller keeps one at a time.
  virtual void runInBackground(const std::u16string& caption, TransferProgress& progress, std::function<void()> work,
                               std::function<void()> done) = 0;
  // Runs work on the window's thread and waits for it (at once when called there): for what a worker shares
  // with the window's thread. What work throws comes out of this call.
  virtual void onWindowThread(const std::function<void()>& work) = 0;

  // Modeless dialogs: created when not shown, otherwise brought to the front unchanged.
  virtual void showDialog(Dialog d) = 0;
  virtual void closeDialog(Dialog d) = 0;
  // Fills the find and replace dialog and shows it, or brings it to the front with the new values.
  virtual void showFindDialog(const FindDialogValues& values) = 0;

  // The ordinary close of a window, with the close request of every document window concerned.
  virtual void requestClosePad(PadWindow& pad) = 0;
  virtual void requestCloseMain() = 0;

  virtual CommonDialog& cmDialog() = 0;

  // The HTML check's results panel shows the report on pad's text; its rows follow pad's edits.
  virtual void showHtmlCheck(PadWindow& pad, HtmlCheckReport report) = 0;
  // From pad's caret to the place of the next row (nextProblemRow); nothing when the panel has no rows of pad.
  virtual void goToNextHtmlProblem(PadWindow& pad) = 0;

  // Lists the offers and lets the user restore or discard each; one choice per offer, Keep for those the
  // user left undecided.
  virtual std::vector<RecoveryChoice> askRecovery(const std::vector<RecoveryOffer>& offers) = 0;
};
