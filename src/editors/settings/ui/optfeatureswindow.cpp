/*
 * Builds the option features window from the OptControls table and keeps it in step with the
 * codeplug. Each table entry becomes a tick box or a labelled list, laid out in twips in two
 * columns and two frames, plus three numeric entry boxes for the SWR maximum and the battery
 * protection limits. The constructor builds, fills, labels and shows the controls in that order
 * with loaded_ false, so the signals raised while filling store nothing. After that, each tick,
 * list choice or left entry box pushes one settings command naming its control, and showPlace uses
 * that id to put the keyboard back on it.
 */
#include "editors/settings/ui/optfeatureswindow.h"

#include "app/commands/edithistory.h"
#include "app/ui/twips.h"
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

// The window's sizes and places, in twips.
constexpr struct {
    int top = 200;        // first row of both columns
    int rowPitch = 420;   // from one list to the next
    int tickPitch = 330;  // from one tick box to the next
    int comboWidth = 1300;
    int boxWidth = 700;     // an entry box
    int leftComboX = 2000;  // lists of the left column
    int frameX = 150;
    int frameTop = 330;    // first row inside a frame, below its caption
    int frameRight = 150;  // from a frame's lists to its right edge
    int frameGap = 120;    // below each frame and below "SWR Protect"
    int rightX = 3700;     // tick boxes of the right column
    int rightComboX = 6000;
    int buttonsGap = 200;  // from the lowest control to the buttons
    int buttonWidth = 1100;
    int buttonHeight = 375;
    int buttonGap = 150;
    int margin = 250;  // right of and below the buttons
} kLayout{};

}  // namespace

// When the window sits in a multi-document area, the sub-window frame is closed rather than the
// bare widget inside it.
void CloseDocumentWindow(QWidget* w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->close();
    else
        w->close();
}

FrmOptFeatures::FrmOptFeatures(const EditorContext& context) : ctx_(context) {
    setObjectName(QStringLiteral("FrmOptFeatures"));
    // Filling the lists and setting values emits currentIndexChanged and toggled; with loaded_
    // false, SaveOptFeat and leaveTextBox return, so building the window pushes no commands.
    loaded_ = false;
    // The order matters: fillLists needs the lists, and showValues reads the entry texts fillLists
    // put in them.
    buildControls();
    fillLists();
    setCaptions();
    showValues();
    loaded_ = true;
    // Undo, redo, an import or another window's edit put other values in place.
    const auto showAgain = [this] {
        loaded_ = false;
        ShowRB();
        showValues();
        loaded_ = true;
    };
    DocNotifier* n = &ctx_.doc.notifier();
    // With this window as the context, the connections end when the window is destroyed.
    connect(n, &DocNotifier::optionsChanged, this, showAgain);
    connect(n, &DocNotifier::toneChanged, this, showAgain);
    connect(n, &DocNotifier::contentReloaded, this, showAgain);
}

