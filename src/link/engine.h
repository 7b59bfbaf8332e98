// The read and write operations: one event-driven engine that starts an operation, moves it one
// step per accepted reply, watches every frame with a reply timer, asks the user what to do when
// the radio stops answering, checks the radio's model and firmware, shows the progress and ends
// the operation.
//
// The engine talks to the world through small interfaces only: the link port, two timers, a
// progress view and a host: the application's side (the codeplug, the prompter, the port
// settings, the version table, the message queue) and the window work around a read or write.
//
// Driving it:
//   LinkEngine engine(port, waitTimer, writeTimer, progress, host);
//   engine.onFinished = [](bool success) { ... };
//   engine.StartRead();      // "Read from Radio": returns true when the operation runs
//   engine.RequestWrite();   // "Write to Radio": commits the editors and arms the write timer
//   engine.RequestWriteImage(image);  // writes a given image (a backup) instead of the codeplug
//   engine.StartVerifyRead();         // reads the radio back without touching the document
// The engine installs its own handlers on the port (receive) and on both timers. Everything
// else happens in those handlers. onFinished(success) is called exactly once for every command
// the engine took on (StartRead or RequestWrite while idle): with false when the port could not
// be opened or the user declined the confirmation, otherwise when the operation has ended, after
// the progress view and the port are closed and every message has been shown. Nobody waits for
// it: the caller goes on from onFinished (continuation style) while the application's main loop
// keeps running; a GUI keeps the user out of other commands with its modal progress window, a
// command-line tool runs its main loop until onFinished quits it.
#pragma once

#include "base/msgcatalog.h"
#include "base/prompter.h"
#include "link/protocol.h"
#include "model/image.h"
#include "model/versionrules.h"

#include <QString>

#include <chrono>
#include <functional>

namespace zelt {

class LinkPort;
class LinkTimer;

// The progress window shown while an operation runs. open() must not block.
class ProgressView {
  public:
    virtual ~ProgressView() = default;
    // Shows the window for opKind (1 read, 2 write) with its captions, the bar at 0 and the
    // percentage text "0%".
    virtual void showProgress(int opKind) = 0;
    // Moves the bar to percent and sets the percentage text to percent followed by "%".
    virtual void SetProgressValue(int percent) = 0;
    // Closes the window. Must not call LinkEngine::CancelByUser (it is ignored if it does).
    virtual void closeProgress() = 0;
};

// The application's side of an operation. The first group is what the engine works with; the
// window hooks at the end have do-nothing defaults, so a headless host implements only what it
// has (app/linkhost.h is the application's).
class LinkHost {
  public:
    virtual ~LinkHost() = default;
    // The codeplug a write sends, whose model the radio's must match; the identity reply
    // records the radio's firmware in it.
    virtual Codeplug& codeplug() = 0;
    // The prompter in the current language: every question and message goes there.
    virtual Messenger user() = 0;
    // Opens the port (a device path when one was given, else the chosen port number); on
    // failure the user has been told.
    virtual bool OpenPort(LinkPort& port) = 0;
    virtual const VersionTable& versions() = 0;
    // Messages raised during an operation, shown when it has ended.
    virtual MsgQueue& msgQueue() = 0;
    // Whether StartOtherVersion(otherVer) would start a program.
    virtual bool CanStartOtherVersion(const QString& otherVer) = 0;
    // Starts the program version that handles otherVer and ends this one; returns only when
    // nothing was started (after telling the user).
    virtual void StartOtherVersion(const QString& otherVer) = 0;
    // After a successful read (not a verify pass), before its completion message: the radio's
    // memory replaces the document.
    virtual void TakeReadImage(const RadioImage& image) = 0;

    // Before a write: the open editors take over entries still being typed.
    virtual void CommitPendingEdits() {}
    // Before another program version is started in this one's place: a modified document is
    // saved or dropped on the user's word. False when the user keeps this program (Cancel, or
    // a save that failed or was cancelled): nothing is started then.
    virtual bool ReadyToLeave() { return true; }
};

// The line that follows a refused model ("Model type is wrong.", the probe's "Another model:
// ..."): "This program works with model TAVOUL.", by language index.
QString ExpectedModelLine(const QString& model, int langIndex);

// A progress view that shows nothing.
class NullProgressView : public ProgressView {
  public:
    void showProgress(int) override {}
    void SetProgressValue(int) override {}
    void closeProgress() override {}
};

// How an operation ended, as the transfer hooks are told.
enum class TransferOutcome {
    Ok,
    Failed,     // the radio did not answer as due, or another error ended it
    Cancelled,  // the user closed the progress window
    NoPort,     // the port could not be opened
    Declined,   // the user said no to the confirmation: nothing was sent
};
// "ok", "failed", "cancelled", "no-port", "declined".
QString TransferOutcomeName(TransferOutcome outcome);

class LinkEngine {
  public:
    static constexpr std::chrono::milliseconds kWaitTimeout{300};  // WaitTimer
    static constexpr std::chrono::milliseconds kWriteDelay{20};    // TimerWrite

    // Stage values of ReadStage / WriteStage.
    static constexpr int kStageIdle = 0;
    static constexpr int kStageHandshake = 1;
    static constexpr int kStageIdentity = 3;
    static constexpr int kStageWriteBlocks = 4;
    static constexpr int kStageReadBlocks = 5;
    static constexpr int kStageEnd = 69;         // "END" after the last block
    static constexpr int kStageEndRefused = 70;  // "END" after a refused identity

    static constexpr int kOpNone = 0;
    static constexpr int kOpRead = 1;
    static constexpr int kOpWrite = 2;

