/*
 * Builds the support bundle dialog: an intro, one bulleted label per fixed item, two check boxes
 * for the optional document and backup, a closing note, and Save and Cancel buttons. The backup
 * box is disabled when haveBackup is false, and options() reports a backup only if the box is both
 * enabled and ticked. Every label, box and button gets its visible text as its accessible name.
 */
#include "app/ui/frmsupport.h"

#include "app/support_texts.h"
#include "base/msgcatalog.h"
#include "base/texttables.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelt {

namespace {

// The indent is applied as a left contents margin on both the item labels and the check boxes, so
// they line up.
constexpr int kItemIndent = 16;  // pixels before each listed item

}  // namespace

FrmSupportBundle::FrmSupportBundle(int langIndex, bool haveBackup, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmSupportBundle"));
    setWindowTitle(txt::support::Title(langIndex));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(txt::support::Intro(langIndex), this);
    intro->setObjectName(QStringLiteral("lblIntro"));
    layout->addWidget(intro);
    const QStringList items = txt::support::FixedItems(langIndex);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QLabel(QStringLiteral("• ") + items.at(i), this);
        // The item labels are numbered from 1: lblItem1, lblItem2 and so on.
        item->setObjectName(QStringLiteral("lblItem%1").arg(i + 1));
        item->setWordWrap(true);
        item->setContentsMargins(kItemIndent, 0, 0, 0);
        layout->addWidget(item);
    }
    chkDocument_ = new QCheckBox(txt::support::DocumentItem(langIndex), this);
    chkDocument_->setObjectName(QStringLiteral("chkDocument"));
    chkBackup_ = new QCheckBox(txt::support::BackupItem(langIndex), this);
    chkBackup_->setObjectName(QStringLiteral("chkBackup"));
    // The box is disabled, not hidden, so it still shows what a bundle can hold.
    chkBackup_->setEnabled(haveBackup);
    for (QCheckBox* box : {chkDocument_, chkBackup_}) {
        box->setAccessibleName(box->text());
        box->setContentsMargins(kItemIndent, 0, 0, 0);
        layout->addWidget(box);
    }
    auto* nothingElse = new QLabel(txt::support::NothingElse(langIndex), this);
    nothingElse->setObjectName(QStringLiteral("lblNothingElse"));
    layout->addWidget(nothingElse);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save =
        buttons->addButton(txt::support::SaveButton(langIndex), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("cmdSave"));
    // Save is the default button, so Enter saves.
    save->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(MsgText(Msg::CapCancel, langIndex), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // The mnemonic ampersand is dropped from the name; for example, a caption "&Save" gives the
    // name "Save".
    for (QPushButton* b : {save, cancel}) b->setAccessibleName(b->text().remove(QLatin1Char('&')));
    // The button box emits these signals from the roles given when the buttons were added.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // This runs last so that every label created above, the intro and the note included, is
    // covered.
    for (QLabel* label : findChildren<QLabel*>()) label->setAccessibleName(label->text());
}

SupportBundleOptions FrmSupportBundle::options() const {
    SupportBundleOptions o;
    o.document = chkDocument_->isChecked();
    // A box that is disabled but ticked still counts as no backup.
    o.backup = chkBackup_->isEnabled() && chkBackup_->isChecked();
    return o;
}

}  // namespace zelt