FrmOptFeatures::~FrmOptFeatures() {
    // A focused entry box loses the focus while the widgets are torn down: nothing may reach
    // this half-destroyed window any more.
    loaded_ = false;
    // Focus-out during teardown emits left, which would call leaveTextBox on a partly destroyed
    // window, so the boxes' connections to this window are cut.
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
            // Tick ids of 300 and up are numbered from 300, the others from 100: id 305 is named
            // "Check2_5" and id 103 is named "Check1_3".
            box->setObjectName(id >= 300 ? QStringLiteral("Check2_%1").arg(id - 300)
                                         : QStringLiteral("Check1_%1").arg(id - 100));
            // Hidden controls are still created and registered so that they show and keep their
            // stored values.
            box->setVisible(c.place != OptPlace::Hidden);
            ticks_.insert(id, box);
            connect(box, &QCheckBox::toggled, this, [this, id] { SaveOptFeat(id); });
            continue;
        }
        QWidget* parent = this;
        // Lists of the public frame are its children, so their geometry below is in the frame's
        // coordinates.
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
        // Only the SWR maximum box sits in the window itself; the two battery boxes belong to the
        // battery frame.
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
    const auto& L = kLayout;
    // Lists inside a frame line up with the left column's, in the frame's coordinates.
    const int frameComboX = L.leftComboX - L.frameX;
    // This takes the first list's size hint, so the table must hold at least one list control.
    const int comboH = combos_.first()->sizeHint().height();
    // A row is never shorter than the list's natural height, even when rowPitch converts to fewer
    // pixels.
    const int rowH = std::max(comboH, Twips(this, L.rowPitch));
    const int comboW = Twips(this, L.comboWidth);
    // 1850 + 1300 + 150 = 3300 twips, so both frames have the same width.
    const int frameW = Twips(this, frameComboX + L.comboWidth + L.frameRight);
    const int gap = Twips(this, L.frameGap);
    // Lists of one place are stacked in table order, one row apart; x is given in twips and y is
    // already in pixels. Labels are placed later, in setCaptions.
    auto placeRows = [&](OptPlace place, int x, int& y) {
        for (const OptControlDef& c : OptControls()) {
            if (c.place != place || c.kind == OptKind::Tick) continue;
            combos_.value(c.id)->setGeometry(Twips(this, x), y, comboW, comboH);
            y += rowH;
        }
    };

    int leftY = Twips(this, L.top);
    placeRows(OptPlace::LeftUpper, L.leftComboX, leftY);
    int frameY = Twips(this, L.frameTop);
    placeRows(OptPlace::LeftPublic, frameComboX, frameY);
    // After the rows, frameY is the bottom of the last row inside the frame, so it serves as the
    // frame's height.
    publicFrame_->setGeometry(Twips(this, L.frameX), leftY, frameW, frameY);
    leftY += publicFrame_->height() + gap;
    frameY = Twips(this, L.frameTop);
    // The battery boxes are stacked like list rows, starting below the frame's caption.
    for (int box = kBattMinBox; box <= kBattMaxBox; ++box) {
        text2_[box]->setGeometry(Twips(this, frameComboX), frameY, Twips(this, L.boxWidth), comboH);
        frameY += rowH;
    }
    batteryFrame_->setGeometry(Twips(this, L.frameX), leftY, frameW, frameY);
    leftY += batteryFrame_->height() + gap;
    placeRows(OptPlace::LeftLower, L.leftComboX, leftY);

    int rightY = Twips(this, L.top);
    for (const OptControlDef& c : OptControls()) {
        if (c.place != OptPlace::Right || c.kind != OptKind::Tick) continue;
        QCheckBox* box = ticks_.value(c.id);
        // Each tick box is centred in a row of at least tickPitch height.
        const int h = std::max(box->sizeHint().height(), Twips(this, L.tickPitch));
        box->move(Twips(this, L.rightX), rightY + (h - box->sizeHint().height()) / 2);
        if (c.id == 103) {
            // The SWR maximum stands beside "SWR Protect".
            const int boxH = std::max(h, comboH);
            // The entry box and the tick box are centred together in a row as tall as the taller
            // of the two, with the frame gap added below it.
            text2_[kSwrMaxBox]->setGeometry(Twips(this, L.rightComboX),
                                            rightY + (boxH - comboH) / 2, Twips(this, L.boxWidth),
                                            comboH);
            box->move(box->x(), rightY + (boxH - box->sizeHint().height()) / 2);
            rightY += boxH + gap;
        } else {
            rightY += h;
        }
    }
    // The right column's lists continue below its tick boxes.
    placeRows(OptPlace::Right, L.rightComboX, rightY);

    // The buttons go below whichever column ends lower. The right edge is 6000 + 1300 = 7300
    // twips, so Help spans 6200 to 7300 and Close spans 4950 to 6050.
    const int bottom = std::max(leftY, rightY) + Twips(this, L.buttonsGap);
    const int bw = Twips(this, L.buttonWidth), bh = Twips(this, L.buttonHeight);
    const int right = Twips(this, L.rightComboX + L.comboWidth);
    helpButton_->setGeometry(right - bw, bottom, bw, bh);
    closeButton_->setGeometry(right - 2 * bw - Twips(this, L.buttonGap), bottom, bw, bh);
    setContentSize(QSize(right + Twips(this, L.margin), bottom + bh + Twips(this, L.margin)));
}

