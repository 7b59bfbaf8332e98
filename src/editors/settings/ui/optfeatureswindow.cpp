#include "editors/settings/ui/optfeatureswindow.h"

#include "app/appstate.h"
#include "base/texttables.h"
#include "editors/settings/optfeatures.h"
#include "editors/settings/ui/settingswidgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

namespace zelt {

namespace {

// Layout in twips.
constexpr int kRowPitch = 420;
constexpr int kTickPitch = 330;
constexpr int kComboWidth = 1300;
constexpr int kLeftComboX = 2000;
constexpr int kFrameX = 150;
constexpr int kFrameComboX = kLeftComboX - kFrameX;
constexpr int kFrameTop = 330;  // first row inside a frame, below its caption
constexpr int kRightX = 3700;
constexpr int kRightComboX = 6000;
constexpr int kBoxWidth = 700;
constexpr int kTop = 200;

}  // namespace

void CloseDocumentWindow(QWidget* w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->close();
    else
        w->close();
}

FrmOptFeatures::FrmOptFeatures(AppState& app) : app_(app) {
    setObjectName(QStringLiteral("FrmOptFeatures"));
    loaded_ = false;
    buildControls();
    fillLists();
    setCaptions();
    showValues();
    loaded_ = true;
    // Undo and redo put other values in place.
    connect(&app_.notifier, &DocNotifier::contentReloaded, this, [this] {
        loaded_ = false;
        ShowRB();
        showValues();
        loaded_ = true;
    });
}

FrmOptFeatures::~FrmOptFeatures() {
    // A focused entry box loses the focus while the widgets are torn down: nothing may reach
    // this half-destroyed window any more.
    loaded_ = false;
    for (NumericLineEdit* box : text2_) disconnect(box, nullptr, this, nullptr);
}

void FrmOptFeatures::buildControls() {
    publicFrame_ = new QGroupBox(this);
    publicFrame_->setObjectName(QStringLiteral("FramePublic"));
    batteryFrame_ = new QGroupBox(this);
    batteryFrame_->setObjectName(QStringLiteral("FrameBattery"));

    // The controls, named and connected; placed below.
    for (const OptControlDef& c : OptControls()) {
        const int id = c.id;
        if (c.kind == OptKind::Tick) {
            auto* box = new QCheckBox(this);
            box->setObjectName(id >= 300 ? QStringLiteral("Check2_%1").arg(id - 300)
                                         : QStringLiteral("Check1_%1").arg(id - 100));
            box->setVisible(c.place != OptPlace::Hidden);
            ticks_.insert(id, box);
            connect(box, &QCheckBox::toggled, this, [this, id] { SaveOptFeat(id); });
            continue;
        }
        QWidget* parent = this;
        if (c.place == OptPlace::LeftPublic) parent = publicFrame_;
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("Combo1_%1").arg(id));
        auto* label = new QLabel(parent);
        label->setObjectName(QStringLiteral("Label1_%1").arg(id));
        combo->setVisible(c.place != OptPlace::Hidden);
        label->setVisible(c.place != OptPlace::Hidden);
        combos_.insert(id, combo);
        labels_.insert(id, label);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, id] { SaveOptFeat(id); });
    }
    for (int box = 0; box < 3; ++box) {
        QWidget* parent = box == kSwrMaxBox ? static_cast<QWidget*>(this) : batteryFrame_;
        text2_[box] = new NumericLineEdit(parent);
        text2_[box]->setObjectName(QStringLiteral("Text2_%1").arg(box));
        label3_[box] = new QLabel(parent);
        label3_[box]->setObjectName(QStringLiteral("Label3_%1").arg(box));
        connect(text2_[box], &NumericLineEdit::left, this, [this, box] { leaveTextBox(box); });
    }
    closeButton_ = new QPushButton(this);
    closeButton_->setObjectName(QStringLiteral("CommandClose"));
    helpButton_ = new QPushButton(this);
    helpButton_->setObjectName(QStringLiteral("CommandHelp"));
    connect(closeButton_, &QPushButton::clicked, this, [this] { CloseDocumentWindow(this); });

    // Placement, in twips converted to pixels.
    const int comboH = combos_.first()->sizeHint().height();
    const int rowH = std::max(comboH, Twips(this, kRowPitch));
    const int comboW = Twips(this, kComboWidth);
    const int frameW = Twips(this, kFrameComboX + kComboWidth + 150);
    const int gap = Twips(this, 120);
    auto placeRows = [&](OptPlace place, int x, int& y) {
        for (const OptControlDef& c : OptControls()) {
            if (c.place != place || c.kind == OptKind::Tick) continue;
            combos_.value(c.id)->setGeometry(Twips(this, x), y, comboW, comboH);
            y += rowH;
        }
    };

    int leftY = Twips(this, kTop);
    placeRows(OptPlace::LeftUpper, kLeftComboX, leftY);
    int frameY = Twips(this, kFrameTop);
    placeRows(OptPlace::LeftPublic, kFrameComboX, frameY);
    publicFrame_->setGeometry(Twips(this, kFrameX), leftY, frameW, frameY);
    leftY += publicFrame_->height() + gap;
    frameY = Twips(this, kFrameTop);
    for (int box = kBattMinBox; box <= kBattMaxBox; ++box) {
        text2_[box]->setGeometry(Twips(this, kFrameComboX), frameY, Twips(this, kBoxWidth), comboH);
        frameY += rowH;
    }
    batteryFrame_->setGeometry(Twips(this, kFrameX), leftY, frameW, frameY);
    leftY += batteryFrame_->height() + gap;
    placeRows(OptPlace::LeftLower, kLeftComboX, leftY);

    int rightY = Twips(this, kTop);
    for (const OptControlDef& c : OptControls()) {
        if (c.place != OptPlace::Right || c.kind != OptKind::Tick) continue;
        QCheckBox* box = ticks_.value(c.id);
        const int h = std::max(box->sizeHint().height(), Twips(this, kTickPitch));
        box->move(Twips(this, kRightX), rightY + (h - box->sizeHint().height()) / 2);
        if (c.id == 103) {
            // The SWR maximum stands beside "SWR Protect".
            const int boxH = std::max(h, comboH);
            text2_[kSwrMaxBox]->setGeometry(Twips(this, kRightComboX), rightY + (boxH - comboH) / 2,
                                            Twips(this, kBoxWidth), comboH);
            box->move(box->x(), rightY + (boxH - box->sizeHint().height()) / 2);
            rightY += boxH + gap;
        } else {
            rightY += h;
        }
    }
    placeRows(OptPlace::Right, kRightComboX, rightY);

    const int bottom = std::max(leftY, rightY) + Twips(this, 200);
    const int bw = Twips(this, 1100), bh = Twips(this, 375);
    const int right = Twips(this, kRightComboX + kComboWidth);
    helpButton_->setGeometry(right - bw, bottom, bw, bh);
    closeButton_->setGeometry(right - 2 * bw - Twips(this, 150), bottom, bw, bh);
    setContentSize(QSize(right + Twips(this, 250), bottom + bh + Twips(this, 250)));
}

