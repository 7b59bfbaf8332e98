#include "app/headless.h"

#include <QEventLoop>

namespace zelt {

HeadlessTransfer::HeadlessTransfer(AppState& app)
    : host_(app), engine_(port_, waitTimer_, writeTimer_, progress_, host_) {}

bool HeadlessTransfer::run(bool write) {
    bool finished = false;
    bool success = false;
    QEventLoop loop;
    engine_.onFinished = [&](bool ok) {
        finished = true;
        success = ok;
        loop.quit();
    };
    if (write)
        engine_.RequestWrite();
    else
        engine_.StartRead();
    if (!finished) loop.exec();
    engine_.onFinished = nullptr;
    return success;
}

}  // namespace zelt
