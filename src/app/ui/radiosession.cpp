#include "app/ui/radiosession.h"

#include "app/ui/frmprogress.h"
#include "link/serialport.h"

#include <QEventLoop>

namespace zelt {

RadioSession::RadioSession(AppState& app, LinkPort* linkPort, const PortLister* portLister,
                           QWidget* window, WindowHooks hooks)
    : AppLinkHost(app), hooks_(std::move(hooks)), port_(linkPort) {
    if (!port_) {
        ownPort_ = std::make_unique<SerialLinkPort>(portLister);
        port_ = ownPort_.get();
    }
    progress_ = std::make_unique<FrmProgress>(app, window);
    engine_ = std::make_unique<LinkEngine>(*port_, waitTimer_, writeTimer_, *progress_, *this);
    progress_->onUserClose = [this] { engine_->CancelByUser(); };
}

RadioSession::~RadioSession() {
    engine_.reset();
}

void RadioSession::StartRead() {
    if (engine_->busy()) return;
    // The command returns once the read has ended and the progress window has closed.
    QEventLoop loop;
    bool finished = false;
    engine_->onFinished = [&finished, &loop](bool) {
        finished = true;
        loop.quit();
    };
    if (engine_->StartRead() && !finished) loop.exec();
    engine_->onFinished = nullptr;
}

void RadioSession::RequestWrite() {
    if (engine_->busy()) return;
    engine_->RequestWrite();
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

}  // namespace zelt
