/*
 * Builds a modal dialog that lists the given backups in the order passed, one row each, and
 * reports which row is selected. The constructor fills a tree widget with five columns, selects
 * the first row and keeps OK enabled only while some row is selected. chosenIndex maps the
 * selected row back to its position in the list that was passed in. QtBackupChooser runs the
 * dialog and returns that index on accept, or -1 on cancel.
 */
#include "app/ui/frmrestore.h"

#include "app/safety_texts.h"
#include "app/ui/commonbuttons.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zelt {

namespace {
// The dialog's sizes, in pixels; the rest follows its layout.
constexpr struct {
    // These are only minimums: the list gets stretch 1 in the layout below, so it grows with the
    // dialog.
    int listWidth = 460;  // the smallest backup list: all five columns
    int listHeight = 220;
} kLayout{};
// The list's columns.
enum { kColDate, kColTime, kColModel, kColSize, kColCheck, kColumns };
}  // namespace

FrmRestore::FrmRestore(const QList<BackupEntry>& backups, int langIndex, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FrmRestore"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(txt::safety::RestoreTitle(langIndex));

    hint_ = new QLabel(txt::safety::RestoreHint(langIndex), this);
    hint_->setObjectName(QStringLiteral("LabelHint"));
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("BackupList"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHeaderLabels({txt::safety::BackupDate(langIndex), txt::safety::BackupTime(langIndex),
                            txt::safety::BackupModel(langIndex), txt::safety::BackupSize(langIndex),
                            txt::safety::BackupState(langIndex)});
    // The hint label's mnemonic, if its text has one, moves focus to the list.
    hint_->setBuddy(list_);
    // Dates, times and sizes with digits only, whatever the user's locale.
    for (const BackupEntry& b : backups) {
        // Each item is appended to the end of the list, so row i shows backups[i]; chosenIndex
        // depends on this one-to-one order.
        auto* item = new QTreeWidgetItem(list_);
        item->setText(kColDate, b.when.toString(QStringLiteral("yyyy-MM-dd")));
        item->setText(kColTime, b.when.toString(QStringLiteral("HH:mm:ss")));
        item->setText(kColModel, b.model);
        // A negative size leaves the cell blank. For example, a size of -1 shows nothing, and 2048
        // shows "2048".
        item->setText(kColSize, b.size < 0 ? QString() : QString::number(b.size));
        item->setTextAlignment(kColSize, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(kColCheck, txt::safety::BackupCheckText(b.check, langIndex));
        // Only the Damaged verdict is coloured; the other verdicts keep the default text colour.
        if (b.check == BackupCheck::Damaged) item->setForeground(kColCheck, Qt::red);
        // The full path is shown as the date cell's tooltip, not as a column of its own.
        item->setToolTip(kColDate, b.path);
    }
    // The columns are sized after every row exists, so the widest text in any row sets each width;
    // the last column then stretches to fill the rest.
    for (int c = 0; c < kColumns; ++c) list_->resizeColumnToContents(c);
    list_->header()->setStretchLastSection(true);
    list_->setMinimumSize(kLayout.listWidth, kLayout.listHeight);
    // With no backups nothing is selected, and OK stays disabled.
    if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));

    okButton_ = new QPushButton(this);
    okButton_->setObjectName(QStringLiteral("CommandOK"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("CommandCancel"));
    SetOKCancelCaptions(*this, QStringLiteral("CommandOK"), QStringLiteral("CommandCancel"),
                        langIndex);
    // This sets the starting state because the selection made above fired before the selection
    // handler below was connected.
    okButton_->setEnabled(chosenIndex() >= 0);

    auto* column = new QVBoxLayout(this);
    column->addWidget(hint_);
    column->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    column->addLayout(buttons);

    connect(list_, &QTreeWidget::itemSelectionChanged, this,
            [this] { okButton_->setEnabled(chosenIndex() >= 0); });
    // Activating a row accepts the dialog straight away, with that row as the choice.
    connect(list_, &QTreeWidget::itemActivated, this, &QDialog::accept);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

int FrmRestore::chosenIndex() const {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    // Single selection means at most one item is selected; its top-level position is the backup's
    // index.
    return selected.isEmpty() ? -1 : list_->indexOfTopLevelItem(selected.constFirst());
}

int QtBackupChooser::choose(const QList<BackupEntry>& backups, int langIndex, QWidget* parent) {
    FrmRestore dialog(backups, langIndex, parent);
    // chosenIndex is read after exec returns, while the dialog still exists on the stack.
    return dialog.exec() == QDialog::Accepted ? dialog.chosenIndex() : -1;
}

}  // namespace zelt
