#include "ui/qt_common_dialog.h"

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

#include "core/failure.h"
#include "platform/qt_text.h"
#include "ui/focus_return.h"
#include "ui/substitute_font_entry.h"

namespace {
constexpr char16_t kCancelled[] = u"キャンセルが選択されました。";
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

QStringList QtCommonDialog::nameFilters(const std::u16string& filter) {
  const QStringList parts = toQString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& p : patterns) {
      p = p.trimmed();
      if (p == QLatin1String("*.*")) p = QStringLiteral("*");
    }
    // Qt reads the patterns from the last parentheses; the description keeps its own.
    filters.append(parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
  }
  return filters;
}

void QtCommonDialog::cancelled() {
  if (CancelError) throw Failure(Failure::kCancelError, kCancelled);
  FileName.clear();
}

void QtCommonDialog::showFileDialog(bool save) {
  LiteralFileDialog dialog(parent_);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The patterns stand in the descriptions already.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // A typed name that names no file is handed on as it is; opening it then reports the failure.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDirectory(QDir::currentPath());
  const QStringList filters = nameFilters(Filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.first());
  }
  if (!FileName.empty()) dialog.selectFile(toQString(FileName));
  showDetailsWhole(dialog);

  const FocusReturn focusBack;
  if (dialog.exec() != QDialog::Accepted || dialog.chosen().isEmpty()) {
    cancelled();
    return;
  }
  const QString chosen = QDir::toNativeSeparators(QFileInfo(dialog.chosen()).absoluteFilePath());
  FileName = toU16(chosen);
  QDir::setCurrent(QFileInfo(chosen).absolutePath());
}

void QtCommonDialog::ShowOpen() { showFileDialog(false); }

void QtCommonDialog::ShowSave() { showFileDialog(true); }

void QtCommonDialog::ShowFont(EditorFont& font) {
  QFont initial(toQString(font.name));
  if (font.size > 0) initial.setPointSizeF(font.size);
  initial.setBold(font.bold);
  initial.setItalic(font.italic);
  // The dialog opens on the family that draws the font; a stored name drawn by a substitute is then
  // listed and selected in its place.
  QFont listed = initial;
  listed.setFamily(QFontInfo(initial).family());

  QFontDialog dialog(listed, parent_);
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  offerSubstituteFontName(dialog, initial.family());
  keepSampleVisible(dialog);
  // Without the effects flag underline and strike-out are not offered: the choice would not be taken.
  constexpr int kEffectsFlag = 0x100;
  if (!(Flags & kEffectsFlag)) {
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
      if (!group->findChildren<QCheckBox*>().isEmpty()) group->hide();
    }
  }
  const FocusReturn focusBack;
  if (dialog.exec() != QDialog::Accepted) {
    if (CancelError) throw Failure(Failure::kCancelError, kCancelled);
    return;
  }
  const QFont chosen = dialog.selectedFont();
  font.name = toU16(chosen.family());
  font.size = static_cast<float>(chosen.pointSizeF());
  font.bold = chosen.bold();
  font.italic = chosen.italic();
}
