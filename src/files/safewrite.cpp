/*
 * Writes files through QSaveFile so that the target is replaced whole or not at all. write() opens
 * the temporary file and writes every byte; commit() then flushes, syncs on Unix and checks the
 * error state before replacing the target. Any failing step records its reason and cancels the
 * temporary file. A single process-wide fault hook, guarded by a mutex, can make any step fail as
 * a full disk would. WriteFileSafely runs write() and then commit() on one writer.
 */
#include "files/safewrite.h"

#include "files/fileguard.h"

#include <QMutex>
#include <QMutexLocker>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <utility>

namespace zelt {

namespace {

// Guards the hook both while it is set and while it is called, so a hook cannot be replaced in the
// middle of a call.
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

// An injected fault stands for a full file system and is told as one.
QString fullDiskReason() {
    return QString::fromLocal8Bit(std::strerror(ENOSPC));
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

// Returns false so that each failing step can end with "return fail(...)"; cancelling discards the
// temporary file and leaves the target as it was.
bool SafeWriter::fail(const QString& reason) {
    error_ = reason;
    cancel();
    return false;
}

bool SafeWriter::write(const QByteArray& bytes) {
    ok_ = false;
    // An empty path fails with an empty reason.
    if (path_.isEmpty()) return fail(QString());
    // The file behind a link another user planted in a shared folder is never replaced.
    QString link;
    if (FollowsPlantedLink(path_, &link)) return fail(PlantedLinkText(link));
    if (injectedFault(path_, WriteStep::Open)) return fail(fullDiskReason());
    if (!file_.open(QIODevice::WriteOnly)) return fail(file_.errorString());
    if (injectedFault(path_, WriteStep::Write)) return fail(fullDiskReason());
    if (file_.write(bytes) != bytes.size()) return fail(file_.errorString());
    ok_ = true;
    return true;
}

bool SafeWriter::commit() {
    // commit() only goes on after a successful write(): ok_ becomes true only at the end of
    // write(), and every fail() clears it.
    if (!ok_ || !file_.isOpen()) return false;
    if (injectedFault(path_, WriteStep::Flush)) return fail(fullDiskReason());
    if (!file_.flush() || file_.error() != QFileDevice::NoError) return fail(file_.errorString());
#ifdef Q_OS_UNIX
    // Some file systems report a lack of space only when the data reach the disk.
    if (file_.handle() >= 0 && ::fsync(file_.handle()) != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
#endif
    if (injectedFault(path_, WriteStep::Commit)) return fail(fullDiskReason());
    // Cleared before the commit, so a second call to commit() returns false.
    ok_ = false;
    if (!file_.commit()) {
        error_ = file_.errorString();
        return false;
    }
    return true;
}

bool WriteFileSafely(const QString& path, const QByteArray& bytes, QString* why) {
    SafeWriter w(path);
    // The && skips commit() when write() failed; in that case the destructor's cancel() removes
    // what is left.
    const bool ok = w.write(bytes) && w.commit();
    if (!ok && why) *why = w.errorString();
    return ok;
}

}  // namespace zelt
