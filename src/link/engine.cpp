/*
 * Runs one read or write transfer at a time with the radio over a LinkPort, as a chain of stages:
 * handshake, identity, blocks, then "END". A read starts at once; a write is requested and started
 * later by writeTimer. Each sent frame arms waitTimer. OnReceive accepts only the reply kind that
 * the current stage expects, and OnReply moves to the next stage, while OnReplyTimeout resends
 * once or asks the user. While a question is open, asking_ makes replies and time-outs count for
 * nothing, and a user cancel is held in cancelPending_ until takeCancel acts on it. EndOperation
 * closes the progress window and the port, shows messages, hands a read image to the host and
 * reports the outcome through the callbacks.
 */
#include "link/engine.h"

#include "link/linkport.h"
#include "link/linktimer.h"

namespace zelt {

namespace {

// Example: toneOk false and tvOk true give the CTCSS/DCS line followed by "Some features will not
// work."; when both are true the text is empty and ShowFeatureWarning asks nothing.
QString FeatureWarningText(bool toneOk, bool tvOk) {
    QString text;
    if (!toneOk) text += QStringLiteral("CTCSS/DCS Function is invalid,\r\n");
    if (!tvOk) text += QStringLiteral("TV Function is invalid,\r\n");
    if (!text.isEmpty()) text += QStringLiteral("Some features will not work.");
    return text;
}

}  // namespace

QString TransferOutcomeName(TransferOutcome outcome) {
    switch (outcome) {
        case TransferOutcome::Ok:
            return QStringLiteral("ok");
        case TransferOutcome::Failed:
            return QStringLiteral("failed");
        case TransferOutcome::Cancelled:
            return QStringLiteral("cancelled");
        case TransferOutcome::NoPort:
            return QStringLiteral("no-port");
        case TransferOutcome::Declined:
            return QStringLiteral("declined");
    }
    // Reached only for a value that none of the cases above names.
    return QStringLiteral("failed");
}

LinkEngine::LinkEngine(LinkPort& port, LinkTimer& waitTimer, LinkTimer& writeTimer,
                       ProgressView& progress, LinkHost& host)
    : port_(port),
      waitTimer_(waitTimer),
      writeTimer_(writeTimer),
      progress_(progress),
      host_(host) {
    ClearImage(image_);
    // The handlers capture this; the destructor clears them, so the port and the timers cannot
    // call into an engine that no longer exists.
    port_.setReceiveHandler([this] { OnReceive(); });
    waitTimer_.setHandler([this] { OnReplyTimeout(); });
    writeTimer_.setHandler([this] { OnTimerWrite(); });
}

LinkEngine::~LinkEngine() {
    port_.setReceiveHandler({});
    waitTimer_.setHandler({});
    writeTimer_.setHandler({});
    waitTimer_.disarm();
    writeTimer_.disarm();
}

// Only language indexes 1 and 2 have a sentence; any other index gives an empty line after the
// wrong-model message.
QString ExpectedModelLine(const QString& model, int langIndex) {
    if (langIndex == 1) return QStringLiteral("This program works with model %1.").arg(model);
    if (langIndex == 2) return QStringLiteral("本程序适用的机型：%1。").arg(model);
    return QString();
}

// ---- Starting an operation ----

void LinkEngine::prepareLink(int endAddr) {
    // writeBlockSent_ starts false, so a write that fails before its first block sends no
    // "interrupted" warning.
    link_.prepare(endAddr);
    writeBlockSent_ = false;
    cancelledByUser_ = false;
    handshakeRetries_ = 0;
    identityRetries_ = 0;
    lastPercent_ = 0;
}

bool LinkEngine::StartRead() {
    return startRead(/*verify=*/false);
}

bool LinkEngine::StartVerifyRead() {
    return startRead(/*verify=*/true);
}

bool LinkEngine::startRead(bool verify) {
    if (busy()) return false;
    opKind_ = kOpRead;
    verifyRead_ = verify;
    readStage_ = kStageIdle;
    writeStage_ = kStageIdle;
    prepareLink(proto::kReadEndAddr);
    // Announced before the port is opened; when the open fails or the user declines, notStarted
    // reports the end, so onTransferEnd still follows onTransferBegin.
    transferBegins();
    if (!host_.OpenPort(port_)) {
        notStarted(TransferOutcome::NoPort);
        return false;
    }
    // A verify pass follows a confirmed write at once: nothing more to ask.
    if (!verify &&
        askUser(Msg::ReadConfirm, MsgButtons::OkCancel, MsgIcon::Question) != MsgAnswer::Ok) {
        CloseLinkPort(port_);
        notStarted(TransferOutcome::Declined);
        return false;
    }
    ClearImage(image_);
    progress_.showProgress(kOpRead);
    progressOpen_ = true;
    BeginHandshake();
    return true;
}

// Commits the pending edits now, but the image is packed from the codeplug only once writeTimer
// fires and the user has confirmed.
void LinkEngine::RequestWrite() {
    if (busy()) return;
    host_.CommitPendingEdits();
    writeSupplied_ = false;
    writePending_ = true;
    writeTimer_.arm(kWriteDelay);
}

// With an empty confirmText, the standard write question is asked instead.
void LinkEngine::RequestWriteImage(const RadioImage& image, const QString& confirmText) {
    if (busy()) return;
    suppliedImage_ = image;
    suppliedConfirm_ = confirmText;
    writeSupplied_ = true;
    writePending_ = true;
    writeTimer_.arm(kWriteDelay);
}

void LinkEngine::OnTimerWrite() {
    writeTimer_.disarm();
    // A timer that fires with no request pending, or while another operation runs, starts nothing.
    if (!writePending_ || opKind_ != kOpNone) return;
    writePending_ = false;
    opKind_ = kOpWrite;
    readStage_ = kStageIdle;
    writeStage_ = kStageIdle;
    prepareLink(proto::kWriteEndAddr);
    transferBegins();
    if (!host_.OpenPort(port_)) {
        notStarted(TransferOutcome::NoPort);
        return;
    }
    const QString confirm = writeSupplied_ && !suppliedConfirm_.isEmpty()
                                ? suppliedConfirm_
                                : host_.user().msg(Msg::WriteConfirm);
    if (askUser(Msg::WriteConfirm, confirm, MsgButtons::OkCancel, MsgIcon::Question) !=
        MsgAnswer::Ok) {
        CloseLinkPort(port_);
        notStarted(TransferOutcome::Declined);
        return;
    }
    // The image is chosen only after confirmation, so a declined write leaves image_ untouched.
    if (writeSupplied_) {
        image_ = suppliedImage_;
    } else {
        ClearImage(image_);
        PackImage(host_.codeplug(), image_);
    }
    progress_.showProgress(kOpWrite);
    progressOpen_ = true;
    BeginHandshake();
}

void LinkEngine::transferBegins() {
    // Reset for each operation; EndOperation reads it to tell Cancelled from Failed.
    userCancelled_ = false;
    if (onTransferBegin) onTransferBegin(opKind_, verifyRead_);
}

// No progress window was shown and no frame was sent, so the state is reset here directly instead
// of going through EndOperation.
void LinkEngine::notStarted(TransferOutcome outcome) {
    resetOperation();
    if (onTransferEnd) onTransferEnd(outcome);
    if (onFinished) onFinished(false);
}

// ---- Sending ----

int LinkEngine::stage() const {
    // Reads and writes keep separate stage fields; this returns the field that belongs to the
    // running kind, and kStageIdle when none runs.
    if (opKind_ == kOpRead) return readStage_;
    if (opKind_ == kOpWrite) return writeStage_;
    return kStageIdle;
}

void LinkEngine::setStage(int stage) {
    if (opKind_ == kOpRead) readStage_ = stage;
    if (opKind_ == kOpWrite) writeStage_ = stage;
}

// Sets the handshake stage for the running kind and clears the other kind's stage; with no
// operation it only resets. The timer is armed before each frame is sent, and the last argument of
// SendFrame is the reply length expected.
void LinkEngine::BeginHandshake() {
    if (opKind_ == kOpRead) {
        readStage_ = kStageHandshake;
        writeStage_ = kStageIdle;
    } else if (opKind_ == kOpWrite) {
        writeStage_ = kStageHandshake;
        readStage_ = kStageIdle;
    } else {
        resetOperation();
        return;
    }
    waitTimer_.arm(kWaitTimeout);
    SendFrame(port_, HandshakeFrame(), proto::kHandshakeReplyLen);
}

void LinkEngine::sendIdentityRequest() {
    waitTimer_.arm(kWaitTimeout);
    SendFrame(port_, IdentityRequestFrame(), proto::kIdentityReplyLen);
}

void LinkEngine::sendEnd() {
    waitTimer_.arm(kWaitTimeout);
    SendFrame(port_, EndFrame(), proto::kAckLen);
}

// When link_.NextBlock() reports that no block is left, the operation moves to the END stage. A
// read asks for LinkBlockLen bytes and expects them plus the frame overhead back; a write sends
// that block of image_ and expects an acknowledgement.
void LinkEngine::NextBlock() {
    if (opKind_ == kOpNone) {
        EndOperation(false);
        return;
    }
    if (!link_.NextBlock()) {
        setStage(kStageEnd);
        sendEnd();
        return;
    }
    if (opKind_ == kOpRead) {
        waitTimer_.arm(kWaitTimeout);
        SendFrame(port_, ReadRequestFrame(link_.LinkAddr, link_.LinkBlockLen),
                  link_.LinkBlockLen + proto::kBlockOverhead);
    } else {
        const QByteArray frame = WriteBlockFrame(link_.LinkAddr, link_.LinkBlockLen, image_);
        UpdateProgress();
        waitTimer_.arm(kWaitTimeout);
        // Set before the send, so a failure from now on warns that the radio may hold a
        // half-written image.
        writeBlockSent_ = true;
        SendFrame(port_, frame, proto::kAckLen);
    }
}

// ---- Receiving ----

namespace {

// The kind of reply the frame sent in a stage is answered with.
ReplyKind expectedReply(int stage) {
    // After a refused identity the "END" is answered with an acknowledgement as well.
    switch (stage) {
        case LinkEngine::kStageHandshake:
            return ReplyKind::Handshake;
        case LinkEngine::kStageIdentity:
            return ReplyKind::Identity;
        case LinkEngine::kStageReadBlocks:
            return ReplyKind::Block;
        case LinkEngine::kStageWriteBlocks:
        case LinkEngine::kStageEnd:
        case LinkEngine::kStageEndRefused:
            return ReplyKind::Ack;
        default:
            return ReplyKind::None;
    }
}

}  // namespace

void LinkEngine::OnReceive() {
    // The bytes are taken before any check, so bytes that arrive late are used up rather than
    // mixed into a later reply.
    const QByteArray reply = port_.ReadAllBytes();
    // Nothing is in flight while idle or while a question is on screen: late bytes are stale.
    if (opKind_ == kOpNone || asking_ || ending_) return;
    const ReplyKind kind = ClassifyReply(reply, link_);
    // Only the reply the frame in flight asks for moves the operation on: a handshake or
    // identity reply where an acknowledgement is due is a wrong reply, dropped like any other.
    if (kind != expectedReply(stage())) return;  // dropped; the reply timer acts
    switch (kind) {
        case ReplyKind::None:
            return;
        case ReplyKind::Identity:
            // Fills the radio's model text, version and feature flags that CheckIdentity and
            // ShowFeatureWarning use next.
            ParseIdentity(reply, link_, host_.codeplug());
            break;
        case ReplyKind::Block:
            // Only a read stores blocks: a write's image is what gets sent again on a restart.
            if (opKind_ == kOpRead && StoreBlock(reply, link_, image_)) UpdateProgress();
            break;
        case ReplyKind::Ack:
        case ReplyKind::Handshake:
            break;
    }
    OnReply();
}

// Moves one stage on for each accepted reply: handshake to identity request, identity to its check
// and then the first block, each block to the next, and "END" to success. Any other stage ends as
// a failure.
void LinkEngine::OnReply() {
    waitTimer_.disarm();
    if (opKind_ == kOpNone || ending_) return;
    const bool reading = opKind_ == kOpRead;
    switch (stage()) {
        case kStageHandshake:
            setStage(kStageIdentity);
            sendIdentityRequest();
            return;
        case kStageIdentity:
            if (!CheckIdentity()) {
                identityRefused();
                return;
            }
            setStage(reading ? kStageReadBlocks : kStageWriteBlocks);
            if (!reading) {
                ShowFeatureWarning();
                // A cancel given during the feature warning is taken by takeCancel, which ends the
                // operation; busy() then turns false and no block is sent.
                if (!busy()) return;
            }
            NextBlock();
            return;
        case kStageReadBlocks:
        case kStageWriteBlocks:
            // Stage 5 belongs to a read and stage 4 to a write only.
            if ((stage() == kStageReadBlocks) != reading) break;
            NextBlock();
            return;
        case kStageEnd:
            EndOperation(true);
            return;
        default:
            break;
    }
    EndOperation(false);
}

// Sends "END" in the refused stage so that the radio is let go; both its acknowledgement and its
// time-out end the operation as a failure.
void LinkEngine::identityRefused() {
    if (!busy()) return;
    // The port is closed when another program version is being started: nothing more to say.
    if (!port_.isOpen()) {
        EndOperation(false);
        return;
    }
    setStage(kStageEndRefused);
    sendEnd();
}

// A wrong model queues its message, which EndOperation shows later. A version mismatch asks
// whether to start the program version that matches the radio; every path returns false, so the
// caller goes on to identityRefused.
bool LinkEngine::CheckIdentity() {
    waitTimer_.disarm();
    const bool modelOk = CutAtNul(host_.codeplug().ModelSign) == link_.RadioModelText;
    const QString radioVer = host_.codeplug().CurDataVer;
    const bool versionOk = VerCompatible(host_.versions(), kDataVersion, radioVer);
    if (modelOk && versionOk) return true;
    if (!modelOk) {
        const Messenger user = host_.user();
        host_.msgQueue().QueueMsg(
            user.msg(Msg::ModelWrong) + QLatin1Char('\n') +
            ExpectedModelLine(CutAtNul(host_.codeplug().ModelSign), user.langIndex));
        return false;
    }
    const QString question = VerMismatchText(kDataVersion, radioVer, 0, host_.user().langIndex);
    if (askUser(Msg::VerMsgIncompat, question, MsgButtons::YesNo, MsgIcon::Question) ==
            MsgAnswer::Yes &&
        !takeCancel()) {
        // The other program version opens the same port: let go of it first. When nothing
        // can be started, or the user keeps this program after all, the port stays open, so
        // the radio still gets its "END".
        const bool canStart = host_.CanStartOtherVersion(radioVer);
        // Marked as asking while the host may show windows, so replies and time-outs that arrive
        // meanwhile count for nothing.
        asking_ = true;
        const bool leave = !canStart || host_.ReadyToLeave();
        asking_ = false;
        if (leave && !takeCancel()) {
            if (canStart) CloseLinkPort(port_);
            asking_ = true;
            host_.StartOtherVersion(radioVer);
            asking_ = false;
        }
    }
    // Ends the operation if the user cancelled during any of the questions above.
    takeCancel();
    return false;
}

void LinkEngine::ShowFeatureWarning() {
    const QString text = FeatureWarningText(link_.ToneFunctionOk, link_.TVFunctionOk);
    if (text.isEmpty()) return;
    askUser(Msg::None, text, MsgButtons::Ok, MsgIcon::Warning);
    takeCancel();
}

// ---- Time-outs and questions ----

void LinkEngine::OnReplyTimeout() {
    // Handshake and identity each get one silent resend before the user is asked. Example: the
    // first time-out raises the count from 0 to 1 and resends; the second resets it to 0 and asks.
    waitTimer_.disarm();
    if (opKind_ == kOpNone || asking_ || ending_) return;
    switch (stage()) {
        case kStageHandshake:
            if (handshakeRetries_ >= 1) {
                handshakeRetries_ = 0;
                AskRetryOrCancel();
            } else {
                ++handshakeRetries_;
                BeginHandshake();
            }
            return;
        case kStageIdentity:
            if (identityRetries_ >= 1) {
                identityRetries_ = 0;
                AskRetryOrCancel();
            } else {
                ++identityRetries_;
                sendIdentityRequest();
            }
            return;
        case kStageReadBlocks:
        case kStageWriteBlocks:
            AskRestartOrCancel();
            return;
        case kStageEnd:
            // Every block went through: a missing acknowledgement of "END" spoils nothing.
            EndOperation(true);
            return;
        default:
            // "END" after a refused identity, or no stage at all: nothing more will come.
            EndOperation(false);
            return;
    }
}

// Disarms the reply timer for as long as the question is open. Without a prompter, Cancel is
// returned and nothing is shown.
MsgAnswer LinkEngine::askUser(Msg id, const QString& text, MsgButtons buttons, MsgIcon icon) {
    waitTimer_.disarm();
    const Messenger user = host_.user();
    if (!user.prompter) return MsgAnswer::Cancel;
    asking_ = true;
    const MsgAnswer answer = user.ask(id, text, buttons, icon);
    asking_ = false;
    return answer;
}

MsgAnswer LinkEngine::askUser(Msg m, MsgButtons buttons, MsgIcon icon) {
    return askUser(m, host_.user().msg(m), buttons, icon);
}

// Acts on a cancel that came in while a question was open: it ends the operation unless it is
// already ending, and returns true so that the caller stops.
bool LinkEngine::takeCancel() {
    if (!cancelPending_) return false;
    cancelPending_ = false;
    if (busy() && !ending_) endCancelled();
    return true;
}

void LinkEngine::AskRetryOrCancel() {
    const MsgAnswer answer = askUser(Msg::CheckConnection, MsgButtons::RetryCancel, MsgIcon::None);
    if (takeCancel()) return;
    if (answer == MsgAnswer::Retry)
        BeginHandshake();
    else
        endCancelled();
}

void LinkEngine::AskRestartOrCancel() {
    const MsgAnswer answer = askUser(Msg::CheckConnection, MsgButtons::OkCancel, MsgIcon::Question);
    if (takeCancel()) return;
    if (answer != MsgAnswer::Ok) {
        endCancelled();
        return;
    }
    // Start over from the handshake with the same image: a read overwrites the blocks it gets
    // again, a write sends the same packed image.
    handshakeRetries_ = 0;
    identityRetries_ = 0;
    link_.LinkAddr = -link_.LinkBlockLen;
    lastPercent_ = 0;
    if (progressOpen_) progress_.SetProgressValue(0);
    BeginHandshake();
}

// Updates only when the percentage has risen by at least 1. Example: a last value of 37 and a new
// value of 37 show nothing new.
void LinkEngine::UpdateProgress() {
    const int percent = ProgressPercent(link_.LinkAddr, link_.LinkEndAddr);
    if (percent - lastPercent_ < 1) return;
    lastPercent_ = percent;
    if (progressOpen_) progress_.SetProgressValue(percent);
}

void LinkEngine::CancelByUser() {
    // Works only while the progress window is open. A cancel given during a question is held back
    // and taken after the question returns.
    if (opKind_ == kOpNone || ending_ || !progressOpen_) return;
    // The window is closing by itself: EndOperation must not close it again.
    progressOpen_ = false;
    userCancelled_ = true;
    if (asking_) {
        cancelPending_ = true;
        return;
    }
    endCancelled();
}

void LinkEngine::endCancelled() {
    cancelledByUser_ = true;
    EndOperation(false);
}

// ---- Ending ----

void LinkEngine::EndOperation(bool success) {
    // ending_ blocks a second entry while windows and messages are shown below, and it makes
    // OnReceive, OnReply and OnReplyTimeout ignore anything that comes in meanwhile.
    if (ending_) return;
    ending_ = true;
    const int kind = opKind_;
    if (progressOpen_) {
        progressOpen_ = false;
        progress_.closeProgress();
    }
    waitTimer_.disarm();
    CloseLinkPort(port_);
    const Messenger user = host_.user();
    if (user.prompter) ShowQueuedMsgs(host_.msgQueue(), *user.prompter);
    // A write that stops after its first block may have left the radio half old, half new.
    if (!success && kind == kOpWrite && writeBlockSent_)
        user.tell(Msg::WriteInterrupted, MsgIcon::Warning);
    // Kept before resetOperation clears it: a verify pass neither hands over its image nor
    // announces completion.
    const bool verifyPass = verifyRead_;
    if (success && kind == kOpRead && !verifyPass) host_.TakeReadImage(image_);
    if (success && announceCompletion && !verifyPass)
        user.tell(kind == kOpRead ? Msg::CompletedRead : Msg::CompletedWrite);
    resetOperation();
    // The state is reset and ending_ cleared before the callbacks run, so the engine is idle when
    // they are called.
    ending_ = false;
    if (onTransferEnd)
        onTransferEnd(success          ? TransferOutcome::Ok
                      : userCancelled_ ? TransferOutcome::Cancelled
                                       : TransferOutcome::Failed);
    if (onFinished) onFinished(success);
}

// Leaves the timers, the port and the progress window alone; EndOperation and notStarted deal with
// those.
void LinkEngine::resetOperation() {
    opKind_ = kOpNone;
    readStage_ = kStageIdle;
    writeStage_ = kStageIdle;
    cancelPending_ = false;
    asking_ = false;
    verifyRead_ = false;
    writeSupplied_ = false;
}

}  // namespace zelt
