// FrmToneTips: the roger-beep tone editor, one tab per tone, with a bar picture of the tone and
// playback on a speaker.
#pragma once

#include "app/ui/editorhost.h"
#include "editors/settings/beep.h"
#include "model/records.h"

#include <QList>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTabBar;

namespace zelt {

class TonePicture;

class FrmToneTips : public DocumentWindow {
    Q_OBJECT
  public:
    FrmToneTips(const EditorContext& context, EditorHost& host, std::shared_ptr<Speaker> speaker,
                std::shared_ptr<ToneTimer> timer);
    ~FrmToneTips() override;

    int currentTone() const { return curTone_; }
    bool playing() const { return playing_; }
    // The tone being played, or the last one played.
    int playedTone() const;

    // The Play button: starts playing the current tone and returns at once; the main loop
    // plays it step by step. Play stays disabled until the playback has ended.
    void play();
    // The Stop button: playback ends before its next step, and a silence in progress ends at
    // once. Play is enabled again at once; pressed while the stopped playback's last sound
    // still ends, it starts the next playback once that sound is over.
    void stop();

    // Shows tone place.item on its tab and puts the keyboard on step place.field's frequency
    // list (step 0: the tone's repeat list).
    void showPlace(const EditPlace& place) override;

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    struct Playback;

    // Starts a playback of the current tone, unless it has nothing to play.
    void startPlayback();
    // The player's end of a playback: Play is offered again, or the next playback starts.
    void playbackEnded();
    void buildControls();
    void setCaptions();
    void fillLists();
    void showTone();
    void chooseTab(int index);
    void repeatChanged(int position);
    void intervalChanged(int position);
    void stepFreChanged(int step);
    void stepLengthChanged(int step, int position);
    // Pushes the edited copy of the shown tone; when the command is refused, list (if any) shows
    // shownBefore again.
    void pushTone(const RBToneRec& edited, int step, QComboBox* list, int shownBefore);
    // Clean-up after the set of defined tones may have changed; the channel and option windows
    // list the tones again.
    // Selects a position without it counting as a user change.
    void selectQuietly(QComboBox* combo, int index);
    RBToneRec& tone();

    EditorContext ctx_;
    std::unique_ptr<Playback> playback_;
    bool loaded_ = false;
    bool playing_ = false;
    bool playAgain_ = false;  // Play pressed while a stopped playback's last sound still ends
    int curTone_ = 1;

    QTabBar* tabs_ = nullptr;
    QComboBox* repeatList_ = nullptr;    // Combo1_0
    QComboBox* intervalList_ = nullptr;  // Combo2_0
    QList<QComboBox*> freLists_;         // Combo3_0..13
    QList<QComboBox*> lengthList_;       // Combo4_0..13
    QComboBox* freCodeList_ = nullptr;   // Combo5, hidden
    QList<QLabel*> stepLabels_;          // Label5_0..13
    QLabel* repeatLabel_ = nullptr;      // Label1_0
    QLabel* intervalLabel_ = nullptr;    // Label2_0
    QLabel* freHeads_[2] = {};           // Label3_0, Label3_1
    QLabel* lengthHeads_[2] = {};        // Label4_0, Label4_1
    TonePicture* picture_ = nullptr;     // Picture1_0
    QPushButton* playButton_ = nullptr;  // Command1_0
    QPushButton* stopButton_ = nullptr;  // Command2_0
    QPushButton* closeButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
};

}  // namespace zelt
