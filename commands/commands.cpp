#include "commands/commands.h"

#include "check/tag_check.h"
#include "commands/options_help.h"
#include "commands/pad_events.h"
#include "commands/startup.h"
#include "commands/tool_buttons.h"
#include "commands/tools_menu.h"
#include "edit/edit_commands.h"
#include "files/encoding_commands.h"
#include "files/file_commands.h"
#include "files/save_question.h"
#include "html/tag_insertion.h"

void LogicCommands::prcFil(FileCommand command) { ::prcFil(app_, command); }
void LogicCommands::prcEdt(EditCommand command) { ::prcEdt(app_, command); }
void LogicCommands::insTag(int index) { ::insTag(app_, index); }
void LogicCommands::imgTol_Click(ToolCommand command) { ::imgTol_Click(app_, command); }
void LogicCommands::prcOpt(PadWindow* form, OptionCommand command) { ::prcOpt(app_, form, command); }
void LogicCommands::prcHlp(HelpCommand command) { ::prcHlp(app_, command); }
void LogicCommands::runToolsMenu(ToolsMenuCommand command) { ::runToolsMenu(app_, command); }
void LogicCommands::encodingCommand(int index) { ::encodingCommand(app_, index); }
void LogicCommands::txtPad_Change(PadWindow& pad) { ::txtPad_Change(app_, pad); }
void LogicCommands::txtPad_KeyDown(EditBuffer& txtPad, int keyCode) { ::txtPad_KeyDown(app_, txtPad, keyCode); }
void LogicCommands::txtPad_MouseEdit(EditBuffer& txtPad) { ::txtPad_MouseEdit(app_, txtPad); }
bool LogicCommands::frmPad_QueryUnload(PadWindow& pad) { return ::frmPad_QueryUnload(app_, pad); }
void LogicCommands::frmPad_Unload(PadWindow& pad) { ::frmPad_Unload(app_, pad); }
bool LogicCommands::frmMDI_QueryUnload() { return ::frmMDI_QueryUnload(app_); }
void LogicCommands::frmMDI_Unload() { ::frmMDI_Unload(app_); }