void FrmOptFeatures::fillLists() {
    for (const OptControlDef& c : OptControls()) {
        if (QComboBox* combo = combos_.value(c.id)) {
            combo->clear();
            combo->addItems(OptEntries(c.list, app_.LangIndex, app_.doc.cp));
        }
    }
}

void FrmOptFeatures::setCaptions() {
    const int lang = app_.LangIndex;
    setWindowTitle(OptWindowText(OptText::Caption, lang));
    publicFrame_->setTitle(OptWindowText(OptText::PublicFrame, lang));
    batteryFrame_->setTitle(OptWindowText(OptText::BatteryFrame, lang));
    for (const OptControlDef& c : OptControls()) {
        const QString text = QString::fromUtf8(lang == 2 ? c.zh : c.en);
        if (QCheckBox* box = ticks_.value(c.id)) {
            box->setText(text);
            box->adjustSize();
        }
        if (QLabel* label = labels_.value(c.id)) {
            label->setText(text);
            AlignLabelTo(label, combos_.value(c.id));
        }
    }
    for (int box = 0; box < 3; ++box) {
        label3_[box]->setText(OptBoxLabel(box));
        AlignLabelTo(label3_[box], text2_[box]);
    }
    closeButton_->setText(txt::Close()[lang]);
    helpButton_->setText(txt::Help()[lang]);
}

