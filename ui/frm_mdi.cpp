// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/frm_mdi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <utility>
#include <variant>

#include "commands/commands.h"
#include "platform/qt_text.h"
#include "platform/warm_up.h"
#include "ui/after_paint.h"
#include "ui/dialogs/dialog_factories.h"
#include "ui/dialogs/focus_return.h"
#include "ui/dialogs/frm_fnd.h"
#include "ui/dialogs/recovery_dialog.h"
#include "ui/document_menu_bar.h"
#include "ui/document_status_bar.h"
#include "ui/editor/pad_editor.h"
#include "ui/fitted_title.h"
#include "ui/frm_pad.h"
#include "ui/html_check_panel.h"
#include "ui/outer_geometry.h"
#include "ui/picture_button.h"
#include "ui/program_icon.h"
#include "ui/twips.h"
#include "ui/upload_progress_part.h"
#include "ui/window_arrangement.h"

namespace {
// The widest a title in the window list is shown: about sixty characters of the menu's font.
int windowListWidth() { return twipsToPixels(7200); }

// One lambda per command family, for std::visit.
template <typename... Run>
struct Overloaded : Run... {
  using Run::operator()...;
};
template <typename... Run>
Overloaded(Run...) -> Overloaded<Run...>;

// The arrow pointer over a busy one while it lives.
struct ArrowPointer {
  ArrowPointer() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
  ~ArrowPointer() { QApplication::restoreOverrideCursor(); }
  ArrowPointer(const ArrowPointer&) = delete;
  ArrowPointer& operator=(const ArrowPointer&) = delete;
};
}  // namespace

frmMDI::frmMDI() : cmDialog1_(this) {
  Q_INIT_RESOURCE(icons);  // the pictures live in a static library
  setWindowTitle(QStringLiteral("Pelodek"));
  setWindowIcon(programIcon());
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  picToolbar_ = new QWidget(central);
  picToolbar_->setFixedHeight(twipsToPixels(1095));
  area_ = new QMdiArea(central);
  area_->setBackground(palette().brush(QPalette::Dark));
  spare_.emplace(*area_, [this] { return buildPad(); });
  layout->addWidget(picToolbar_);
  layout->addWidget(area_);
  setCentralWidget(central);
  statusBar_ = new DocumentStatusBar(
      [this](int index) {
        if (commands_) commands_->encodingCommand(index);
        scheduleStatus();
      },
      this);
  setStatusBar(statusBar_);
  uploadProgress_ = new UploadProgressPart(statusBar_);
  menuBar_ = new DocumentMenuBar(this);
  setMenuBar(menuBar_);
  placeCentred();
}

frmMDI::~frmMDI() {
  // The document windows go first and quietly: the program behind them may already be gone.
  commands_ = nullptr;
  disconnect(area_, nullptr, this, nullptr);
  spare_->discard();
  // Closed windows still waiting to be deleted among them: their handlers reach this window, so they must
  // not outlive it.
  qDeleteAll(findChildren<frmPad*>());
}

void frmMDI::attach(App& app, Commands& commands) {
  app_ = &app;
  commands_ = &commands;
  createToolbar();
  createMenus();
  runAfterNextPaint(*area_->viewport(), *this, [this] {
    loadBusyPointer();
    buildSparePad();
  });
  connect(area_, &QMdiArea::subWindowActivated, this, &frmMDI::showMenusOf);
  connect(area_, &QMdiArea::subWindowActivated, this, &frmMDI::scheduleStatus);
}

void frmMDI::scheduleStatus() {
  if (statusPending_) return;
  statusPending_ = true;
  QMetaObject::invokeMethod(this, &frmMDI::showStatus, Qt::QueuedConnection);
}

void frmMDI::showStatus() {
  statusPending_ = false;
  frmPad* pad = currentPad();
  const Document* info = pad && app_ ? app_->documents.recordOf(*pad) : nullptr;
  if (pad && info) pad->editor().setNewLineEnd(info->format.lineEnd);
  statusBar_->showDocument(pad ? &pad->editor() : nullptr, info);
}

void frmMDI::placeCentred() {
  const int width = twipsToPixels(10800);
  const int height = twipsToPixels(7500);
  QRect outer(0, 0, width, height);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->geometry();
    outer.moveTopLeft({s.x() + (s.width() - width) / 2, s.y() + (s.height() - height) / 2});
  }
  setOuterGeometry(*this, outer, WindowSizing::Sizable);
}

