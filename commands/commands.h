// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>
#include <vector>

#include "commands/feature_state.h"
#include "core/app.h"
#include "core/menu_commands.h"
#include "html/variable_tags.h"
#include "net/internet_settings.h"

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
  virtual void frmMDI_Load(const std::vector<std::u16string>& arguments) = 0;

  // The find and replace dialog's buttons and find box.
  virtual void cmdFnd_Click(const std::u16string& findText, bool matchCase, bool upSelected) = 0;
  virtual void cmdCnv_Click(const std::u16string& findText, const std::u16string& replaceText, bool matchCase,
                            bool upSelected) = 0;
  virtual void cmdCnvAll_Click(const std::u16string& findText, const std::u16string& replaceText, bool matchCase) = 0;
  virtual void txtStrFnd_Change() = 0;
  // OK of the style sheet's kind dialog and of its property dialog.
  virtual void confirmStyleKind(int selectedKind) = 0;
  virtual void confirmStyleProperties(const std::u16string& tag, const StyleRows& rows) = 0;
  // The variable tag dialog: what its boxes show when it loads, and its OK.
  virtual VariableTags frmTag_Load() = 0;
  virtual void confirmVariableTags(const VariableTags& typed) = 0;
  // The Internet settings dialog: what it shows when it loads, and its OK; false when the values could not
  // be stored, the failure told, so the dialog stays open with what was typed.
  virtual InternetSettingsValues frmNet_Load() = 0;
  virtual bool saveInternetSettings(const InternetSettingsValues& typed) = 0;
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
  void frmMDI_Load(const std::vector<std::u16string>& arguments) override;
  void cmdFnd_Click(const std::u16string& findText, bool matchCase, bool upSelected) override;
  void cmdCnv_Click(const std::u16string& findText, const std::u16string& replaceText, bool matchCase,
                    bool upSelected) override;
  void cmdCnvAll_Click(const std::u16string& findText, const std::u16string& replaceText, bool matchCase) override;
  void txtStrFnd_Change() override;
  void confirmStyleKind(int selectedKind) override;
  void confirmStyleProperties(const std::u16string& tag, const StyleRows& rows) override;
  VariableTags frmTag_Load() override;
  void confirmVariableTags(const VariableTags& typed) override;
  InternetSettingsValues frmNet_Load() override;
  bool saveInternetSettings(const InternetSettingsValues& typed) override;

  FeatureState& features() { return features_; }

 private:
  App& app_;
  FeatureState features_;
};