void FrmOptFeatures::showValues() {
    for (const OptControlDef& c : OptControls()) {
        const int stored = c.field(app_.doc.cp.RadioSet);
        if (QCheckBox* box = ticks_.value(c.id)) box->setChecked(OptShownTick(c.id, stored));
        if (QComboBox* combo = combos_.value(c.id)) {
            QStringList entries;
            for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
            combo->setCurrentIndex(OptShownIndex(c.kind, stored, entries));
        }
    }
    showTextBoxes();
}

void FrmOptFeatures::showTextBoxes() {
    const OptFeatureRec& opt = app_.doc.cp.RadioSet.Opt;
    text2_[kSwrMaxBox]->setText(TenthsText(opt.SwrMax));
    text2_[kBattMinBox]->setText(TenthsText(opt.BattProtMin));
    text2_[kBattMaxBox]->setText(TenthsText(opt.BattProtMax));
}

void FrmOptFeatures::SaveOptFeat(int id) {
    if (!loaded_) return;
    if (QCheckBox* box = ticks_.value(id)) {
        StoreOptTick(app_.doc.cp, id, box->isChecked());
    } else if (QComboBox* combo = combos_.value(id)) {
        StoreOptChoice(app_.doc.cp, id, combo->currentIndex(), combo->currentText());
    }
    Q_EMIT app_.notifier.optionsChanged();
}

void FrmOptFeatures::ShowRB() {
    QComboBox* roger = combos_.value(28);
    const bool wasLoaded = loaded_;
    loaded_ = false;
    roger->clear();
    const QStringList entries = OptEntries(OptList::Roger, app_.LangIndex, app_.doc.cp);
    roger->addItems(entries);
    // The stored tone is always listed after the tone clean-up, so storing the selection would
    // write back the same number; when it is not listed, Off is shown and the value is kept.
    roger->setCurrentIndex(
        OptShownIndex(OptKind::NumberOrOff, app_.doc.cp.RadioSet.Opt.PublicRogerTone, entries));
    loaded_ = wasLoaded;
}

void FrmOptFeatures::leaveTextBox(int box) {
    OptFeatureRec& opt = app_.doc.cp.RadioSet.Opt;
    if (box == kSwrMaxBox) {
        const QString shown = SwrLeaveText(text2_[box]->text());
        text2_[box]->setText(shown);
        opt.SwrMax = TenthsOf(shown);
        return;
    }
    text2_[box]->setText(VoltageLeaveText(text2_[box]->text()));
    QString minText = text2_[kBattMinBox]->text();
    QString maxText = text2_[kBattMaxBox]->text();
    OrderVoltages(minText, maxText);
    text2_[kBattMinBox]->setText(minText);
    text2_[kBattMaxBox]->setText(maxText);
    opt.BattProtMin = TenthsOf(minText);
    opt.BattProtMax = TenthsOf(maxText);
}

void FrmOptFeatures::commitPendingEdits() {
    QWidget* focused = focusWidget();
    for (int box = 0; box < 3; ++box) {
        if (focused == text2_[box]) leaveTextBox(box);
    }
}

void FrmOptFeatures::closeEvent(QCloseEvent* e) {
    commitPendingEdits();
    DocumentWindow::closeEvent(e);
}

DocumentWindow* createOptFeaturesWindow(AppState& app, EditorHost&) {
    return new FrmOptFeatures(app);
}

}  // namespace zelt
