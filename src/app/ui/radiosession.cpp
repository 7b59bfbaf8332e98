/*
 * Builds and owns one radio session's objects in a fixed order, each wrapping the one before: the
 * port (a serial port of its own when none is given), the tracer, the tracing port and tracing
 * wait timer, the engine on them, and RadioSafety on the engine. Reads go through startRead, which
 * points the engine's onFinished at readFinished; writes and restores go through RadioSafety,
 * which sets its own handler. The window hooks forward to the callbacks given, each of which may
 * be empty.
 */
#include "app/ui/radiosession.h"

#include "app/appstate.h"
#include "app/compare_texts.h"
#include "app/ui/frmprogress.h"
#include "app/ui/frmrestore.h"
#include "app/ui/radiosafety.h"
#include "editors/codeplugdiff.h"
#include "link/serialport.h"
#include "link/tracestore.h"
#include "link/tracingport.h"

#include <utility>

namespace zelt {

RadioSession::RadioSession(AppState& app, LinkPort* linkPort, const PortLister* portLister,
                           QWidget* window, WindowHooks hooks, RadioSessionExtras extras)
    : AppLinkHost(app), hooks_(std::move(hooks)), port_(linkPort), trace_(extras.trace) {
    if (!port_) {
        ownPort_ = std::make_unique<SerialLinkPort>(portLister);
        port_ = ownPort_.get();
    }
    progress_ = std::make_unique<FrmProgress>(app, window);
    tracer_ = std::make_unique<TransferTracer>(TraceStore(TraceStore::DefaultFolder()), trace_);
    // Only the wait timer is traced; the write timer goes to the engine directly.
    tracingPort_ = std::make_unique<TracingPort>(*port_, *tracer_);
    tracingTimer_ = std::make_unique<TracingTimer>(waitTimer_, *tracer_);
    engine_ =
        std::make_unique<LinkEngine>(*tracingPort_, *tracingTimer_, writeTimer_, *progress_, *this);
    // Verify reads are traced under verifyName_, for example "compare" during Compare with Radio,
    // and under "verify" when it is empty.
    TraceEngineTransfers(*engine_, *tracer_, [this] {
        return verifyName_.isEmpty() ? QStringLiteral("verify") : verifyName_;
    });
    // Closing the progress window cancels the transfer in progress.
    progress_->onUserClose = [this] { engine_->CancelByUser(); };
    BackupChooser* chooser = extras.backupChooser;
    if (!chooser) {
        ownChooser_ = std::make_unique<QtBackupChooser>();
        chooser = ownChooser_.get();
    }
    safety_ = std::make_unique<RadioSafety>(app, *engine_, *chooser, progress_.get(), window);
}

RadioSession::~RadioSession() {
    // Torn down in reverse order of building, because safety_ holds the engine, the engine holds
    // the tracing port and timer, and both hold the tracer.
    safety_.reset();
    engine_.reset();
    tracingTimer_.reset();
    tracingPort_.reset();
    tracer_.reset();
}

void RadioSession::startRead(bool leaveDocument, std::function<void(bool)> then) {
    // The continuation is stored first because a read that cannot start calls readFinished before
    // the start call returns.
    afterRead_ = std::move(then);
    engine_->onFinished = [this](bool success) { readFinished(success); };
    // A read that cannot start (no port, declined) has ended before this returns.
    if (leaveDocument)
        engine_->StartVerifyRead();
    else
        engine_->StartRead();
}

void RadioSession::readFinished(bool success) {
    verifyName_.clear();
    // Only a complete read is kept as a backup.
    if (success) safety_->KeepBackup();
    // std::exchange empties afterRead_ before the call, so each continuation runs once and may
    // start another read.
    if (const std::function<void(bool)> then = std::exchange(afterRead_, {})) then(success);
}

void RadioSession::StartRead() {
    if (engine_->busy()) return;
    startRead(/*leaveDocument=*/false, {});
}

void RadioSession::CompareWithRadio(std::function<void(const QStringList&)> showDifferences) {
    if (engine_->busy()) return;
    // The identity reply records the radio's firmware in the codeplug; the document keeps its own.
    const QString firmware = codeplug().CurDataVer;
    // The read's progress window says what it is for.
    progress_->setTitleOverride(txt::compare::ProgressTitle(app_.LangIndex));
    verifyName_ = QStringLiteral("compare");
    startRead(/*leaveDocument=*/true,
              [this, firmware, show = std::move(showDifferences)](bool read) {
                  // The title override is cleared on every outcome, failed and cancelled reads
                  // included.
                  progress_->setTitleOverride(QString());
                  Codeplug& document = codeplug();
                  document.CurDataVer = firmware;
                  if (read && show) show(DiffWithRadioImage(document, engine_->image()));
              });
}

void RadioSession::RequestWrite() {
    safety_->RequestWrite();
}

void RadioSession::RestoreFromBackup() {
    safety_->RestoreFromBackup();
}

void RadioSession::CommitPendingEdits() {
    if (hooks_.commitPendingEdits) hooks_.commitPendingEdits();
}

void RadioSession::CloseChildWindows() {
    if (hooks_.closeChildWindows) hooks_.closeChildWindows();
}

void RadioSession::ShowReadResult() {
    if (hooks_.showReadResult) hooks_.showReadResult();
}

bool RadioSession::ReadyToLeave() {
    // Without a readyToLeave hook the session is always ready to leave.
    return !hooks_.readyToLeave || hooks_.readyToLeave();
}

}  // namespace zelt
