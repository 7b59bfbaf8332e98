// A folder whose file system is full: either a small tmpfs mounted for the test (needs the
// right to mount; as root on Linux) filled to the brim, or an ordinary folder in which every
// write fails at its flush through the write helper's fault hook, as a full disk makes it fail.
#pragma once

#include "files/safewrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

#include <vector>

namespace zelt::test {

enum class DiskFault { Tmpfs, Injected };

inline const char* DiskFaultName(DiskFault f) {
    return f == DiskFault::Tmpfs ? "tmpfs" : "injected";
}

class FullDisk {
  public:
    explicit FullDisk(DiskFault kind) : kind_(kind) {
        if (kind_ == DiskFault::Injected) {
            ready_ = tmp_.isValid();
            return;
        }
#ifdef Q_OS_LINUX
        const QByteArray dir = QFile::encodeName(tmp_.path());
        mounted_ = ::mount("tmpfs", dir.constData(), "tmpfs", 0, "size=256k") == 0;
        ready_ = mounted_;
#endif
    }
    ~FullDisk() {
        SetWriteFaultHook(nullptr);
#ifdef Q_OS_LINUX
        if (mounted_) ::umount2(QFile::encodeName(tmp_.path()).constData(), MNT_DETACH);
#endif
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // False when no tmpfs can be mounted here: the test is then skipped.
    bool ready() const {
        return ready_;
    }
    QString path() const {
        return tmp_.path();
    }
    QString path(const QString& name) const {
        return tmp_.filePath(name);
    }

    // From now on every write into the folder fails for lack of space. leaveBytes keeps that
    // much room on the tmpfs (a lock file fits, a data file does not).
    void fill(qint64 leaveBytes = 0) {
        (void)leaveBytes;  // only the tmpfs uses it, which only Linux has
        if (kind_ == DiskFault::Injected) {
            const QString root = QDir(tmp_.path()).canonicalPath() + QLatin1Char('/');
            SetWriteFaultHook([root](const QString& p, WriteStep step) {
                const QString dir = QFileInfo(QFileInfo(p).absolutePath()).canonicalFilePath();
                return step == WriteStep::Flush && (dir + QLatin1Char('/')).startsWith(root);
            });
            return;
        }
#ifdef Q_OS_LINUX
        struct statvfs st {};
        ASSERT_EQ(::statvfs(QFile::encodeName(tmp_.path()).constData(), &st), 0);
        const qint64 room = qint64(st.f_bavail) * qint64(st.f_bsize) - leaveBytes;
        const int fd = ::open(QFile::encodeName(path(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        const std::vector<char> block(4096, 'f');
        for (qint64 done = 0; done < room;) {
            const ssize_t n =
                ::write(fd, block.data(), std::size_t(std::min<qint64>(4096, room - done)));
            if (n <= 0) break;
            done += n;
        }
        ::close(fd);
#endif
    }

  private:
    DiskFault kind_;
    QTemporaryDir tmp_;
    bool ready_ = false;
    bool mounted_ = false;
};

}  // namespace zelt::test

// Skips the test when the folder cannot be made (no right to mount a tmpfs).
#define ZELT_REQUIRE_DISK(disk)                                                           \
    do {                                                                                  \
        if (!(disk).ready()) GTEST_SKIP() << "cannot mount a tmpfs here (not permitted)"; \
    } while (0)
