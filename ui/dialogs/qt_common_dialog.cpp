// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/qt_common_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTreeView>

#include "platform/qt_text.h"
#include "ui/dialogs/focus_return.h"
#include "ui/dialogs/substitute_font_entry.h"

namespace {
constexpr char16_t kReplaceQuestion[] = u"%1 は既にあります。\n置き換えますか?";

// Takes a typed name as the name: Qt's dialog reads double quotes as a list of names ("a" "b"), so that
// q"uo te".html would become uo te. Names without a quote take Qt's own way.
class LiteralFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  // The chosen file, absolute.
  QString chosen() const { return literal_.isEmpty() ? selectedFiles().value(0) : literal_; }

  void accept() override {
    auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    const QString typed = edit ? edit->text() : QString();
    if (!typed.contains(u'"')) {
      QFileDialog::accept();
      return;
    }
    const QString path = QDir(directory()).absoluteFilePath(typed);
    const QFileInfo info(path);
    if (info.isDir()) {
      setDirectory(path);
      edit->clear();
      return;
    }
    if (acceptMode() == AcceptSave && info.exists() &&
        QMessageBox::warning(this, windowTitle(), toQString(kReplaceQuestion).arg(info.fileName()),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
      return;
    }
    literal_ = path;
    done(Accepted);
  }

 private:
  QString literal_;
};

// Size, type and date columns as wide as what they show, so that nothing is cut off with an ellipsis.
void showDetailsWhole(QFileDialog& dialog) {
  auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!details) return;
  QHeaderView* header = details->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < header->count(); ++column) {
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
  dialog.resize(dialog.sizeHint().expandedTo(QSize(760, 440)));
}
}  // namespace

QStringList QtCommonDialog::nameFilters(const std::vector<FileFilter>& filters) {
  QStringList names;
  for (const FileFilter& filter : filters) {
    QStringList patterns;
    for (const std::u16string& pattern : filter.patterns) {
      const QString p = toQString(pattern).trimmed();
      patterns.append(p == QLatin1String("*.*") ? QStringLiteral("*") : p);
    }
    // Qt reads the patterns from the last parentheses; the description keeps its own.
    names.append(toQString(filter.description) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                 QLatin1Char(')'));
  }
  return names;
}

std::optional<std::u16string> QtCommonDialog::showFileDialog(const std::vector<FileFilter>& filters,
                                                             const std::u16string& offered, bool save) {
  LiteralFileDialog dialog(parent_);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The patterns stand in the descriptions already.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // A typed name that names no file is handed on as it is; opening it then reports the failure.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDirectory(QDir::currentPath());
  const QStringList names = nameFilters(filters);
  if (!names.isEmpty()) {
    dialog.setNameFilters(names);
    dialog.selectNameFilter(names.first());
  }
  if (!offered.empty()) dialog.selectFile(toQString(offered));
  showDetailsWhole(dialog);

  const FocusReturn focusBack;
  if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty()) return std::nullopt;
  const QString chosen = QDir::toNativeSeparators(QFileInfo(dialog.chosen()).absoluteFilePath());
  QDir::setCurrent(QFileInfo(chosen).absolutePath());
  return toU16(chosen);
}

std::optional<std::u16string> QtCommonDialog::ShowOpen(const std::vector<FileFilter>& filters) {
  return showFileDialog(filters, u"", false);
}

std::optional<std::u16string> QtCommonDialog::ShowSave(const std::vector<FileFilter>& filters,
                                                       const std::u16string& offered) {
  return showFileDialog(filters, offered, true);
}

std::optional<EditorFont> QtCommonDialog::ShowFont(const EditorFont& current) {
  QFont initial(toQString(current.name));
  if (current.size > 0) initial.setPointSizeF(current.size);
  initial.setBold(current.bold);
  initial.setItalic(current.italic);
  // The dialog opens on the family that draws the font; a stored name drawn by a substitute is then
  // listed and selected in its place.
  QFont listed = initial;
  listed.setFamily(QFontInfo(initial).family());

  QFontDialog dialog(listed, parent_);
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  offerSubstituteFontName(dialog, initial.family());
  keepSampleVisible(dialog);
  // Underline and strike-out are not offered: the choice would not be taken.
  for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
    if (!group->findChildren<QCheckBox*>().isEmpty()) group->hide();
  }
  const FocusReturn focusBack;
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QFont chosen = dialog.selectedFont();
  EditorFont font = current;
  font.name = toU16(chosen.family());
  font.size = static_cast<float>(chosen.pointSizeF());
  font.bold = chosen.bold();
  font.italic = chosen.italic();
  return font;
}