void frmMDI::createToolbar() {
  // The buttons that need a document share one parent, so showing or hiding them is one change of
  // visibility: each button shown on its own asks the X server where the pointer is. The file buttons,
  // created later, lie above it.
  documentButtons_ = new QWidget(picToolbar_);
  QRect covered;
  for (const ToolbarButton& b : toolbarButtons()) {
    const QString picture = QStringLiteral(":/icons/%1.svg").arg(QLatin1String(b.picture));
    QWidget* parent = std::holds_alternative<FileCommand>(b.command) ? picToolbar_ : documentButtons_;
    auto* button = new PictureButton(picture, toQString(b.tooltip), parent);
    button->move(twipsToPixels(b.left), twipsToPixels(b.top));
    if (parent == documentButtons_) covered |= button->geometry();
    buttons_[b.command] = button;
    connect(button, &QAbstractButton::clicked, this, [this, command = b.command] {
      std::visit(Overloaded{
                     [this](FileCommand c) { commands_->prcFil(c); },
                     [this](EditCommand c) { commands_->prcEdt(c); },
                     [this](ToolCommand c) { commands_->imgTol_Click(c); },
                     [this](TagButton t) { commands_->insTag(t.index); },
                 },
                 command);
      // After the command: a message box inside it runs the event loop before the command's changes.
      scheduleStatus();
    });
  }
  documentButtons_->resize(covered.right() + 1, covered.bottom() + 1);
}

PictureButton* frmMDI::button(const ButtonCommand& command) const {
  const auto it = buttons_.find(command);
  return it == buttons_.end() ? nullptr : it->second;
}

void frmMDI::createMenus() {
  mainMenus_ = buildMenus(mainMenus(), nullptr, &mainToolbarEntry_);
  showMenusOf(nullptr);
}

QList<QMenu*> frmMDI::buildMenus(std::span<const MenuDefinition> menus, frmPad* form, QAction** toolbarEntry) {
  QList<QMenu*> built;
  QObject* owner = form ? static_cast<QObject*>(form) : this;
  for (const MenuDefinition& def : menus) {
    auto* menu = new QMenu(toQString(def.title), form ? static_cast<QWidget*>(form) : this);
    for (const MenuEntry& entry : def.entries) {
      QAction* action = menu->addAction(toQString(entry.caption));
      action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
      const MenuCommand command = entry.command;
      connect(action, &QAction::triggered, owner, [this, command, form, action, checkable = entry.checkable] {
        runMenuEntry(command, form);
        if (checkable) action->setChecked(livePreviewShown(form));
      });
      action->setCheckable(entry.checkable);
      if (command == MenuCommand{OptionCommand::Toolbar}) {
        action->setCheckable(true);
        action->setChecked(true);
        *toolbarEntry = action;
      }
    }
    if (def.windowList) {
      const auto entries = def.entries;
      connect(menu, &QMenu::aboutToShow, menu, [this, menu, entries, form] { fillWindowList(menu, entries, form); });
    }
    built.append(menu);
  }
  return built;
}

void frmMDI::fillWindowList(QMenu* menu, std::span<const MenuEntry> entries, frmPad* form) {
  const QList<QAction*> actions = menu->actions();
  for (qsizetype i = static_cast<qsizetype>(entries.size()); i < actions.size(); ++i) {
    menu->removeAction(actions[i]);
    actions[i]->deleteLater();
  }
  menu->addSeparator();
  for (frmPad* pad : pads()) {
    // A long title loses the middle of its folder, never the file's name; an "&" in a path is no access key.
    const QString title = fittedTitle(menu->fontMetrics(), pad->caption(), windowListWidth());
    QAction* action = menu->addAction(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")));
    action->setCheckable(true);
    action->setChecked(pad == area_->currentSubWindow());
    QPointer<frmPad> target(pad);
    connect(action, &QAction::triggered, form, [this, target] {
      if (target) area_->setActiveSubWindow(target);
    });
  }
}

void frmMDI::runMenuEntry(const MenuCommand& command, frmPad* form) {
  std::visit(Overloaded{
                 [this](FileCommand c) { commands_->prcFil(c); },
                 [this](EditCommand c) { commands_->prcEdt(c); },
                 [this, form](OptionCommand c) {
                   commands_->prcOpt(form, c);
                   // The document whose menu chose the font shows it at once.
                   if (form && c == OptionCommand::Font) form->applyFont(app_->editorFont, true);
                 },
                 [this](WindowCommand c) {
                   switch (c) {
                     case WindowCommand::Cascade: cascadeWindows(*area_); break;
                     case WindowCommand::Tile: tileWindows(*area_); break;
                   }
                 },
                 [this](HelpCommand c) { commands_->prcHlp(c); },
                 [this](ToolsMenuCommand c) { commands_->runToolsMenu(c); },
             },
             command);
  scheduleStatus();  // after the command, as for the picture buttons
}

bool frmMDI::livePreviewShown(const frmPad* form) const {
  const Document* record = form && app_ ? app_->documents.recordOf(*form) : nullptr;
  return record && !record->previewAddress.empty();
}

void frmMDI::showMenusOf(QMdiSubWindow* window) {
  frmPad* pad = window ? qobject_cast<frmPad*>(window) : currentPad();
  menuBar_->showMenus(pad ? pad->menus : mainMenus_);
}

QList<frmPad*> frmMDI::pads() const {
  QList<frmPad*> list;
  for (QMdiSubWindow* w : area_->subWindowList()) {
    if (auto* pad = qobject_cast<frmPad*>(w); pad && !spare_->is(pad)) list.append(pad);
  }
  return list;
}

frmPad* frmMDI::padOf(const PadWindow& pad) const {
  for (frmPad* p : pads()) {
    if (static_cast<const PadWindow*>(p) == &pad) return p;
  }
  return nullptr;
}

frmPad* frmMDI::currentPad() const {
  // With no window active the area names the one added last, which may be the hidden spare.
  auto* pad = qobject_cast<frmPad*>(area_->currentSubWindow());
  return spare_->is(pad) ? nullptr : pad;
}

PadWindow* frmMDI::activePad() { return currentPad(); }

EditBuffer* frmMDI::focusedBuffer() {
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    if (auto* pad = qobject_cast<frmPad*>(w)) return &pad->txtPad();
  }
  PadWindow* pad = activePad();
  return pad ? &pad->txtPad() : nullptr;
}

