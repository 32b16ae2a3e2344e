// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <map>
#include <optional>

#include "core/app.h"
#include "core/ui.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/dialogs/qt_common_dialog.h"
#include "ui/menu_table.h"
#include "ui/spare_pad.h"
#include "ui/toolbar_table.h"

class Commands;
class DocumentMenuBar;
class DocumentStatusBar;
class frmFnd;
class frmPad;
class HtmlCheckPanel;
class PictureButton;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class UploadProgressPart;

// The main window: toolbar strip, document area and menu bar. It realises the user-interface operations
// of the logic; every event goes to Commands.
class frmMDI : public QMainWindow, public Ui {
  Q_OBJECT
 public:
  frmMDI();
  ~frmMDI() override;
  // Connects the window to the program; call once before start-up.
  void attach(App& app, Commands& commands);

  PadWindow* activePad() override;
  EditBuffer* focusedBuffer() override;
  void focusPad(PadWindow& pad) override;
  void focusBuffer(EditBuffer& b) override;
  PadWindow& loadPad(int32_t number) override;
  void setDocumentButtonsVisible(bool visible) override;
  bool toolbarVisible() const override;
  void setToolbarVisible(bool visible) override;
  void setToolbarChecked(PadWindow* form, bool checked) override;
  MsgResult messageBox(const std::u16string& text, MsgButtons buttons, MsgIcon icon,
                       const std::u16string& caption) override;
  MsgResult messageBoxWhile(const std::u16string& text, MsgButtons buttons, MsgIcon icon, const std::u16string& caption,
                            const std::function<void()>& work) override;
  void setBusy(bool busy, BusyScope scope) override;
  void runInBackground(const std::u16string& caption, TransferProgress& progress, std::function<void()> work,
                       std::function<void()> done) override;
  void onWindowThread(const std::function<void()>& work) override;
  void showDialog(Dialog d) override;
  void closeDialog(Dialog d) override;
  void showFindDialog(const FindDialogValues& values) override;
  void requestClosePad(PadWindow& pad) override;
  void requestCloseMain() override;
  CommonDialog& cmDialog() override { return cmDialog1_; }
  std::vector<RecoveryChoice> askRecovery(const std::vector<RecoveryOffer>& offers) override;
  void showHtmlCheck(PadWindow& pad, HtmlCheckReport report) override;
  void goToNextHtmlProblem(PadWindow& pad) override;

  // For tests and the shell: the widgets built from the tables.
  QWidget* picToolbar() const { return picToolbar_; }
  QMdiArea* mdiArea() const { return area_; }
  PictureButton* button(const ButtonCommand& command) const;
  QList<QMenu*> mainMenuList() const { return mainMenus_; }
  QAction* mainToolbarEntry() const { return mainToolbarEntry_; }
  QList<frmPad*> pads() const;
  DocumentStatusBar* documentStatusBar() const { return statusBar_; }
  // Made at the first check.
  HtmlCheckPanel* htmlCheckPanel() const { return htmlCheckPanel_; }
  UploadProgressPart* uploadProgress() const { return uploadProgress_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void createToolbar();
  void createMenus();
  QList<QMenu*> buildMenus(std::span<const MenuDefinition> menus, frmPad* form, QAction** toolbarEntry);
  void runMenuEntry(const MenuCommand& command, frmPad* form);
  void fillWindowList(QMenu* menu, std::span<const MenuEntry> entries, frmPad* form);
  void showMenusOf(QMdiSubWindow* window);
  // Whether the document of that window is served by the live preview.
  bool livePreviewShown(const frmPad* form) const;
  void placeCentred();
  frmPad* padOf(const PadWindow& pad) const;
  // The active document window, or the one last active while the main window is not.
  frmPad* currentPad() const;
  // A document window with its menus, not yet in the area.
  frmPad* buildPad();
  void buildSparePad();
  // The status bar shows the active document once the running event is done.
  void scheduleStatus();
  void showStatus();

  App* app_ = nullptr;
  Commands* commands_ = nullptr;
  QWidget* picToolbar_ = nullptr;
  QWidget* documentButtons_ = nullptr;  // every toolbar button but the file ones
  QMdiArea* area_ = nullptr;
  DocumentStatusBar* statusBar_ = nullptr;
  DocumentMenuBar* menuBar_ = nullptr;
  HtmlCheckPanel* htmlCheckPanel_ = nullptr;
  UploadProgressPart* uploadProgress_ = nullptr;
  std::optional<SparePad> spare_;  // made with the area
  bool statusPending_ = false;
  std::map<ButtonCommand, PictureButton*> buttons_;
  QList<QMenu*> mainMenus_;
  QAction* mainToolbarEntry_ = nullptr;
  std::map<Dialog, QPointer<QWidget>> dialogs_;
  QPointer<frmFnd> findDialog_;
  QtCommonDialog cmDialog1_;
  MessageBoxes messageBoxes_{*this};
  bool screenBusy_ = false;
  bool windowBusy_ = false;
};
