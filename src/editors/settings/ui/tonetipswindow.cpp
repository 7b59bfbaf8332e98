/*
 * Edits the document's roger-beep tones in a window with one tab per tone. Each tab shows a repeat
 * list, an interval list, a frequency list and a length list for every step, a bar picture of the
 * tone, and Play and Stop buttons. The constructor builds and places the controls, fills the lists
 * and then shows the tone of the current tab. Each list change copies the tone, changes one field
 * and pushes the copy as a command through pushTone; document notifications show the tone again.
 * The loaded_ flag separates user changes from programmatic ones, and playing_ with playAgain_
 * chains a Play pressed after Stop onto the end of the stopped sound.
 */
#include "editors/settings/ui/tonetipswindow.h"
#include "app/commands/edithistory.h"
#include "app/ui/twips.h"

#include "base/texttables.h"
#include "editors/settings/rbtone.h"
#include "editors/settings/tonetexts.h"
#include "editors/settings/ui/optfeatureswindow.h"
#include "editors/settings/ui/settingswidgets.h"
#include "editors/settings/ui/speakermodule.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>

namespace zelt {

// The bar picture of a tone, drawn in twips on a white background.
class TonePicture : public QWidget {
    Q_OBJECT

  public:
    // Only a reference to the codeplug is kept, so every paint reads the tone as the document
    // holds it now; the codeplug must outlive the widget.
    TonePicture(const Codeplug& cp, QWidget* parent) : QWidget(parent), cp_(cp) {}
    // Any number outside 1..kRogerTones paints only the white background.
    void setTone(int n) {
        tone_ = n;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (tone_ < 1 || tone_ > kRogerTones) return;
        // The widget's pixel size is turned into twips, and the painter is scaled so that bar
        // coordinates given in twips land on pixels; the horizontal DPI serves both axes.
        const double pxPerTwip = logicalDpiX() / double(kTwipsPerInch);
        const int innerW = int(width() / pxPerTwip);
        const int innerH = int(height() / pxPerTwip);
        p.scale(pxPerTwip, pxPerTwip);
        // RBToneBars lays out the tone's bars inside the twip area just measured; each bar rises
        // from its base by its height.
        for (const ToneBar& bar : RBToneBars(cp_.RadioSet.RBTone[tone_], innerW, innerH)) {
            // The top edge is base minus height; normalized() swaps the edges when the height is
            // negative, so fillRect still covers the bar.
            const QRect r(bar.x, bar.base - bar.height, bar.width, bar.height);
            // Odd steps are drawn red and even steps blue, so neighbouring steps stand apart.
            p.fillRect(r.normalized(), bar.step % 2 == 1 ? Qt::red : Qt::blue);
        }
    }