void frmMDI::focusPad(PadWindow& pad) {
  if (frmPad* p = padOf(pad)) {
    // A minimised main window activates no document, and the save would go to another one.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    area_->setActiveSubWindow(p);
    p->editor().setFocus();
  }
}

void frmMDI::focusBuffer(EditBuffer& b) {
  for (frmPad* p : pads()) {
    if (&p->txtPad() == &b) p->editor().setFocus();
  }
}

PadWindow& frmMDI::loadPad(int32_t) {
  frmPad* pad = spare_->take();
  if (!pad) {
    pad = buildPad();
  } else if (const EditorFont font = pad->textFont();
             font.name != app_->editorFont.name || font.size != app_->editorFont.size) {
    pad->applyFont(app_->editorFont, false);  // the font was changed after the window was built
  }
  if (pad->mdiArea() != area_) area_->addSubWindow(pad);
  pad->setAttribute(Qt::WA_Disabled, false);
  pad->resize(twipsToPixels(9600), twipsToPixels(4800));
  // Building a document window takes longer than filling and showing one: the next one is built ahead,
  // once this one has been painted.
  runAfterNextPaint(*pad->editor().viewport(), *this, [this] { buildSparePad(); });
  return *pad;
}

frmPad* frmMDI::buildPad() {
  auto* pad = new frmPad(*commands_, app_->editorFont);
  pad->menus = buildMenus(padMenus(), pad, &pad->toolbarEntry);
  connect(&pad->editor(), &QsciScintilla::cursorPositionChanged, this, &frmMDI::scheduleStatus);
  connect(&pad->editor(), &QsciScintilla::textChanged, this, &frmMDI::scheduleStatus);
  connect(pad, &QObject::destroyed, this, [this] {
    if (commands_ && pads().isEmpty()) runAfterNextPaint(*area_->viewport(), *this, [this] { buildSparePad(); });
  });
  return pad;
}

void frmMDI::buildSparePad() {
  if (commands_ && isVisible()) spare_->prepare(pads().isEmpty());
}

void frmMDI::setDocumentButtonsVisible(bool visible) { documentButtons_->setVisible(visible); }

bool frmMDI::toolbarVisible() const { return !picToolbar_->isHidden(); }

void frmMDI::setToolbarVisible(bool visible) { picToolbar_->setVisible(visible); }

void frmMDI::setToolbarChecked(PadWindow* form, bool checked) {
  QAction* entry = mainToolbarEntry_;
  if (form) {
    frmPad* pad = padOf(*form);
    entry = pad ? pad->toolbarEntry : nullptr;
  }
  if (entry) entry->setChecked(checked);
}

MsgResult frmMDI::messageBox(const std::u16string& text, MsgButtons buttons, MsgIcon icon,
                             const std::u16string& caption) {
  return messageBoxWhile(text, buttons, icon, caption, nullptr);
}

