#include "app/ui/frmprogress.h"
#include "app/ui/twips.h"

#include "app/appstate.h"
#include "app/dialog_texts.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace zelt {

namespace {
// The window's sizes and places, in pixels unless named in twips.
constexpr struct {
    int width = 420;
    int height = 150;
    int margin = 16;  // left and right of the bar
    int barTop = 58;
    int barHeight = 22;
    int labelTop = 20;
    int labelHeight = 24;
    int percentFromMiddle = 10;  // Label2 starts this far right of the window's middle
    int percentWidth = 48;
    int labelGapTw = 10;  // Label1 ends this far left of Label2
    int buttonTop = 100;
    int buttonWidth = 96;
    int buttonHeight = 28;
} kLayout{};
}  // namespace

FrmProgress::FrmProgress(AppState& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("FrmProgress"));
    // A title and a close button only: the window manager is told exactly which buttons to
    // draw, so the window cannot be minimised (and hide the program with it) or maximised.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kLayout.width, kLayout.height);

    captionLabel_ = new QLabel(this);
    captionLabel_->setObjectName(QStringLiteral("Label1"));
    captionLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    captionLabel_->setFixedHeight(kLayout.labelHeight);
    percentLabel_ = new QLabel(this);
    percentLabel_->setObjectName(QStringLiteral("Label2"));
    percentLabel_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("ProgressBar1"));
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);
    bar_->setGeometry(kLayout.margin, kLayout.barTop, kLayout.width - 2 * kLayout.margin,
                      kLayout.barHeight);
    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("cmdCancel"));
    // Enter must not end a transfer by accident: only a click, Space on the button or Escape.
    cancelButton_->setAutoDefault(false);
    cancelButton_->setDefault(false);
    cancelButton_->setGeometry(kLayout.width - kLayout.margin - kLayout.buttonWidth,
                               kLayout.buttonTop, kLayout.buttonWidth, kLayout.buttonHeight);
    connect(cancelButton_, &QPushButton::clicked, this, &FrmProgress::cancelByUser);
}

void FrmProgress::ChangShowByLanguage() {
    setWindowTitle(titleOverride_.isEmpty() ? txt::progress::Title(opKind_, app_.LangIndex)
                                            : titleOverride_);
    captionLabel_->setText(txt::progress::Label1(app_.LangIndex));
    cancelButton_->setText(txt::progress::Cancel(app_.LangIndex));
}

void FrmProgress::justSize() {
    // Label2 sits in the middle of the window; Label1 ends 10 twips left of it.
    percentLabel_->setGeometry(kLayout.width / 2 + kLayout.percentFromMiddle, kLayout.labelTop,
                               kLayout.percentWidth, kLayout.labelHeight);
    PlaceLabel(captionLabel_, percentLabel_, kLayout.labelGapTw);
}

void FrmProgress::showProgress(int opKind) {
    opKind_ = opKind;
    closingByEngine_ = false;
    ChangShowByLanguage();
    bar_->setValue(0);
    percentLabel_->setText(QStringLiteral("0%"));
    justSize();
    // The window is kept between operations: whatever state it was left in, it opens normal.
    setWindowState(Qt::WindowNoState);
    show();
    raise();
    activateWindow();
}

void FrmProgress::SetProgressValue(int percent) {
    const int p = qBound(0, percent, 100);
    bar_->setValue(p);
    percentLabel_->setText(QString::number(p) + QLatin1Char('%'));
}

void FrmProgress::closeProgress() {
    closingByEngine_ = true;
    QDialog::done(QDialog::Accepted);
    closingByEngine_ = false;
}

void FrmProgress::reject() {
    cancelByUser();
}

void FrmProgress::cancelByUser() {
    // Only an open window that the engine is not closing itself has anything to cancel.
    if (closingByEngine_ || !isVisible()) return;
    close();
}

void FrmProgress::closeEvent(QCloseEvent* event) {
    if (closingByEngine_ || !isVisible()) {
        event->accept();
        return;
    }
    // The user closed the window: it goes, and the operation ends as a failure. It is hidden
    // before the operation ends, so that the messages of that end never show above it.
    event->accept();
    hide();
    if (onUserClose) onUserClose();
}

}  // namespace zelt
