#pragma once
#include "core/app.h"
#include "core/menu_commands.h"

// Every event of the windows reaches the program through here.
class Commands {
 public:
  virtual ~Commands() = default;
  virtual void prcFil(FileCommand command) = 0;
  virtual void prcEdt(EditCommand command) = 0;
  virtual void insTag(int index) = 0;
  virtual void imgTol_Click(ToolCommand command) = 0;
  virtual void prcOpt(PadWindow* form, OptionCommand command) = 0;
  virtual void prcHlp(HelpCommand command) = 0;
  virtual void runToolsMenu(ToolsMenuCommand command) = 0;
  // The status bar's encoding menu: 0-3 reopen in, 4-7 save in the encodings of kEncodingChoices.
  virtual void encodingCommand(int index) = 0;

  virtual void txtPad_Change(PadWindow& pad) = 0;
  virtual void txtPad_KeyDown(EditBuffer& txtPad, int keyCode) = 0;
  virtual void txtPad_MouseEdit(EditBuffer& txtPad) = 0;
  // True when the close goes on.
  virtual bool frmPad_QueryUnload(PadWindow& pad) = 0;
  virtual void frmPad_Unload(PadWindow& pad) = 0;
  // True when every document window agreed to close.
  virtual bool frmMDI_QueryUnload() = 0;
  virtual void frmMDI_Unload() = 0;
};

// The program's own commands.
class LogicCommands : public Commands {
 public:
  explicit LogicCommands(App& app) : app_(app) {}
  void prcFil(FileCommand command) override;
  void prcEdt(EditCommand command) override;
  void insTag(int index) override;
  void imgTol_Click(ToolCommand command) override;
  void prcOpt(PadWindow* form, OptionCommand command) override;
  void prcHlp(HelpCommand command) override;
  void runToolsMenu(ToolsMenuCommand command) override;
  void encodingCommand(int index) override;
  void txtPad_Change(PadWindow& pad) override;
  void txtPad_KeyDown(EditBuffer& txtPad, int keyCode) override;
  void txtPad_MouseEdit(EditBuffer& txtPad) override;
  bool frmPad_QueryUnload(PadWindow& pad) override;
  void frmPad_Unload(PadWindow& pad) override;
  bool frmMDI_QueryUnload() override;
  void frmMDI_Unload() override;

 private:
  App& app_;
};
