#include "radiosim/virtualradio.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace zelt::sim {

namespace {

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

QString sysError(const char* what) {
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}

// How long a client's input may stay full before the radio assumes nobody is reading and
// throws the unread replies away.
constexpr std::chrono::milliseconds kStalledClient{100};

// How long before a reply's last byte is due the paced radio stops sleeping and spins.
constexpr std::chrono::microseconds kFinalSpin{200};

}  // namespace

VirtualRadio::VirtualRadio() = default;

VirtualRadio::~VirtualRadio() {
    stop();
}

bool VirtualRadio::start(QString* error) {
    stop();
    auto fail = [&](const char* what) {
        if (error) *error = sysError(what);
        closeFd(master_);
        closeFd(slave_);
        closeFd(wakeRead_);
        closeFd(wakeWrite_);
        return false;
    };
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) return fail("posix_openpt");
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return fail("grantpt");
    char name[128];
    if (::ptsname_r(master_, name, sizeof name) != 0) return fail("ptsname");
    slave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) return fail("open");

    // Raw 9600 8N1 on the device side before anyone writes, so no byte is echoed or translated.
    termios tio{};
    if (::tcgetattr(slave_, &tio) != 0) return fail("tcgetattr");
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, B9600);
    ::cfsetospeed(&tio, B9600);
    if (::tcsetattr(slave_, TCSANOW, &tio) != 0) return fail("tcsetattr");

    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) return fail("pipe");
    wakeRead_ = wake[0];
    wakeWrite_ = wake[1];
    path_ = QString::fromLocal8Bit(name);
    thread_ = std::thread([this] { serve(); });
    return true;
}

void VirtualRadio::stop() {
    if (thread_.joinable()) {
        const char c = 'x';
        [[maybe_unused]] const auto n = ::write(wakeWrite_, &c, 1);
        thread_.join();
    }
    closeFd(master_);
    closeFd(slave_);
    closeFd(wakeRead_);
    closeFd(wakeWrite_);
}

void VirtualRadio::setIdentity(const Identity& identity) {
    std::lock_guard<std::mutex> lock(mutex_);
    protocol_.identity = identity;
}

void VirtualRadio::setFaults(const Faults& faults) {
    std::lock_guard<std::mutex> lock(mutex_);
    protocol_.setFaults(faults);
}

Memory VirtualRadio::memory() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return protocol_.memory;
}

void VirtualRadio::setMemory(const Memory& memory) {
    std::lock_guard<std::mutex> lock(mutex_);
    protocol_.memory = memory;
}

Stats VirtualRadio::stats() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return protocol_.stats();
}

QList<FrameKind> VirtualRadio::frameLog() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return protocol_.frameLog();
}

void VirtualRadio::clearLog() {
    std::lock_guard<std::mutex> lock(mutex_);
    protocol_.clearLog();
}

bool VirtualRadio::waitUntil(Clock::time_point deadline) {
    for (;;) {
        const auto left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) return true;
        const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
        const timespec ts{time_t(ns / 1'000'000'000), long(ns % 1'000'000'000)};
        pollfd pfd{wakeRead_, POLLIN, 0};
        const int r = ::ppoll(&pfd, 1, &ts, nullptr);
        if (r > 0) return false;
        if (r < 0 && errno != EINTR) return false;
    }
}

bool VirtualRadio::writeSome(const char* data, int len, int& written) {
    const auto stalledSince = Clock::now();
    while (written < len) {
        const ssize_t n = ::write(master_, data + written, size_t(len - written));
        if (n > 0) {
            written += int(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return true;  // the line is gone: the reply is lost
        if (Clock::now() - stalledSince > kStalledClient) {
            // Nobody drains the device side: drop what waits there, as a cable would.
            ::tcflush(slave_, TCIFLUSH);
        }
        pollfd pfd[2] = {{master_, POLLOUT, 0}, {wakeRead_, POLLIN, 0}};
        if (::poll(pfd, 2, 10) > 0 && (pfd[1].revents & POLLIN)) return false;
    }
    return true;
}

bool VirtualRadio::send(const QByteArray& bytes, Clock::time_point& wireFree) {
    if (!paced_) {
        int written = 0;
        return writeSome(bytes.constData(), int(bytes.size()), written);
    }
    // Each byte goes out once its ten bits have passed on the wire, on a fixed schedule: a late
    // wake-up sends every byte that is due at once, so lateness never adds up.
    const int n = int(bytes.size());
    for (int i = 0; i < n;) {
        const Clock::time_point due = wireFree + kByteTime;
        if (i + 1 < n) {
            if (!waitUntil(due)) return false;
        } else {
            // The last byte ends the reply, and the client's next request waits for it: a
            // sleeping thread wakes tens of microseconds late, so the final stretch is spun.
            if (!waitUntil(due - kFinalSpin)) return false;
            while (Clock::now() < due) {
            }
        }
        const Clock::time_point now = Clock::now();
        int k = 1;
        while (i + k < n && due + kByteTime * k <= now) ++k;
        int written = 0;
        if (!writeSome(bytes.constData() + i, k, written)) return false;
        wireFree = due + kByteTime * (k - 1);
        i += k;
    }
    return true;
}

void VirtualRadio::serve() {
#ifdef __linux__
    // A paced byte leaves on its due time, as a UART's would; the default 50 us timer slack
    // would make every reply's last byte late and add up over a thousand exchanges.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
    Clock::time_point wireFree = Clock::now();
    char buf[4096];
    for (;;) {
        pollfd pfd[2] = {{master_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        const int r = ::poll(pfd, 2, -1);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 || (pfd[1].revents & POLLIN)) return;
        if (!(pfd[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n <= 0) {
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            // No client and an error state: wait a little instead of spinning.
            if (!waitUntil(Clock::now() + std::chrono::milliseconds(10))) return;
            continue;
        }
        const Clock::time_point now = Clock::now();
        // The bytes are complete only once they have crossed the wire after any earlier
        // traffic; the reply is scheduled from then on.
        if (paced_) wireFree = std::max(wireFree, now) + kByteTime * n;
        QByteArray out;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            out = protocol_.feed(QByteArray(buf, int(n)), now);
        }
        if (!out.isEmpty() && !send(out, wireFree)) return;
    }
}

}  // namespace zelt::sim
