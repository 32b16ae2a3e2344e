// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/recovery_dialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt_text.h"

namespace {
// Lists the recovery offers in a tree and records a choice for each. The buttons go through
// decideSelected or decideAll to decide, which writes the choice and removes the row, so the list
// holds just the offers still undecided. When it is empty the dialog accepts itself. Choices are
// written at once, so those made before the dialog is closed stand, and the caller should read
// choices() whatever the result of the dialog.
constexpr char16_t kTitle[] = u"文書の復元";
constexpr char16_t kExplanation[] =
    u"前回 Pelodek が正しく終了しなかったため、保存されていない文書が残っています。\n"
    u"復元した文書は、保存するまでどこにも書き込まれません。";
constexpr char16_t kColumns[][8] = {u"ﾀｲﾄﾙ", u"日時", u"ｻｲｽﾞ"};
constexpr int kRowRole = Qt::UserRole;  // the offer's index
}  // namespace

// Every offer starts as Keep, which is what an undecided one remains.
RecoveryDialog::RecoveryDialog(const std::vector<RecoveryOffer>& offers, QWidget* parent)
    : QDialog(parent), choices_(offers.size(), RecoveryChoice::Keep), list_(new QTreeWidget(this)) {
  setWindowTitle(toQString(kTitle));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(toQString(kExplanation), this));

  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  QStringList headers;
  for (const auto* column : kColumns) headers << toQString(column);
  list_->setHeaderLabels(headers);
  // Groups the digits of the size: 12345 bytes appear as 12,345.
  const QLocale locale(QLocale::Japanese, QLocale::Japan);
  for (size_t i = 0; i < offers.size(); ++i) {
    const RecoveryOffer& offer = offers[i];
    const QString when =
        QDateTime::fromMSecsSinceEpoch(offer.savedAtMs).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    auto* row =
        new QTreeWidgetItem(list_, {toQString(offer.title), when,
                                    locale.toString(static_cast<qulonglong>(offer.bytes)) + QStringLiteral(" ﾊﾞｲﾄ")});
    // Rows move up as others are removed, so each item carries the index of its offer.
    row->setData(0, kRowRole, static_cast<int>(i));
    row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  }
  // Also selects the first row, so the buttons for the selection have something to act on at once.
  // With no offers the item is null and nothing is selected.
  list_->setCurrentItem(list_->topLevelItem(0));
  list_->header()->setStretchLastSection(false);
  list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  // Half-width katakana are drawn from a fallback font that the measured sizes underrate: room to spare.
  const QFontMetrics metrics = list_->fontMetrics();
  // The wider of header and widest cell counts, plus four average characters: a header of 60, a
  // cell of 110 and an average of 7 give 110 + 28 = 138.
  for (int column : {1, 2}) {
    int width = list_->header()->sectionSizeHint(column);
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
      width = std::max(width, metrics.horizontalAdvance(list_->topLevelItem(row)->text(column)));
    }
    list_->setColumnWidth(column, width + 4 * metrics.averageCharWidth());
  }
  layout->addWidget(list_);

  auto* buttons = new QDialogButtonBox(this);
  const struct {
    const char16_t* caption;
    RecoveryChoice choice;
    bool all;
  } kButtons[] = {
      {u"復元(&R)", RecoveryChoice::Restore, false},
      {u"破棄(&D)", RecoveryChoice::Discard, false},
      {u"すべて復元(&A)", RecoveryChoice::Restore, true},
      {u"すべて破棄(&L)", RecoveryChoice::Discard, true},
  };
  for (const auto& b : kButtons) {
    // ActionRole neither accepts nor rejects, so the dialog stays open for the remaining rows.
    QPushButton* button = buttons->addButton(toQString(b.caption), QDialogButtonBox::ActionRole);
    // Keeps Enter from restoring or discarding by accident.
    button->setAutoDefault(false);
    // Copied by value because the click comes after the constructor has returned and kButtons is
    // gone.
    const RecoveryChoice choice = b.choice;
    if (b.all)
      connect(button, &QPushButton::clicked, this, [this, choice] { decideAll(choice); });
    else
      connect(button, &QPushButton::clicked, this, [this, choice] { decideSelected(choice); });
  }
  buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(640, 320);
}

void RecoveryDialog::decideSelected(RecoveryChoice choice) {
  const QList<QTreeWidgetItem*> selected = list_->selectedItems();
  // The row is looked up afresh for each item, as every call to decide shifts the rows below: with
  // rows 1 and 3 selected, the second is at row 2 by its turn.
  for (QTreeWidgetItem* item : selected) decide(list_->indexOfTopLevelItem(item), choice);
  if (list_->topLevelItemCount() == 0) accept();
}

void RecoveryDialog::decideAll(RecoveryChoice choice) {
  while (list_->topLevelItemCount() > 0) decide(0, choice);
  accept();
}

void RecoveryDialog::decide(int row, RecoveryChoice choice) {
  // Taking the item out passes its ownership to this method, hence the delete below.
  QTreeWidgetItem* item = list_->takeTopLevelItem(row);
  // Uses the stored index, not the row: once offer 0 is gone, offer 2 sits in row 1 but still sets
  // choices_[2].
  choices_[static_cast<size_t>(item->data(0, kRowRole).toInt())] = choice;
  delete item;
}
