/*
 * Wraps a single-shot precise QTimer, so each arm fires the engine's handler once.
 */
#include "link/linktimer.h"

namespace zelt {

QtLinkTimer::QtLinkTimer() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { fire(); });
}

void QtLinkTimer::arm(std::chrono::milliseconds interval) {
    timer_.start(interval);
}

}  // namespace zelt