  private:
    const Codeplug& cp_;
    int tone_ = 0;
};

// The player with the speaker and timer it uses; they go with the window, and a sound or
// silence in progress with them.
struct FrmToneTips::Playback {
    std::shared_ptr<Speaker> speaker;
    std::shared_ptr<ToneTimer> timer;
    // Declared after speaker and timer: members are built in declaration order, so *speaker and
    // *timer exist when the player receives them. They are destroyed in reverse, so the player
    // goes first. Both pointers must be non-null.
    TonePlayer player;
    Playback(const Codeplug& cp, std::shared_ptr<Speaker> s, std::shared_ptr<ToneTimer> t)
        : speaker(std::move(s)), timer(std::move(t)), player(cp, *speaker, *timer) {}
};

namespace {

// The window's sizes and places, in twips.
constexpr struct {
    // Each value is turned into pixels with Twips only when the controls are placed.
    int margin = 120;  // left of and above the tabs
    int comboWidth = 1000;
    int stepPitch = 380;                 // from one step's lists to the next
    // Index 0 is the left column of steps and index 1 the right column.
    int columnFre[2] = {1900, 6700};     // the frequency lists of each column
    int columnLength[2] = {3500, 8300};  // the length lists of each column
    int belowTabs = 200;                 // from the tabs to the repeat lists
    int sectionGap = 150;                // above the headings and above the picture
    int belowHeads = 60;                 // from the headings to the first step
    int pictureX = 200;                  // the picture and the Play button
    int pictureHeight = 1500;
    int belowPicture = 200;
    int buttonWidth = 1100;
    int buttonHeight = 375;
    int buttonGap = 150;
    int rightMargin = 250;  // right of and below the buttons
} kLayout{};
// Step index i goes to column i / 7 and row i % 7; for example, i = 9 lands in column 1, row 2.
// The column arrays have two entries, so kToneSteps may be at most 2 * kStepsPerColumn.
constexpr int kStepsPerColumn = 7;

}  // namespace

FrmToneTips::FrmToneTips(const EditorContext& context, EditorHost&,
                         std::shared_ptr<Speaker> speaker, std::shared_ptr<ToneTimer> timer)
    : ctx_(context),
      playback_(std::make_unique<Playback>(context.doc.cp, std::move(speaker), std::move(timer))) {
    // Each end of a playback comes back here; the destructor clears this callback before stopping
    // the player.
    playback_->player.onEnded = [this] { playbackEnded(); };
    setObjectName(QStringLiteral("FrmToneTips"));
    buildControls();
    // Adding the first tab makes it current, so the window starts on tone 1.
    curTone_ = tabs_->currentIndex() + 1;
    setCaptions();
    fillLists();
    showTone();
    // Until this point, every tab and list signal raised while building and filling the controls
    // was ignored by the handlers' loaded_ check.
    loaded_ = true;
    // Undo, redo and an import put other tones in place.
    const auto showAgain = [this] {
        showTone();
        picture_->update();
    };
    connect(&ctx_.doc.notifier(), &DocNotifier::toneChanged, this, showAgain);
    connect(&ctx_.doc.notifier(), &DocNotifier::contentReloaded, this, showAgain);
}

// loaded_ is cleared so no list change during teardown is pushed as an edit. onEnded is cleared
// before Stop so that stopping cannot call back into a window being destroyed.
FrmToneTips::~FrmToneTips() {
    loaded_ = false;
    playback_->player.onEnded = nullptr;
    playback_->player.Stop();
}

int FrmToneTips::playedTone() const {
    return playback_->player.toneNo();
}

void FrmToneTips::buildControls() {
    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("TabStrip1"));
    // The tabs start without text; they get it below for measuring and again in setCaptions.
    for (int n = 1; n <= kRogerTones; ++n) tabs_->addTab(QString());
    tabs_->setExpanding(false);
    connect(tabs_, &QTabBar::currentChanged, this, &FrmToneTips::chooseTab);

