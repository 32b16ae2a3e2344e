#include "commands/commands.h"

#include "check/tag_check.h"
#include "commands/options_help.h"
#include "commands/pad_events.h"
#include "commands/startup.h"
#include "commands/tool_buttons.h"
#include "edit/edit_commands.h"
#include "files/encoding_commands.h"
#include "files/file_commands.h"
#include "files/save_question.h"
#include "html/tag_insertion.h"

void LogicCommands::prcFil(FileCommand command) { ::prcFil(app_, command); }
void LogicCommands::prcEdt(EditCommand command) { ::prcEdt(app_, command); }
void LogicCommands::insTag(int index) { ::insTag(app_, index); }
void LogicCommands::imgTol(ToolCommand command) { ::imgTol_click(app_, command); }
void LogicCommands::prcOpt(PadWindow* form, OptionCommand command) { ::prcOpt(app_, form, command); }
void LogicCommands::prcHlp(HelpCommand command) { ::prcHlp(app_, command); }
void LogicCommands::encodingCommand(int index) { ::encodingCommand(app_, index); }
void LogicCommands::padChanged(PadWindow& pad) { ::padChanged(app_, pad); }
void LogicCommands::padKeyDown(EditBuffer& txtPad, int keyCode) { ::padKeyDown(app_, txtPad, keyCode); }
void LogicCommands::padMouseEdit(EditBuffer& txtPad) { ::padMouseEdit(app_, txtPad); }
bool LogicCommands::padQueryUnload(PadWindow& pad) { return ::frmPad_QueryUnload(app_, pad); }
void LogicCommands::padUnload(PadWindow& pad) { ::padUnload(app_, pad); }
bool LogicCommands::mainQueryClose() { return ::queryCloseMain(app_); }
void LogicCommands::mainUnload() { ::shutDown(app_); }
