#include "app/ui/fontwarmup.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>

namespace zelt {

FontWarmUp::FontWarmUp() {
    // The font database may be used from any thread and serialises its users: the main thread
    // simply waits should it need a font before the list is complete.
    thread_ = std::thread([] {
        (void)QFontDatabase::families();
        // The fallback fonts of the interface font are looked up once and kept for every thread.
        (void)QFontMetrics(QGuiApplication::font()).height();
    });
}

FontWarmUp::~FontWarmUp() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace zelt
