/*
 * Builds the language dialog: a label, a combo of language names, and OK and Cancel buttons. All
 * captions and names come from text tables indexed by the current app_.LangIndex. On OK, the
 * chosen text is matched back to a language number. PrevLangIndex keeps the old number only when
 * it changes, and the setting is written before the dialog accepts. An event filter stops Enter in
 * the combo from pressing the default OK button.
 */
#include "app/ui/frmsetlanguage.h"

#include "app/appstate.h"
#include "app/settings.h"
#include "app/ui/commonbuttons.h"
#include "base/texttables.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace zelt {

namespace {
// The dialog's sizes, in pixels; the rest follows its layout.
constexpr struct {
    // This is a minimum width; the grid can make the combo wider.
    int languageListWidth = 140;  // the narrowest language list
} kLayout{};
}  // namespace

FrmSetLanguage::FrmSetLanguage(AppState& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("FrmSetLanguage"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    modeLabel_ = new QLabel(this);
    modeLabel_->setObjectName(QStringLiteral("Label1"));
    languageCombo_ = new QComboBox(this);
    languageCombo_->setObjectName(QStringLiteral("Combo1"));
    languageCombo_->setMinimumWidth(kLayout.languageListWidth);
    // The filter sees the combo's key presses before the combo does; eventFilter relies on this.
    languageCombo_->installEventFilter(this);
    modeLabel_->setBuddy(languageCombo_);
    okButton_ = new QPushButton(this);
    okButton_->setObjectName(QStringLiteral("Command1"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("Command2"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(modeLabel_, 0, 0, Qt::AlignRight);
    grid->addWidget(languageCombo_, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    grid->addLayout(buttons, 1, 0, 1, 2);

    // Captions and the list, in the current language.
    const int lang = app_.LangIndex;
    // lang is used directly as an index into the caption tables.
    setWindowTitle(txt::LangSetup()[lang]);
    modeLabel_->setText(txt::LangMode()[lang]);
    languageCombo_->addItem(txt::LangName(txt::kItemEnglish, lang));
    // With EnglishOnly equal to 1, the list holds English alone.
    if (app_.EnglishOnly != 1) languageCombo_->addItem(txt::LangName(txt::kItemChinese, lang));
    SetOKCancelCaptions(*this, QStringLiteral("Command1"), QStringLiteral("Command2"), lang);
    // The current language is found by its shown name. If no entry matches, the combo keeps its
    // first entry.
    const int current = languageCombo_->findText(txt::LangName(lang, lang));
    if (current >= 0) languageCombo_->setCurrentIndex(current);

    connect(okButton_, &QPushButton::clicked, this, &FrmSetLanguage::onOk);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

bool FrmSetLanguage::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the list moves on to the next control, as Tab does.
    if (watched == languageCombo_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            // Returning true consumes the key, so neither the combo nor OK, the dialog's default
            // button, acts on it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmSetLanguage::onOk() {
    const int lang = app_.LangIndex;
    const QString chosen = languageCombo_->currentText();
    // If the text matches neither name, the language stays the same.
    int newIndex = lang;
    // The names are built with the same current language as the combo entries, so a chosen entry
    // always compares equal to its own name.
    if (chosen == txt::LangName(txt::kItemEnglish, lang))
        newIndex = 1;
    else if (chosen == txt::LangName(txt::kItemChinese, lang))
        newIndex = 2;
    // Choosing the language already in use leaves PrevLangIndex as it was.
    if (newIndex != app_.LangIndex) {
        app_.PrevLangIndex = app_.LangIndex;
        app_.LangIndex = newIndex;
    }
    // The setting is written on every OK, changed or not.
    WriteSetting(app_, QStringLiteral("CurrentLanguage"), app_.LangIndex);
    accept();
}

}  // namespace zelt
