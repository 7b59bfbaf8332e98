#include "files/safewrite.h"

#include <QMutex>
#include <QMutexLocker>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include <utility>

namespace zelt {

namespace {

QMutex hookMutex;
WriteFaultHook& hookSlot() {
    static WriteFaultHook hook;
    return hook;
}

bool injectedFault(const QString& path, WriteStep step) {
    QMutexLocker lock(&hookMutex);
    const WriteFaultHook& hook = hookSlot();
    return hook && hook(path, step);
}

}  // namespace

void SetWriteFaultHook(WriteFaultHook hook) {
    QMutexLocker lock(&hookMutex);
    hookSlot() = std::move(hook);
}

SafeWriter::SafeWriter(const QString& path) : path_(path), file_(path) {}

SafeWriter::~SafeWriter() {
    cancel();
}

void SafeWriter::cancel() {
    if (file_.isOpen()) file_.cancelWriting();
    ok_ = false;
}

bool SafeWriter::write(const QByteArray& bytes) {
    ok_ = false;
    if (path_.isEmpty() || injectedFault(path_, WriteStep::Open) ||
        !file_.open(QIODevice::WriteOnly))
        return false;
    if (injectedFault(path_, WriteStep::Write) || file_.write(bytes) != bytes.size()) {
        cancel();
        return false;
    }
    ok_ = true;
    return true;
}

bool SafeWriter::commit() {
    if (!ok_ || !file_.isOpen()) return false;
    bool good = !injectedFault(path_, WriteStep::Flush) && file_.flush() &&
                file_.error() == QFileDevice::NoError;
#ifdef Q_OS_UNIX
    // Some file systems report a lack of space only when the data reach the disk.
    if (good && file_.handle() >= 0) good = ::fsync(file_.handle()) == 0;
#endif
    if (!good || injectedFault(path_, WriteStep::Commit)) {
        cancel();
        return false;
    }
    ok_ = false;
    return file_.commit();
}

bool WriteFileSafely(const QString& path, const QByteArray& bytes) {
    SafeWriter w(path);
    return w.write(bytes) && w.commit();
}

}  // namespace zelt
