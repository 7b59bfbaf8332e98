#include "app/ui/radiosession.h"

#include "app/ui/frmprogress.h"
#include "app/ui/frmrestore.h"
#include "app/ui/radiosafety.h"
#include "editors/codeplugdiff.h"
#include "link/serialport.h"
#include "link/tracingport.h"

#include <QEventLoop>

namespace zelt {

RadioSession::RadioSession(AppState& app, LinkPort* linkPort, const PortLister* portLister,
                           QWidget* window, WindowHooks hooks, RadioSessionExtras extras)
    : AppLinkHost(app), hooks_(std::move(hooks)), port_(linkPort), trace_(extras.trace) {
    if (!port_) {
        ownPort_ = std::make_unique<SerialLinkPort>(portLister);
        port_ = ownPort_.get();
    }
    progress_ = std::make_unique<FrmProgress>(app, window);
    if (trace_) {
        tracingPort_ = std::make_unique<TracingPort>(*port_, *trace_);
        tracingTimer_ = std::make_unique<TracingTimer>(waitTimer_, *trace_);
    }
    engine_ = std::make_unique<LinkEngine>(
        tracingPort_ ? static_cast<LinkPort&>(*tracingPort_) : *port_,
        tracingTimer_ ? static_cast<LinkTimer&>(*tracingTimer_) : waitTimer_, writeTimer_,
        *progress_, *this);
    progress_->onUserClose = [this] { engine_->CancelByUser(); };
    BackupChooser* chooser = extras.backupChooser;
    if (!chooser) {
        ownChooser_ = std::make_unique<QtBackupChooser>();
        chooser = ownChooser_.get();
    }
    safety_ = std::make_unique<RadioSafety>(app, *engine_, *chooser, progress_.get(), window);
}

RadioSession::~RadioSession() {
    safety_.reset();
    engine_.reset();
}

bool RadioSession::runRead(bool leaveDocument) {
    // The command returns once the read has ended and the progress window has closed.
    QEventLoop loop;
    bool finished = false;
    bool succeeded = false;
    engine_->onFinished = [&finished, &succeeded, &loop](bool success) {
        finished = true;
        succeeded = success;
        loop.quit();
    };
    const bool started = leaveDocument ? engine_->StartVerifyRead() : engine_->StartRead();
    if (started && !finished) loop.exec();
    engine_->onFinished = nullptr;
    // Only a complete read is kept as a backup.
    if (succeeded) safety_->KeepBackup();
    return succeeded;
}

void RadioSession::StartRead() {
    if (engine_->busy()) return;
    runRead(/*leaveDocument=*/false);
}

std::optional<QStringList> RadioSession::CompareWithRadio() {
    if (engine_->busy()) return std::nullopt;
    // The identity reply records the radio's firmware in the codeplug; the document keeps its own.
    Codeplug& document = codeplug();
    const QString firmware = document.CurDataVer;
    const bool read = runRead(/*leaveDocument=*/true);
    document.CurDataVer = firmware;
    if (!read) return std::nullopt;
    return DiffWithRadioImage(document, engine_->image());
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
    return !hooks_.readyToLeave || hooks_.readyToLeave();
}

}  // namespace zelt
