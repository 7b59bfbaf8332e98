#include "app/headless.h"

#include <QEventLoop>

namespace zelt {

HeadlessTransfer::HeadlessTransfer(AppState& app, const HeadlessOptions& options)
    : tracingPort_(options.trace ? std::make_unique<TracingPort>(serial_, *options.trace)
                                 : nullptr),
      tracingTimer_(options.trace ? std::make_unique<TracingTimer>(waitTimer_, *options.trace)
                                  : nullptr),
      host_(app),
      engine_(tracingPort_ ? static_cast<LinkPort&>(*tracingPort_) : serial_,
              tracingTimer_ ? static_cast<LinkTimer&>(*tracingTimer_) : waitTimer_, writeTimer_,
              options.progress ? *options.progress : nullProgress_, host_) {}

HeadlessTransfer::~HeadlessTransfer() = default;

template <class Start>
bool HeadlessTransfer::runUntilFinished(Start start) {
    bool finished = false;
    bool success = false;
    QEventLoop loop;
    engine_.onFinished = [&](bool ok) {
        finished = true;
        success = ok;
        loop.quit();
    };
    start();
    if (!finished) loop.exec();
    engine_.onFinished = nullptr;
    return success;
}

bool HeadlessTransfer::run(bool write) {
    return runUntilFinished([&] {
        if (write)
            engine_.RequestWrite();
        else
            engine_.StartRead();
    });
}

bool HeadlessTransfer::writeImage(const RadioImage& image) {
    return runUntilFinished([&] { engine_.RequestWriteImage(image); });
}

bool HeadlessTransfer::verifyRead() {
    return runUntilFinished([&] { engine_.StartVerifyRead(); });
}

}  // namespace zelt
