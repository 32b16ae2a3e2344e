// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/ui.h"
#include "support/fake_pad.h"

// Records what the logic asks of the user interface and answers message boxes from a script.
class FakeUi : public Ui {
 public:
  struct Message {
    std::u16string text;
    MsgButtons buttons;
    MsgIcon icon;
    std::u16string caption;
  };
  struct BusyChange {
    bool busy;
    BusyScope scope;
  };

  PadWindow* activePad() override { return active; }
  EditBuffer* focusedBuffer() override { return focused ? focused : active ? &active->txtPad() : nullptr; }
  void focusPad(PadWindow& pad) override { active = &pad; }
  void focusBuffer(EditBuffer& b) override {
    focused = &b;
    ++focusCount;
  }
  PadWindow& loadPad(int32_t number) override;

  void setDocumentButtonsVisible(bool visible) override { documentButtons.push_back(visible); }
  bool toolbarVisible() const override { return toolbar; }
  void setToolbarVisible(bool visible) override { toolbar = visible; }
  void setToolbarChecked(PadWindow* form, bool checked) override { checkMarks.push_back({form, checked}); }

  MsgResult messageBox(const std::u16string& text, MsgButtons buttons, MsgIcon icon,
                       const std::u16string& caption) override;
  // The user reads the box while the work runs, and then answers.
  MsgResult messageBoxWhile(const std::u16string& text, MsgButtons buttons, MsgIcon icon, const std::u16string& caption,
                            const std::function<void()>& work) override;
  void setBusy(bool busy, BusyScope scope) override { busyChanges.push_back({busy, scope}); }
  // Runs the work and then done at once, on this thread.
  void runInBackground(const std::u16string& caption, TransferProgress&, std::function<void()> work,
                       std::function<void()> done) override {
    progressCaptions.push_back(caption);
    work();
    done();
  }
  void onWindowThread(const std::function<void()>& work) override { work(); }
  void showDialog(Dialog d) override { shownDialogs.push_back(d); }
  void closeDialog(Dialog d) override { closedDialogs.push_back(d); }
  void showFindDialog(const FindDialogValues& values) override { findDialogs.push_back(values); }
  void requestClosePad(PadWindow& pad) override {
    if (onRequestClosePad) onRequestClosePad(pad);
    closeRequests.push_back(&pad);
  }
  void requestCloseMain() override { ++mainCloseRequests; }
  CommonDialog& cmDialog() override { return *commonDialog; }
  void showHtmlCheck(PadWindow& pad, HtmlCheckReport report) override {
    htmlChecks.push_back({&pad, std::move(report)});
  }
  void goToNextHtmlProblem(PadWindow& pad) override { nextProblemPads.push_back(&pad); }
  std::vector<RecoveryChoice> askRecovery(const std::vector<RecoveryOffer>& offers) override {
    recoveryOffers.push_back(offers);
    return recoveryChoices ? recoveryChoices(offers) : std::vector<RecoveryChoice>(offers.size());
  }

  // The texts of all message boxes shown so far.
  std::vector<std::u16string> messageTexts() const;
  // The last document buttons visibility set, or nullopt when never set.
  std::optional<bool> documentButtonsVisible() const {
    return documentButtons.empty() ? std::nullopt : std::optional<bool>(documentButtons.back());
  }

  std::vector<std::u16string> progressCaptions;
  struct HtmlCheckShown {
    PadWindow* pad;
    HtmlCheckReport report;
  };
  std::vector<HtmlCheckShown> htmlChecks;
  std::vector<PadWindow*> nextProblemPads;
  // Scripted answers, used in order; when empty every box is answered with its first button.
  std::deque<MsgResult> answers;
  // Called while a message box is "shown", before it is answered (after the work done while it is up).
  std::function<void(const Message&)> onMessage;
  std::function<void(PadWindow&)> onRequestClosePad;
  // The user's choices in the recovery dialog; all Keep when unset.
  std::function<std::vector<RecoveryChoice>(const std::vector<RecoveryOffer>&)> recoveryChoices;
  std::vector<std::vector<RecoveryOffer>> recoveryOffers;

  std::vector<Message> messages;
  std::vector<BusyChange> busyChanges;
  std::vector<bool> documentButtons;
  std::vector<std::pair<PadWindow*, bool>> checkMarks;
  std::vector<Dialog> shownDialogs;
  std::vector<Dialog> closedDialogs;
  std::vector<FindDialogValues> findDialogs;
  std::vector<PadWindow*> closeRequests;
  int mainCloseRequests = 0;
  int focusCount = 0;
  bool toolbar = true;

  PadWindow* active = nullptr;
  EditBuffer* focused = nullptr;
  std::vector<std::unique_ptr<FakePad>> loadedPads;
  CommonDialog* commonDialog = nullptr;
};