MsgResult frmMDI::messageBoxWhile(const std::u16string& text, MsgButtons buttons, MsgIcon icon,
                                  const std::u16string& caption, const std::function<void()>& work) {
  // Asked for from a worker: shown on the window's thread, and the worker waits for the answer and then
  // does its work itself.
  if (QThread::currentThread() != thread()) {
    MsgResult result = MsgResult::Cancel;
    QMetaObject::invokeMethod(
        this, [&] { result = messageBox(text, buttons, icon, caption); }, Qt::BlockingQueuedConnection);
    if (work) work();
    return result;
  }
  // A busy pointer would hide that the box waits for the user.
  const ArrowPointer arrow;
  const FocusReturn focusBack(work ? FocusReturn::Activation::WhenIdle : FocusReturn::Activation::AtOnce);
  return messageBoxes_.ask(text, buttons, icon, caption, work);
}

void frmMDI::setBusy(bool busy, BusyScope scope) {
  if (scope == BusyScope::Screen) {
    if (busy && !screenBusy_) QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!busy && screenBusy_) QApplication::restoreOverrideCursor();
    screenBusy_ = busy;
  } else {
    // The window stays usable meanwhile: the pointer says that work goes on, not that the window waits.
    if (busy)
      setCursor(Qt::BusyCursor);
    else
      unsetCursor();
    windowBusy_ = busy;
  }
}

void frmMDI::runInBackground(const std::u16string& caption, TransferProgress& progress, std::function<void()> work,
                             std::function<void()> done) {
  uploadProgress_->run(caption, progress, std::move(work), std::move(done));
}

void frmMDI::onWindowThread(const std::function<void()>& work) {
  if (QThread::currentThread() == thread()) {
    work();
    return;
  }
  std::exception_ptr failure;
  QMetaObject::invokeMethod(
      this,
      [&] {
        try {
          work();
        } catch (...) {
          failure = std::current_exception();
        }
      },
      Qt::BlockingQueuedConnection);
  if (failure) std::rethrow_exception(failure);
}

void frmMDI::showDialog(Dialog d) {
  QPointer<QWidget>& dialog = dialogs_[d];
  if (!dialog) {
    switch (d) {
      case Dialog::Net: dialog = createFrmNet(*commands_, this); break;
      case Dialog::Tag: dialog = createFrmTag(*commands_, this); break;
      case Dialog::Stl1: dialog = createFrmStl1(*commands_, this); break;
      case Dialog::Stl2: dialog = createFrmStl2(*commands_, this); break;
      case Dialog::Ver: dialog = createFrmVer(this); break;
    }
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Dialogs without a place of their own open over the main window, not at the screen's corner.
    if (d == Dialog::Tag || d == Dialog::Stl1 || d == Dialog::Stl2) centreOver(*dialog, *this);
    returnFocusOnClose(*dialog);
  }
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}

void frmMDI::closeDialog(Dialog d) {
  if (QPointer<QWidget>& dialog = dialogs_[d]) dialog->close();
}

void frmMDI::showFindDialog(const FindDialogValues& values) {
  if (!findDialog_) {
    findDialog_ = new frmFnd(*commands_, this);
    findDialog_->setAttribute(Qt::WA_DeleteOnClose);
    returnFocusOnClose(*findDialog_);
  }
  findDialog_->fill(values);
  findDialog_->show();
  findDialog_->raise();
  findDialog_->activateWindow();
}

std::vector<RecoveryChoice> frmMDI::askRecovery(const std::vector<RecoveryOffer>& offers) {
  RecoveryDialog dialog(offers, this);
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  dialog.exec();
  QApplication::restoreOverrideCursor();
  return dialog.choices();
}

void frmMDI::requestClosePad(PadWindow& pad) {
  if (frmPad* p = padOf(pad)) p->close();
}

void frmMDI::requestCloseMain() { close(); }

void frmMDI::closeEvent(QCloseEvent* e) {
  if (!commands_->frmMDI_QueryUnload()) {
    e->ignore();
    return;
  }
  for (frmPad* pad : pads()) {
    pad->closeAccepted = true;
    pad->close();
  }
  // An upload still on its way is cancelled; its clean-up and last messages come before the program goes.
  uploadProgress_->cancelAndWait();
  commands_->frmMDI_Unload();
  for (auto& [d, dialog] : dialogs_) {
    if (dialog) dialog->close();
  }
  if (findDialog_) findDialog_->close();
  if (htmlCheckPanel_ && htmlCheckPanel_->isVisible()) htmlCheckPanel_->keepHeight();
  e->accept();
}

void frmMDI::showHtmlCheck(PadWindow& pad, HtmlCheckReport report) {
  if (frmPad* p = padOf(pad)) htmlCheckPanel_ = HtmlCheckPanel::showIn(*this, htmlCheckPanel_, app_->store, *p, report);
}

void frmMDI::goToNextHtmlProblem(PadWindow& pad) {
  frmPad* p = padOf(pad);
  if (p && htmlCheckPanel_ && htmlCheckPanel_->isVisible()) htmlCheckPanel_->goToNext(*p);
}