    auto makeCombo = [this](const QString& name) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->setMaxVisibleItems(16);
        return c;
    };
    auto makeLabel = [this](const QString& name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        return l;
    };
    repeatList_ = makeCombo(QStringLiteral("Combo1_0"));
    intervalList_ = makeCombo(QStringLiteral("Combo2_0"));
    repeatLabel_ = makeLabel(QStringLiteral("Label1_0"));
    intervalLabel_ = makeLabel(QStringLiteral("Label2_0"));
    for (int k = 0; k < 2; ++k) {
        freHeads_[k] = makeLabel(QStringLiteral("Label3_%1").arg(k));
        lengthHeads_[k] = makeLabel(QStringLiteral("Label4_%1").arg(k));
    }
    for (int i = 0; i < kToneSteps; ++i) {
        stepLabels_ << makeLabel(QStringLiteral("Label5_%1").arg(i));
        freLists_ << makeCombo(QStringLiteral("Combo3_%1").arg(i));
        lengthList_ << makeCombo(QStringLiteral("Combo4_%1").arg(i));
    }
    // The hidden list holds one entry per frequency code, and its positions are the codes;
    // stepFreChanged finds the visible text here to get the code.
    freCodeList_ = makeCombo(QStringLiteral("Combo5"));
    freCodeList_->hide();
    picture_ = new TonePicture(ctx_.doc.cp, this);
    picture_->setObjectName(QStringLiteral("Picture1_0"));
    auto makeButton = [this](const QString& name) {
        auto* b = new QPushButton(this);
        b->setObjectName(name);
        return b;
    };
    playButton_ = makeButton(QStringLiteral("Command1_0"));
    stopButton_ = makeButton(QStringLiteral("Command2_0"));
    closeButton_ = makeButton(QStringLiteral("CommandClose"));
    helpButton_ = makeButton(QStringLiteral("CommandHelp"));

    connect(repeatList_, &QComboBox::currentIndexChanged, this, &FrmToneTips::repeatChanged);
    connect(intervalList_, &QComboBox::currentIndexChanged, this, &FrmToneTips::intervalChanged);
    for (int i = 0; i < kToneSteps; ++i) {
        const int step = i + 1;
        // Each lambda captures the 1-based step number, so list i reports step i + 1.
        connect(freLists_[i], &QComboBox::currentIndexChanged, this,
                [this, step] { stepFreChanged(step); });
        connect(lengthList_[i], &QComboBox::currentIndexChanged, this,
                [this, step](int position) { stepLengthChanged(step, position); });
    }
    connect(playButton_, &QPushButton::clicked, this, &FrmToneTips::play);
    connect(stopButton_, &QPushButton::clicked, this, &FrmToneTips::stop);
    connect(closeButton_, &QPushButton::clicked, this, [this] { CloseDocumentWindow(this); });

    // Placement.
    const auto& L = kLayout;
    // Every list takes the repeat list's hinted height.
    const int comboH = repeatList_->sizeHint().height();
    const int comboW = Twips(this, L.comboWidth);
    // The pitch is kept at least two pixels taller than a list so rows never overlap; for example,
    // comboH 22 and a converted stepPitch of 20 give a pitch of 24.
    const int pitch = std::max(comboH + 2, Twips(this, L.stepPitch));
    // Wide enough for the lists and for all eight tabs.
    tabs_->move(Twips(this, L.margin), Twips(this, L.margin));
    // Tab texts are set here, before setCaptions, because the tab bar's size hint depends on them
    // and sets the window's right edge.
    for (int k = 0; k < tabs_->count(); ++k)
        tabs_->setTabText(k, ToneTipText(tonetext::kTab, ctx_.lang()) + QLatin1Char(' ') +
                                 QString::number(k + 1));
    // The right edge is the larger of the right column's length-list end and the tabs' end; the
    // picture and the buttons stretch to it.
    const int right = std::max(Twips(this, L.columnLength[1] + L.comboWidth),
                               tabs_->x() + tabs_->sizeHint().width());
    int y = tabs_->y() + tabs_->sizeHint().height() + Twips(this, L.belowTabs);
    repeatList_->setGeometry(Twips(this, L.columnFre[0]), y, comboW, comboH);
    intervalList_->setGeometry(Twips(this, L.columnFre[1]), y, comboW, comboH);
    y += pitch + Twips(this, L.sectionGap);
    for (int k = 0; k < 2; ++k) {
        freHeads_[k]->move(Twips(this, L.columnFre[k]), y);
        lengthHeads_[k]->move(Twips(this, L.columnLength[k]), y);
    }
    y += freHeads_[0]->sizeHint().height() + Twips(this, L.belowHeads);
    for (int i = 0; i < kToneSteps; ++i) {
        // For example, step index 9 goes to column 1, row 2, at y + 2 * pitch.
        const int column = i / kStepsPerColumn;
        const int row = i % kStepsPerColumn;
        freLists_[i]->setGeometry(Twips(this, L.columnFre[column]), y + row * pitch, comboW,
                                  comboH);
        lengthList_[i]->setGeometry(Twips(this, L.columnLength[column]), y + row * pitch, comboW,
                                    comboH);
    }
    y += kStepsPerColumn * pitch + Twips(this, L.sectionGap);
    const int pictureX = Twips(this, L.pictureX);
    picture_->setGeometry(pictureX, y, right - pictureX, Twips(this, L.pictureHeight));
    // bottom() is the last pixel row of the picture, top + height - 1.
    y = picture_->geometry().bottom() + Twips(this, L.belowPicture);
    const int bw = Twips(this, L.buttonWidth), bh = Twips(this, L.buttonHeight);
    const int gap = Twips(this, L.buttonGap);
    playButton_->setGeometry(pictureX, y, bw, bh);
    stopButton_->setGeometry(pictureX + bw + gap, y, bw, bh);
    // Help sits at the right edge, with Close one button width and a gap to its left.
    helpButton_->setGeometry(right - bw, y, bw, bh);
    closeButton_->setGeometry(right - 2 * bw - gap, y, bw, bh);
    // move left the tab bar at its default size; it is sized to its hint only now.
    tabs_->resize(tabs_->sizeHint());
    setContentSize(QSize(right + Twips(this, L.rightMargin), y + bh + Twips(this, L.rightMargin)));
}