void FrmOptFeatures::fillLists() {
    for (const OptControlDef& c : OptControls()) {
        // Tick ids have no list, so value() gives null and they are skipped.
        if (QComboBox* combo = combos_.value(c.id)) {
            combo->clear();
            combo->addItems(OptEntries(c.list, ctx_.lang(), ctx_.doc.cp));
        }
    }
}

void FrmOptFeatures::setCaptions() {
    const int lang = ctx_.lang();
    setWindowTitle(OptWindowText(OptText::Caption, lang));
    publicFrame_->setTitle(OptWindowText(OptText::PublicFrame, lang));
    batteryFrame_->setTitle(OptWindowText(OptText::BatteryFrame, lang));
    for (const OptControlDef& c : OptControls()) {
        // Language index 2 takes each control's zh text; every other index takes the en text.
        const QString text = QString::fromUtf8(lang == 2 ? c.zh : c.en);
        if (QCheckBox* box = ticks_.value(c.id)) {
            box->setText(text);
            // Resizes the box to fit its new caption, since buttons and captions differ in width
            // between languages.
            box->adjustSize();
        }
        if (QLabel* label = labels_.value(c.id)) {
            label->setText(text);
            PlaceLabel(label, combos_.value(c.id));
        }
    }
    for (int box = 0; box < 3; ++box) {
        label3_[box]->setText(OptBoxLabel(box));
        PlaceLabel(label3_[box], text2_[box]);
    }
    closeButton_->setText(txt::Close()[lang]);
    helpButton_->setText(txt::Help()[lang]);
}

void FrmOptFeatures::showValues() {
    for (const OptControlDef& c : OptControls()) {
        const int stored = c.field(ctx_.doc.cp.RadioSet);
        if (QCheckBox* box = ticks_.value(c.id)) box->setChecked(OptShownTick(c.id, stored));
        if (QComboBox* combo = combos_.value(c.id)) {
            QStringList entries;
            for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
            // The index is chosen from the texts actually in the list, so a stored value that is
            // not listed still maps to a shown entry.
            combo->setCurrentIndex(OptShownIndex(c.kind, stored, entries));
        }
    }
    showTextBoxes();
}

void FrmOptFeatures::showTextBoxes() {
    const OptFeatureRec& opt = ctx_.doc.cp.RadioSet.Opt;
    text2_[kSwrMaxBox]->setText(TenthsText(opt.SwrMax));
    text2_[kBattMinBox]->setText(TenthsText(opt.BattProtMin));
    text2_[kBattMaxBox]->setText(TenthsText(opt.BattProtMax));
}

void FrmOptFeatures::SaveOptFeat(int id) {
    if (!loaded_) return;
    const OptControlDef* c = FindOptControl(id);
    // An id that is not in the table changes nothing.
    if (!c) return;
    int value = 0;
    if (QCheckBox* box = ticks_.value(id)) {
        value = box->isChecked() ? 1 : 0;
    } else if (QComboBox* combo = combos_.value(id)) {
        // The stored number may depend on both the index and the entry text, together with the
        // current settings.
        value =
            OptChoiceValue(ctx_.doc.cp.RadioSet, id, combo->currentIndex(), combo->currentText());
    } else {
        return;
    }
    // Each change becomes one command carrying the control's id.
    pushValues(id, {{c->field, value}});
}