    // All references must outlive the engine.
    LinkEngine(LinkPort& port, LinkTimer& waitTimer, LinkTimer& writeTimer, ProgressView& progress,
               LinkHost& host);
    ~LinkEngine();
    LinkEngine(const LinkEngine&) = delete;
    LinkEngine& operator=(const LinkEngine&) = delete;

    // Called once for every command taken on, when it is over (see above).
    std::function<void(bool success)> onFinished;

    // Told when an operation is about to open the port (its kind and whether it is a verify
    // pass) and, once for each begin, when it has ended, right before onFinished. The trace of
    // every transfer is kept through these.
    std::function<void(int opKind, bool verifyPass)> onTransferBegin;
    std::function<void(TransferOutcome outcome)> onTransferEnd;

    // Entry points of the main window's commands. Both do nothing while an operation runs or a
    // write waits for its timer. StartRead returns true when the read is under way (port open
    // and confirmed); it has then shown the progress view and sent "PROGRAM".
    bool StartRead();
    void RequestWrite();
    // A write of `image` instead of the packed codeplug: the same sequence, confirmation,
    // progress and messages as RequestWrite, sending image[0x0000 .. 0x3F3F]. The editors are
    // not asked to commit (the codeplug is not what goes out). A non-empty confirmText replaces
    // the confirmation's text (a restore names the backup it writes).
    void RequestWriteImage(const RadioImage& image, const QString& confirmText = QString());
    // A read of the whole image for checking a write: no confirmation question, and on success
    // neither the codeplug, the document nor the windows change and no completion message is
    // shown; the bytes are in image() afterwards. Returns true when the read is under way.
    bool StartVerifyRead();

    // When false, a successful read or write ends without its completion message ("Read Data
    // Completed." / "Write Data Completed."): the caller shows it, e.g. after a verify pass.
    bool announceCompletion = true;

    // Event handlers; the engine connects them itself, tests may call them directly.
    void OnTimerWrite();    // TimerWrite ran out: start the write
    void OnReceive();       // the port's receive notification: read, classify, pass on
    void OnReply();         // an accepted reply
    void OnReplyTimeout();  // WaitTimer ran out
    // The user closed the progress window (its frame, its Cancel button or Escape): the
    // operation ends as failed. During a question it ends once the question is answered.
    void CancelByUser();

    // State, for the windows and for tests.
    // An operation runs, or a write waits for TimerWrite.
    bool busy() const { return opKind_ != kOpNone || writePending_; }
    int OpKind() const { return opKind_; }
    int ReadStage() const { return readStage_; }
    int WriteStage() const { return writeStage_; }
    int HandshakeRetries() const { return handshakeRetries_; }
    int IdentityRetries() const { return identityRetries_; }
    int LastPercent() const { return lastPercent_; }
    const LinkState& link() const { return link_; }
    // The running or last operation is a write that has sent a block: from then on the radio
    // may hold part of the new data, and a write that does not complete says so when it ends.
    bool WriteBlockSent() const { return writeBlockSent_; }
    // The running or last operation ended because the user chose so: Cancel at a "Check
    // Connection" question, or the progress window closed. A verify pass cancelled this way has
    // not checked the radio, which is not the same as finding it wrong.
    bool CancelledByUser() const { return cancelledByUser_; }
    // RadioImage: the blocks read so far, or the packed codeplug of a write.
    const RadioImage& image() const { return image_; }

  private:
    bool startRead(bool verify);
    void prepareLink(int endAddr);
    void BeginHandshake();
    bool CheckIdentity();
    void ShowFeatureWarning();
    void AskRetryOrCancel();
    void AskRestartOrCancel();
    void UpdateProgress();
    void NextBlock();
    void EndOperation(bool success);
    void identityRefused();
    void setStage(int stage);
    int stage() const;
    void sendIdentityRequest();
    void sendEnd();
    // Shows a box with the wait timer disarmed; replies that arrive meanwhile are dropped.
    MsgAnswer askUser(Msg id, const QString& text, MsgButtons buttons, MsgIcon icon);
    MsgAnswer askUser(Msg m, MsgButtons buttons, MsgIcon icon);
    // EndOperation(false) when the progress window was closed during the last question.
    bool takeCancel();
    void notStarted(TransferOutcome outcome);
    void transferBegins();
    void resetOperation();
    // EndOperation(false) on the user's word.
    void endCancelled();

    LinkPort& port_;
    LinkTimer& waitTimer_;
    LinkTimer& writeTimer_;
    ProgressView& progress_;
    LinkHost& host_;

    LinkState link_;
    RadioImage image_{};
    int opKind_ = kOpNone;
    int readStage_ = kStageIdle;
    int writeStage_ = kStageIdle;
    int handshakeRetries_ = 0;
    int identityRetries_ = 0;
    int lastPercent_ = 0;
    bool progressOpen_ = false;
    bool asking_ = false;         // a question is on screen
    bool cancelPending_ = false;  // the progress window was closed during a question
    bool ending_ = false;         // EndOperation is running
    bool writePending_ = false;   // TimerWrite armed by RequestWrite
    bool verifyRead_ = false;     // the running read is a verify pass
    bool userCancelled_ = false;  // the progress window was closed by the user
    bool writeSupplied_ = false;  // the pending or running write sends suppliedImage_
    RadioImage suppliedImage_{};
    QString suppliedConfirm_;  // the confirmation's text for suppliedImage_, empty: the usual
    // See WriteBlockSent().
    bool writeBlockSent_ = false;
    // See CancelledByUser().
    bool cancelledByUser_ = false;
};

}  // namespace zelt
