#include "app/ui/frmcompare.h"

#include "app/compare_texts.h"
#include "app/ui/commonbuttons.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelt {

namespace {
// The list's smallest size: about this many characters across and lines down.
constexpr struct {
    int columns = 64;
    int rows = 14;
    int emptyRows = 3;  // the height when there is nothing but "No differences."
} kLayout{};
}  // namespace

FrmCompare::FrmCompare(const QStringList& differences, int langIndex, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCompare"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(txt::compare::Title(langIndex));

    hint_ = new QLabel(txt::compare::Hint(langIndex), this);
    hint_->setObjectName(QStringLiteral("LabelHint"));
    // Which side is which matters only when there is a difference to read.
    hint_->setVisible(!differences.isEmpty());

    list_ = new QPlainTextEdit(this);
    list_->setObjectName(QStringLiteral("TextDifferences"));
    list_->setReadOnly(true);
    list_->setLineWrapMode(QPlainTextEdit::NoWrap);
    list_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    list_->setPlainText(differences.isEmpty() ? txt::compare::NoDifferences(langIndex)
                                              : differences.join(QLatin1Char('\n')));
    const QFontMetrics fm(list_->font());
    list_->setMinimumSize(fm.averageCharWidth() * kLayout.columns, fm.lineSpacing() * kLayout.rows);
    // A single "No differences." needs no room for a list.
    if (differences.isEmpty()) list_->setFixedHeight(fm.lineSpacing() * kLayout.emptyRows);
    hint_->setBuddy(list_);

    closeButton_ = new QPushButton(this);
    closeButton_->setObjectName(QStringLiteral("CommandClose"));
    closeButton_->setDefault(true);
    ApplyCommonButtons(*this, langIndex);

    auto* column = new QVBoxLayout(this);
    column->addWidget(hint_);
    column->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton_);
    column->addLayout(buttons);

    connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
}

QStringList FrmCompare::shownLines() const {
    return list_->toPlainText().split(QLatin1Char('\n'));
}

}  // namespace zelt
