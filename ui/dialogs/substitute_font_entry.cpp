// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/substitute_font_entry.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QStringListModel>
#include <algorithm>
#include <memory>

namespace {

// The dialog's own widgets, in the order it makes them: the family, style and size lists and boxes.
struct FontDialogParts {
  QListView* families = nullptr;
  QListView* styles = nullptr;
  QListView* sizes = nullptr;
  QLineEdit* styleBox = nullptr;
  QLineEdit* sizeBox = nullptr;
  QLineEdit* sample = nullptr;
};

// Finds the widgets by position, so it relies on the dialog making them in that order. If any of
// them is missing it returns all null pointers, so a caller need only test one.
FontDialogParts partsOf(QFontDialog& dialog) {
  FontDialogParts parts;
  const QList<QListView*> lists = dialog.findChildren<QListView*>();
  QList<QLineEdit*> boxes = dialog.findChildren<QLineEdit*>();
  parts.sample = dialog.findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"));
  // With the sample box taken out, indexes 0, 1 and 2 are the family, style and size boxes.
  boxes.removeAll(parts.sample);
  if (lists.size() < 3 || boxes.size() < 3 || !parts.sample) return {};
  parts.families = lists[0];
  parts.styles = lists[1];
  parts.sizes = lists[2];
  parts.styleBox = boxes[1];
  parts.sizeBox = boxes[2];
  return parts;
}

// Setting the list resets the model, and the modelReset handler below calls this again; the early
// return for a name already listed ends that recursion.
void insertSorted(QStringListModel& model, const QString& name) {
  QStringList names = model.stringList();
  if (names.contains(name)) return;
  names.insert(std::lower_bound(names.begin(), names.end(), name) - names.begin(), name);
  model.setStringList(names);
}

}  // namespace

void offerSubstituteFontName(QFontDialog& dialog, const QString& name) {
  const QString substitute = QFontInfo(QFont(name)).family();
  const FontDialogParts parts = partsOf(dialog);
  auto* model = parts.families ? qobject_cast<QStringListModel*>(parts.families->model()) : nullptr;
  if (!model || substitute == name || QFontDatabase::families().contains(name)) return;

  // The lambdas outlive this call, so they capture by value; as the connections' context, the
  // dialog ends them with itself.
  const auto chosenIsName = [parts, name] { return parts.families->currentIndex().data().toString() == name; };
  // Qt knows no such family: it would list no styles and draw the sample in its default font.
  const auto drawWithSubstitute = [parts, name, chosenIsName] {
    if (!chosenIsName()) return;
    QFont sample =
        QFontDatabase::font(QFontInfo(QFont(name)).family(), parts.styleBox->text(), parts.sizeBox->text().toInt());
    // Only the family name is replaced, so the weight and slant found for the substitute's style
    // stay in the font.
    sample.setFamily(name);
    parts.sample->setFont(sample);
  };
  // After the dialog's own handling of a choice, which finds no styles or sizes for the name, those of the
  // substitute are offered, keeping the size last shown.
  auto lastSize = std::make_shared<QString>(parts.sizeBox->text());
  QObject::connect(parts.sizeBox, &QLineEdit::textChanged, &dialog, [lastSize](const QString& size) {
    if (!size.isEmpty()) *lastSize = size;
  });
  const auto offerSubstitutesRows = [parts, substitute, chosenIsName, lastSize] {
    if (!chosenIsName()) return;
    auto* styles = qobject_cast<QStringListModel*>(parts.styles->model());
    auto* sizes = qobject_cast<QStringListModel*>(parts.sizes->model());
    if (!styles || !sizes) return;
    if (styles->stringList().isEmpty()) {
      styles->setStringList(QFontDatabase::styles(substitute));
      // Selecting a row normally runs this function again through the style list's connection.
      // That inner run finds the styles filled and goes on to the sizes, which the outer run then
      // leaves alone.
      parts.styles->setCurrentIndex(styles->index(0));
    }
    if (sizes->stringList().isEmpty()) {
      QStringList offered;
      for (const int size : QFontDatabase::pointSizes(substitute, parts.styleBox->text()))
        offered << QString::number(size);
      sizes->setStringList(offered);
      // A copy, because selecting a row can change the size box and, through it, the remembered
      // size.
      const QString size = *lastSize;
      if (const qsizetype row = offered.indexOf(size); row >= 0)
        parts.sizes->setCurrentIndex(sizes->index(static_cast<int>(row)));
      // A size that is not offered is kept too: with 13 remembered and only 12 and 14 offered,
      // indexOf gives -1 and the box still gets 13.
      parts.sizeBox->setText(size);
    }
  };
  // Slots run in the order of connection, so these come after the ones the dialog connected
  // earlier.
  QObject::connect(parts.families->selectionModel(), &QItemSelectionModel::currentChanged, &dialog,
                   offerSubstitutesRows);
  QObject::connect(parts.styles->selectionModel(), &QItemSelectionModel::currentChanged, &dialog, offerSubstitutesRows);
  QObject::connect(&dialog, &QFontDialog::currentFontChanged, &dialog, drawWithSubstitute);
  // A change of the writing system lists the families afresh.
  QObject::connect(model, &QAbstractItemModel::modelReset, &dialog, [model, name] { insertSorted(*model, name); });

  // Read before the insertion, since resetting the model loses the current index.
  const bool wasCurrent = parts.families->currentIndex().data().toString() == substitute;
  insertSorted(*model, name);
  if (wasCurrent) {
    // This must follow the connections above, which fill the styles and sizes for the name.
    parts.families->setCurrentIndex(model->index(static_cast<int>(model->stringList().indexOf(name))));
    drawWithSubstitute();
  }
}

// Each call appends the Japanese characters again, so call it once per dialog.
void keepSampleVisible(QFontDialog& dialog) {
  if (auto* sample = dialog.findChild<QLineEdit*>(QStringLiteral("qt_fontDialog_sampleEdit"))) {
    sample->setMinimumHeight(sample->fontMetrics().height() * 3);
    sample->setText(sample->text() + QStringLiteral(" あア亜"));
  }
}
