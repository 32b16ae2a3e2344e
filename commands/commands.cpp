// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/commands.h"

#include "check/tag_check.h"
#include "commands/options_help.h"
#include "commands/pad_events.h"
#include "commands/startup.h"
#include "commands/tool_buttons.h"
#include "commands/tools_menu.h"
#include "core/messages.h"
#include "edit/edit_commands.h"
#include "edit/find_replace.h"
#include "files/encoding_commands.h"
#include "files/file_commands.h"
#include "files/save_question.h"
#include "html/style_sheet.h"
#include "html/tag_insertion.h"
#include "net/live_preview.h"

// A command's change of a text is shown in the live preview at once; typing waits for its pause.
void LogicCommands::prcFil(FileCommand command) {
  ::prcFil(app_, command);
  livePreviewAfterCommand(app_);
}
// The leading :: calls the free function; without it the name would find this member again, which
// takes no App. The find state passed on is the same one the find dialog's commands below use, so
// the edit menu and the dialog work from one search.
void LogicCommands::prcEdt(EditCommand command) {
  ::prcEdt(app_, features_.find, command);
  livePreviewAfterCommand(app_);
}
void LogicCommands::insTag(int index) {
  ::insTag(app_, index);
  livePreviewAfterCommand(app_);
}
// The tag lists live in features_ and go in by reference, so the tag check gets the same object at
// each click.
void LogicCommands::imgTol_Click(ToolCommand command) {
  ::imgTol_Click(app_, features_.tagLists, command);
  livePreviewAfterCommand(app_);
}
void LogicCommands::prcOpt(PadWindow* form, OptionCommand command) { ::prcOpt(app_, form, command); }
void LogicCommands::prcHlp(HelpCommand command) { ::prcHlp(app_, command); }
void LogicCommands::runToolsMenu(ToolsMenuCommand command) { ::runToolsMenu(app_, command); }
void LogicCommands::encodingCommand(int index) {
  ::encodingCommand(app_, index);
  livePreviewAfterCommand(app_);
}
// No livePreviewAfterCommand here: the free function tells the preview of the change itself,
// through livePreviewDocumentChanged.
void LogicCommands::txtPad_Change(PadWindow& pad) { ::txtPad_Change(app_, pad); }
void LogicCommands::txtPad_KeyDown(EditBuffer& txtPad, int keyCode) { ::txtPad_KeyDown(app_, txtPad, keyCode); }
void LogicCommands::txtPad_MouseEdit(EditBuffer& txtPad) { ::txtPad_MouseEdit(app_, txtPad); }
// The main window's query asks the documents through the free function of this name, not through
// this method, so a step added here would be missed when the whole program closes.
bool LogicCommands::frmPad_QueryUnload(PadWindow& pad) { return ::frmPad_QueryUnload(app_, pad); }
void LogicCommands::frmPad_Unload(PadWindow& pad) { ::frmPad_Unload(app_, pad); }
bool LogicCommands::frmMDI_QueryUnload() { return ::frmMDI_QueryUnload(app_); }
void LogicCommands::frmMDI_Unload() { ::frmMDI_Unload(app_); }
void LogicCommands::frmMDI_Load(const std::vector<std::u16string>& arguments) { ::frmMDI_Load(app_, arguments); }

void LogicCommands::cmdFnd_Click(const std::u16string& findText, bool matchCase, bool upSelected) {
  ::cmdFnd_Click(app_, features_.find, findText, matchCase, upSelected);
}
void LogicCommands::cmdCnv_Click(const std::u16string& findText, const std::u16string& replaceText, bool matchCase,
                                 bool upSelected) {
  ::cmdCnv_Click(app_, features_.find, findText, replaceText, matchCase, upSelected);
}
void LogicCommands::cmdCnvAll_Click(const std::u16string& findText, const std::u16string& replaceText, bool matchCase) {
  ::cmdCnvAll_Click(app_, features_.find, findText, replaceText, matchCase);
}
// Takes no App and no text: it can only touch the find state, and the new search text arrives with
// the next button click.
void LogicCommands::txtStrFnd_Change() { ::txtStrFnd_Change(features_.find); }
// Both style dialogs get the same StyleSheetState, which is how something noted at the kind
// dialog's OK can still be there at the property dialog's OK.
void LogicCommands::confirmStyleKind(int selectedKind) { ::confirmStyleKind(app_, features_.styleSheet, selectedKind); }
void LogicCommands::confirmStyleProperties(const std::u16string& tag, const StyleRows& rows) {
  ::confirmStyleProperties(app_, features_.styleSheet, tag, rows);
}

VariableTags LogicCommands::frmTag_Load() { return currentVariableTags(app_); }
void LogicCommands::confirmVariableTags(const VariableTags& typed) { ::confirmVariableTags(app_, typed); }

InternetSettingsValues LogicCommands::frmNet_Load() { return loadInternetSettings(app_); }
bool LogicCommands::saveInternetSettings(const InternetSettingsValues& typed) {
  // Caught here because the dialog needs a result as well as the message. Only a Failure becomes
  // false; another exception type passes through to the caller.
  try {
    ::saveInternetSettings(app_, typed);
  } catch (const Failure& f) {
    // The failure is told before false is returned, so the caller need not show a message of its
    // own.
    reportFailure(app_, f, u"cmdOk_Click");
    return false;
  }
  return true;
}