void FrmOptFeatures::ShowRB() {
    QComboBox* roger = combos_.value(28);
    // The previous state is restored rather than set to true, because showAgain calls this while
    // loaded_ is already false.
    const bool wasLoaded = loaded_;
    loaded_ = false;
    // Clearing and refilling change the current index; without the guard, SaveOptFeat(28) would
    // store a value the user never chose.
    roger->clear();
    const QStringList entries = OptEntries(OptList::Roger, ctx_.lang(), ctx_.doc.cp);
    roger->addItems(entries);
    // The stored tone is always listed after the tone clean-up, so storing the selection would
    // write back the same number; when it is not listed, Off is shown and the value is kept.
    roger->setCurrentIndex(
        OptShownIndex(OptKind::NumberOrOff, ctx_.doc.cp.RadioSet.Opt.PublicRogerTone, entries));
    loaded_ = wasLoaded;
}

void FrmOptFeatures::pushValues(int id, std::vector<SettingsValue> values) {
    EditPlace place;
    place.window = EditWindow::Options;
    // showPlace reads this same id back when the command is undone or redone.
    place.field = id;
    ctx_.edits().push(
        new SetSettingsCommand(ctx_.doc, EditKind::OptionFeatures, place, std::move(values)));
}

void FrmOptFeatures::leaveTextBox(int box) {
    if (!loaded_) return;
    if (box == kSwrMaxBox) {
        // The box is rewritten with the normalised text, and the stored tenths are taken from that
        // same text, so the box and the field agree.
        const QString shown = SwrLeaveText(text2_[box]->text());
        text2_[box]->setText(shown);
        pushValues(kTextBoxId + box,
                   {{[](RadioSetRec& r) -> Int& { return r.Opt.SwrMax; }, TenthsOf(shown)}});
        return;
    }
    text2_[box]->setText(VoltageLeaveText(text2_[box]->text()));
    QString minText = text2_[kBattMinBox]->text();
    QString maxText = text2_[kBattMaxBox]->text();
    // Both limits are put in order after one of them changes, then shown and stored in one
    // command, so an undo restores them together.
    OrderVoltages(minText, maxText);
    text2_[kBattMinBox]->setText(minText);
    text2_[kBattMaxBox]->setText(maxText);
    pushValues(kTextBoxId + box,
               {{[](RadioSetRec& r) -> Int& { return r.Opt.BattProtMin; }, TenthsOf(minText)},
                {[](RadioSetRec& r) -> Int& { return r.Opt.BattProtMax; }, TenthsOf(maxText)}});
}

void FrmOptFeatures::commitPendingEdits() {
    QWidget* focused = focusWidget();
    for (int box = 0; box < 3; ++box) {
        // Only the focused box can hold an entry that has not been taken over yet; the others
        // already ran their leave rule when they lost the focus.
        if (focused == text2_[box]) leaveTextBox(box);
    }
}

void FrmOptFeatures::showPlace(const EditPlace& place) {
    if (place.window != EditWindow::Options) return;
    const int id = place.field;
    QWidget* control = nullptr;
    // Ids 200 to 202 stand for the three entry boxes; any other id is looked up among the lists
    // first, then the tick boxes.
    if (id >= kTextBoxId && id < kTextBoxId + 3)
        control = text2_[id - kTextBoxId];
    else if (QComboBox* combo = combos_.value(id))
        control = combo;
    else
        control = ticks_.value(id);
    // Hidden controls keep their values but cannot take the keyboard.
    if (control && control->isVisibleTo(this) && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

void FrmOptFeatures::closeEvent(QCloseEvent* e) {
    // The focused box does not lose its focus before the window closes, so its typed value is
    // taken over here first.
    commitPendingEdits();
    DocumentWindow::closeEvent(e);
}

DocumentWindow* createOptFeaturesWindow(const EditorContext& context, EditorHost&) {
    return new FrmOptFeatures(context);
}

}  // namespace zelt