void FrmToneTips::setCaptions() {
    const int lang = ctx_.lang();
    setWindowTitle(ToneTipText(tonetext::kCaption, lang));
    for (int k = 0; k < tabs_->count(); ++k)
        tabs_->setTabText(
            k, ToneTipText(tonetext::kTab, lang) + QLatin1Char(' ') + QString::number(k + 1));
    repeatLabel_->setText(ToneTipText(tonetext::kRecycleTimes, lang));
    intervalLabel_->setText(ToneTipText(tonetext::kInterTime, lang));
    for (int k = 0; k < 2; ++k) {
        freHeads_[k]->setText(ToneTipText(tonetext::kFrequency, lang));
        // adjustSize lets each heading take the width of its new text.
        freHeads_[k]->adjustSize();
        lengthHeads_[k]->setText(ToneTipText(tonetext::kToneLong, lang));
        lengthHeads_[k]->adjustSize();
    }
    playButton_->setText(ToneTipText(tonetext::kPlay, lang));
    stopButton_->setText(ToneTipText(tonetext::kStop, lang));
    // Each label is placed after its text is set, so PlaceLabel works with its final size.
    PlaceLabel(repeatLabel_, repeatList_);
    PlaceLabel(intervalLabel_, intervalList_);
    for (int i = 0; i < kToneSteps; ++i) {
        // Step label texts are consecutive text ids: label i uses kFirstStep + i.
        stepLabels_[i]->setText(ToneTipText(tonetext::kFirstStep + i, lang));
        PlaceLabel(stepLabels_[i], freLists_[i]);
    }
    closeButton_->setText(txt::Close()[lang]);
    helpButton_->setText(txt::Help()[lang]);
}

void FrmToneTips::fillLists() {
    const int lang = ctx_.lang();
    // In the repeat, interval and length lists, the list position is the stored code, as the
    // change handlers read it back.
    repeatList_->addItems(RepeatEntries(lang));
    // One time list serves the interval and every step length.
    const QStringList times = TimeEntries();
    intervalList_->addItems(times);
    freCodeList_->addItems(FreCodeEntries(lang));
    // Frequency lists are not indexed by code; their text is matched against freCodeList_.
    const QStringList fres = StepFreEntries(lang);
    for (int i = 0; i < kToneSteps; ++i) {
        lengthList_[i]->addItems(times);
        freLists_[i]->addItems(fres);
    }
}

RBToneRec& FrmToneTips::tone() {
    // Tones are indexed from 1 by curTone_.
    return ctx_.doc.cp.RadioSet.RBTone[curTone_];
}

void FrmToneTips::selectQuietly(QComboBox* combo, int index) {
    const bool wasLoaded = loaded_;
    loaded_ = false;
    // An index outside the list selects entry 0; for example, a stored code 300 in a list of 16
    // entries selects the first one.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : 0);
    // The earlier value is restored rather than set to true, so this also works during
    // construction, while loaded_ is still false.
    loaded_ = wasLoaded;
}

void FrmToneTips::showTone() {
    const RBToneRec& t = tone();
    selectQuietly(repeatList_, t.RepeatCount);
    selectQuietly(intervalList_, t.IntervalCode);
    for (int i = 0; i < kToneSteps; ++i) {
        // Steps are indexed from 1: list i shows Step[i + 1].
        const ToneStepRec& step = t.Step[i + 1];
        // A code without an entry (1..39, or outside 0..255) shows None.
        selectQuietly(freLists_[i], freLists_[i]->findText(FreCodeText(step.FreCode, ctx_.lang())));
        selectQuietly(lengthList_[i], step.TimeCode);
    }
    picture_->setTone(curTone_);
}

void FrmToneTips::chooseTab(int index) {
    // A negative index, or a choice of the tone already shown, changes nothing.
    if (!loaded_ || index < 0 || index + 1 == curTone_) return;
    curTone_ = index + 1;
    showTone();
}

void FrmToneTips::repeatChanged(int position) {
    if (!loaded_ || position < 0) return;
    // The document changes only through the command. Until then, tone() still holds the old value,
    // which is passed as the value to restore.
    RBToneRec edited = tone();
    edited.RepeatCount = Int(position);
    pushTone(edited, 0, repeatList_, tone().RepeatCount);
}

void FrmToneTips::intervalChanged(int position) {
    if (!loaded_ || position < 0) return;
    RBToneRec edited = tone();
    edited.IntervalCode = Int(position);
    pushTone(edited, 0, intervalList_, tone().IntervalCode);
}

