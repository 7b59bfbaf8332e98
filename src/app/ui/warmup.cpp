#include "app/ui/warmup.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>

namespace zelt {

StartWarmUp::StartWarmUp(const QString& picture) : picturePath_(picture) {
#ifdef Q_OS_WIN
    // Qt's Windows build crashes when a thread it did not start (MinGW's std::thread) reads
    // fonts or images: both are read on the main thread when first needed.
    pictureTaken_ = true;
    return;
#endif
    // The font database may be used from any thread and serialises its users: the main thread
    // simply waits should it need a font before the list is complete.
    fonts_ = std::thread([] {
        (void)QFontDatabase::families();
        // The fallback fonts of the interface font are looked up once and kept for every thread.
        (void)QFontMetrics(QGuiApplication::font()).height();
    });
    // Images may be read on any thread; the plugin loader serialises its users and keeps the
    // reader it loaded for the main thread.
    picture_ = std::thread([this] { pictureImage_ = QImage(picturePath_); });
}

StartWarmUp::~StartWarmUp() {
    if (fonts_.joinable()) fonts_.join();
    if (picture_.joinable()) picture_.join();
}

QImage StartWarmUp::readPicture(const QString& path) {
    if (pictureTaken_ || path != picturePath_) return QImage(path);
    pictureTaken_ = true;
    if (picture_.joinable()) picture_.join();
    return std::move(pictureImage_);
}

bool SessionBusRuns(const QByteArray& address, const QString& runtimeDir) {
    if (!address.isEmpty()) return true;
    return !runtimeDir.isEmpty() &&
           QFileInfo::exists(QDir(runtimeDir).filePath(QStringLiteral("bus")));
}

void AvoidStartingSessionBus() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    if (!SessionBusRuns(qgetenv("DBUS_SESSION_BUS_ADDRESS"),
                        qEnvironmentVariable("XDG_RUNTIME_DIR")))
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("disabled:"));
#endif
}

}  // namespace zelt