void FrmToneTips::stepFreChanged(int step) {
    if (!loaded_) return;
    // The hidden list's position for the visible text is the frequency code; if no entry matches,
    // nothing is pushed.
    const int code = freCodeList_->findText(freLists_[step - 1]->currentText());
    if (code < 0) return;
    RBToneRec edited = tone();
    edited.Step[step].FreCode = Int(code);
    // No list is passed, so a refused frequency change is not put back here.
    pushTone(edited, step, nullptr, 0);
}

void FrmToneTips::stepLengthChanged(int step, int position) {
    if (!loaded_ || position < 0) return;
    RBToneRec edited = tone();
    edited.Step[step].TimeCode = Int(position);
    pushTone(edited, step, lengthList_[step - 1], tone().Step[step].TimeCode);
}

void FrmToneTips::pushTone(const RBToneRec& edited, int step, QComboBox* list, int shownBefore) {
    // step is 0 for the repeat and interval fields, and the step number otherwise.
    if (!ctx_.edits().push(new SetToneCommand(ctx_.doc, curTone_, edited, step)) && list) {
        // Refused (the last defined tone stays defined): the list shows the value kept.
        selectQuietly(list, shownBefore);
    }
}

void FrmToneTips::showPlace(const EditPlace& place) {
    if (place.window != EditWindow::Tones || place.item < 1 || place.item > kRogerTones) return;
    // The tab's change shows the tone.
    tabs_->setCurrentIndex(place.item - 1);
    const int step = place.field;
    // A field outside 1..kToneSteps puts the focus on the repeat list.
    QComboBox* list = step >= 1 && step <= kToneSteps ? freLists_[step - 1] : repeatList_;
    list->setFocus(Qt::OtherFocusReason);
}

void FrmToneTips::play() {
    if (playing_) {
        // Play after Stop, while the stopped playback's last sound still ends: the new
        // playback starts once that sound is over, never over it.
        if (playback_->player.stopped()) {
            playAgain_ = true;
            playButton_->setEnabled(false);
        }
        return;
    }
    startPlayback();
}

void FrmToneTips::startPlayback() {
    playAgain_ = false;
    TonePlayer& player = playback_->player;
    // If there is nothing to play, stop() enables Play again.
    if (!player.PrepareRBTone(curTone_)) {
        stop();
        return;
    }
    // Set before the first step sounds; a playback that ends at once resets them.
    playing_ = true;
    playButton_->setEnabled(false);
    // If PlayRBTone refuses, the end is handled at once, as the player would have done.
    if (!player.PlayRBTone()) playbackEnded();
}

void FrmToneTips::playbackEnded() {
    playing_ = false;
    // startPlayback clears playAgain_ first, so one queued Play starts only one more playback.
    if (playAgain_) {
        startPlayback();
        return;
    }
    playButton_->setEnabled(true);
}

void FrmToneTips::stop() {
    playAgain_ = false;
    // playing_ stays true until the player reports the end, and play() relies on that to queue a
    // Play pressed in the meantime.
    playback_->player.Stop();
    playButton_->setEnabled(true);
}

void FrmToneTips::closeEvent(QCloseEvent* e) {
    // Playback stops before the window closes.
    stop();
    DocumentWindow::closeEvent(e);
}

DocumentWindow* createToneTipsWindow(const EditorContext& context, EditorHost& host) {
    // The sound module beside the program; without it the user is told once per window and
    // tones play silently; so they do, with the same kind of note, when no sound output plays.
    const auto warn = [user = context.user](int text) {
        // Each callback asks context.user for a messenger only when it fires, so the message takes
        // the language of that moment; the reason fills the text's placeholder.
        return [user, text](const QString& reason) {
            const Messenger m = user();
            m.tell(ToneTipText(text, m.langIndex).arg(reason), MsgIcon::Warning);
        };
    };
    auto speaker = std::make_shared<ModuleSpeaker>(SpeakerModulePath(context.programDir),
                                                   warn(tonetext::kNoSoundModule),
                                                   warn(tonetext::kNoSoundOutput));
    // The speaker and a Qt timer go into the window's Playback, where the player uses them.
    return new FrmToneTips(context, host, std::move(speaker), std::make_shared<QtToneTimer>());
}

}  // namespace zelt

#include "tonetipswindow.moc"
