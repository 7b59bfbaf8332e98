#include "files/datafile.h"

#include "model/bandplan.h"
#include "model/bytes.h"
#include "model/codeplug.h"
#include "model/fieldtable.h"

#include "files/fileguard.h"
#include "files/safewrite.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QThread>

#ifndef Q_OS_WIN
#include <signal.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

namespace zelt {

namespace {

// The layouts of the main file and of a channel file record are the field tables' places
// (model/fieldtable.h); one routine per direction walks them.
static_assert(kMainFileBytes == kMainFileSize);
static_assert(kChannelFileRecBytes == kChannelRecSize);

void putElement(FieldType type, int size, const void* from, unsigned char* to) {
    switch (type) {
        case FieldType::Integer:
            bytes::putLE16(to, *static_cast<const Int*>(from));
            break;
        case FieldType::Double:
            bytes::putLEDouble(to, *static_cast<const double*>(from));
            break;
        case FieldType::Text:
            std::copy_n(static_cast<const char*>(from), size, to);
            break;
    }
}

void getElement(FieldType type, int size, const unsigned char* from, void* to) {
    switch (type) {
        case FieldType::Integer:
            *static_cast<Int*>(to) = bytes::getLE16(from);
            break;
        case FieldType::Double:
            *static_cast<double*>(to) = bytes::getLEDouble(from);
            break;
        case FieldType::Text:
            std::copy_n(from, size, static_cast<char*>(to));
            break;
    }
}

template <class Rec>
void encodeFields(const Rec& rec, unsigned char* p) {
    for (const FieldDef<Rec>& f : Fields<Rec>())
        for (int k = 0; k < f.count; ++k)
            putElement(f.type, f.size, f.ptr(rec, k), p + f.offset + k * f.stride);
}

template <class Rec>
void decodeFields(const unsigned char* p, Rec& rec) {
    for (const FieldDef<Rec>& f : Fields<Rec>())
        for (int k = 0; k < f.count; ++k)
            getElement(f.type, f.size, p + f.offset + k * f.stride, f.ptr(rec, k));
}

// The settings record with its weather channels and roger-beep tones at their places.
void encodeRadioSet(const RadioSetRec& rs, unsigned char* p) {
    encodeFields(rs, p);
    for (int j = 1; j <= kWeatherPlace.count; ++j)
        encodeFields(rs.TVCh[j], p + kWeatherPlace.base + kWeatherPlace.stride * (j - 1));
    for (int n = 1; n <= kTonePlace.count; ++n)
        encodeFields(rs.RBTone[n], p + kTonePlace.base + kTonePlace.stride * (n - 1));
}

void decodeRadioSet(const unsigned char* p, RadioSetRec& rs) {
    decodeFields(p, rs);
    for (int j = 1; j <= kWeatherPlace.count; ++j)
        decodeFields(p + kWeatherPlace.base + kWeatherPlace.stride * (j - 1), rs.TVCh[j]);
    for (int n = 1; n <= kTonePlace.count; ++n)
        decodeFields(p + kTonePlace.base + kTonePlace.stride * (n - 1), rs.RBTone[n]);
}

unsigned char* raw(QByteArray& b) {
    return reinterpret_cast<unsigned char*>(b.data());
}
const unsigned char* raw(const QByteArray& b) {
    return reinterpret_cast<const unsigned char*>(b.constData());
}

// True when every ChCount of the record is a real channel count.
bool countsValid(const RadioSetRec& rs) {
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g)
            if (rs.ChCount[m][g] < 0 || rs.ChCount[m][g] > kSlots) return false;
    return true;
}

int totalCount(const RadioSetRec& rs) {
    int n = 0;
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g) n += std::clamp<int>(rs.ChCount[m][g], 0, kSlots);
    return n;
}

// Calls f(mode, slot, group) in channel file order for the counted slots of rs.
template <class F>
void forEachCounted(const RadioSetRec& rs, F f) {
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g)
            for (int s = 1; s <= std::clamp<int>(rs.ChCount[m][g], 0, kSlots); ++s) f(m, s, g);
}

// The counted channel records of the channel file of mainPath, in file order. False when the
// counts are damaged or the file is missing or too short.
bool readChannels(const QString& mainPath, const RadioSetRec& rs, std::vector<ChannelRec>& out) {
    if (!countsValid(rs)) return false;
    const QString chPath = ChannelFileName(mainPath);
    // A FIFO or device would block the read: only a plain file is opened.
    if (IsSpecialFile(chPath)) return false;
    QFile f(chPath);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const int n = totalCount(rs);
    const QByteArray b = f.read(qint64(n) * kChannelRecSize);
    if (b.size() != n * kChannelRecSize) return false;
    out.clear();
    out.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) out.push_back(DecodeChannel(b, i * kChannelRecSize));
    return true;
}

void storeChannels(const RadioSetRec& rs, const std::vector<ChannelRec>& recs,
                   ChannelTable& table) {
    std::size_t i = 0;
    forEachCounted(rs, [&](int m, int s, int g) { table(m, s, g) = recs[i++]; });
}

QByteArray encodeChannelFile(const Codeplug& cp) {
    QByteArray out;
    out.reserve(totalCount(cp.FileRadioSet) * kChannelRecSize);
    forEachCounted(cp.FileRadioSet,
                   [&](int m, int s, int g) { out += EncodeChannel(cp.FileChInfo(m, s, g)); });
    return out;
}

// Channel files are at most 40 KB; a larger file of that name is not kept for a roll-back.
constexpr qint64 kMaxRollbackBytes = 1 << 20;

// How long a save or an open waits for another program's save of the same pair to end, and
// after how long a lock left behind (by a program that was killed) counts as stale.
constexpr std::chrono::milliseconds kPairLockWait{5000};
constexpr std::chrono::milliseconds kPairLockStale{30000};
std::chrono::milliseconds pairLockWait = kPairLockWait;
// How often a waiting save or open looks at the lock again.
constexpr std::chrono::milliseconds kLockPoll{50};
// A lock that is still empty (or unreadable) this long after it was made was left by a program
// killed between making it and writing its owner into it: the owner is gone.
constexpr std::chrono::milliseconds kAbandonedLockAge{1000};

bool AbandonedLock(const QString& lockPath) {
    QLockFile probe(lockPath);
    qint64 pid = 0;
    QString host, app;
    if (probe.getLockInfo(&pid, &host, &app)) return false;
    const QFileInfo fi(lockPath);
    if (!fi.exists()) return false;
    const QDateTime made = fi.lastModified();
    return made.msecsTo(QDateTime::currentDateTime()) >= kAbandonedLockAge.count() ||
           made > QDateTime::currentDateTime().addDays(1);
}

#ifndef Q_OS_WIN
// True when the program named in a lock may still run: it runs on this machine, or the lock
// names another machine (whose programs cannot be looked at). An unreadable lock counts as
// held until it is old enough to count as abandoned.
bool LockOwnerRunning(const QLockFile& lock) {
    qint64 pid = 0;
    QString host, app;
    if (!lock.getLockInfo(&pid, &host, &app)) return true;
    if (!host.isEmpty() && host != QSysInfo::machineHostName()) return true;
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}
#endif

// The file whose bytes a main path names: a symbolic link is followed, so that the pair and its
// lock sit beside the file that is actually written.
QString resolvedMainPath(const QString& mainPath) {
    const QFileInfo fi(mainPath);
    if (!fi.isSymLink()) return mainPath;
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? fi.symLinkTarget() : canonical;
}

// Replaces both files. Each goes through its own SafeWriter, so a failure leaves the old file
// whole; the channel file is committed first, and put back when the main file then cannot be
// committed, so that the old main file keeps the channel records it counts.
bool writePair(const QString& mainPath, const QByteArray& mainBytes, const QByteArray& chBytes,
               FileFailure& why) {
    const auto failed = [&why](FileFailure::Kind kind, const QString& path,
                               const QString& system = QString()) {
        why = {kind, path, system};
        return false;
    };
    const QString chPath = ChannelFileName(mainPath);
    if (chPath.isEmpty()) return failed(FileFailure::Kind::BadName, mainPath);
    if (chPath.compare(resolvedMainPath(mainPath), Qt::CaseInsensitive) == 0 ||
        SameFile(chPath, mainPath))
        return failed(FileFailure::Kind::BadName, mainPath);
    // A link another user planted in a shared folder never leads a save to its target (the
    // main file's link is resolved below, so it is looked at here).
    for (const QString& path : {mainPath, chPath}) {
        QString link;
        if (FollowsPlantedLink(path, &link)) return failed(FileFailure::Kind::PlantedLink, link);
    }
    // A folder, FIFO or device of either name is never replaced (nor read for a roll-back).
    if (IsSpecialFile(mainPath)) return failed(FileFailure::Kind::BadName, mainPath);
    if (IsSpecialFile(chPath)) return failed(FileFailure::Kind::BadName, chPath);
    if (!QFileInfo(QFileInfo(resolvedMainPath(mainPath)).absolutePath()).isDir())
        return failed(FileFailure::Kind::FolderMissing, mainPath);
    PairLock lock(mainPath);
    if (!lock.acquire()) {
        why = lock.failure(mainPath);
        return false;
    }
    SafeWriter mainFile(resolvedMainPath(mainPath));
    SafeWriter chFile(chPath);
    if (!mainFile.write(mainBytes))
        return failed(FileFailure::Kind::System, mainPath, mainFile.errorString());
    if (!chFile.write(chBytes))
        return failed(FileFailure::Kind::System, chPath, chFile.errorString());
    QByteArray oldCh;
    bool haveOld = false;
    const bool hadCh = QFileInfo::exists(chPath);
    {
        QFile old(chPath);
        if (old.open(QIODevice::ReadOnly) && old.size() <= kMaxRollbackBytes) {
            oldCh = old.readAll();
            haveOld = old.error() == QFileDevice::NoError;
        }
    }
    if (!chFile.commit()) return failed(FileFailure::Kind::System, chPath, chFile.errorString());
    if (!mainFile.commit()) {
        // The old channel file goes back; a channel file that was not there before goes, so a
        // new pair is left whole or not at all.
        if (haveOld)
            WriteFileSafely(chPath, oldCh);
        else if (!hadCh)
            QFile::remove(chPath);
        return failed(FileFailure::Kind::System, mainPath, mainFile.errorString());
    }
    return true;
}

// The longest file name the file systems in use take, in bytes.
constexpr int kMaxNameBytes = 255;

}  // namespace

QByteArray EncodeRadioSet(const RadioSetRec& rs) {
    QByteArray out(kMainFileSize, '\0');
    encodeRadioSet(rs, raw(out));
    return out;
}

bool DecodeRadioSet(const QByteArray& bytes, RadioSetRec& rs) {
    if (bytes.size() != kMainFileSize) return false;
    decodeRadioSet(raw(bytes), rs);
    return true;
}

QByteArray EncodeChannel(const ChannelRec& ch) {
    QByteArray out(kChannelRecSize, '\0');
    encodeFields(ch, raw(out));
    return out;
}

ChannelRec DecodeChannel(const QByteArray& bytes, int offset) {
    ChannelRec ch;
    if (offset < 0 || offset + kChannelRecSize > bytes.size()) return ch;
    decodeFields(raw(bytes) + offset, ch);
    return ch;
}

bool HasPairName(const QString& mainPath) {
    const QString name = QFileInfo(mainPath).fileName();
    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
    return dot >= 0 && name.size() - dot - 1 == 3;
}

QString ChannelFileName(const QString& mainPath) {
    const QString main = resolvedMainPath(mainPath);
    if (!HasPairName(main)) return QString();
    // Only the file-name part changes: the channel file lies in the main file's folder.
    const QFileInfo fi(main);
    const QString name = fi.fileName();
    const QString chName = name.left(name.size() - 3) + QStringLiteral("fre");
    const int slash = int(main.size() - name.size());
    return main.left(slash) + chName;
}

QString WithDataExtension(const QString& mainPath) {
    if (HasPairName(mainPath) || QFileInfo(mainPath).fileName().isEmpty()) return mainPath;
    return mainPath + QStringLiteral(".dat");
}

void SetPairLockWait(std::chrono::milliseconds wait) {
    pairLockWait = wait;
}

bool ReadChannelFile(const QString& mainPath, const RadioSetRec& rs, ChannelTable& table) {
    std::vector<ChannelRec> recs;
    if (!readChannels(mainPath, rs, recs)) return false;
    storeChannels(rs, recs, table);
    return true;
}

// "<main file>.lock" beside the main file. When that name would be too long for the file
// system, the main file's name is cut and a hash of the whole name added, so the lock stays
// one per file.
QString PairLockPath(const QString& mainPath) {
    const QString main = resolvedMainPath(mainPath);
    const QString name = QFileInfo(main).fileName();
    const QString suffix = QStringLiteral(".lock");
    if (QFile::encodeName(name + suffix).size() <= kMaxNameBytes) return main + suffix;
    const QString tag = QLatin1Char('~') +
                        QString::fromLatin1(QCryptographicHash::hash(QFile::encodeName(name),
                                                                     QCryptographicHash::Sha256)
                                                .toHex()
                                                .left(16)) +
                        suffix;
    QString head = name;
    while (!head.isEmpty() && QFile::encodeName(head + tag).size() > kMaxNameBytes) {
        head.chop(1);
        if (!head.isEmpty() && head.back().isHighSurrogate()) head.chop(1);
    }
    return main.left(main.size() - name.size()) + head + tag;
}

PairLock::PairLock(const QString& mainPath) : path_(PairLockPath(mainPath)), lock_(path_) {
    lock_.setStaleLockTime(kPairLockStale);
}

bool PairLock::acquire() {
    const auto deadline = std::chrono::steady_clock::now() + pairLockWait;
    for (;;) {
        // A lock whose owner has ended (on this machine) is taken over by tryLock itself.
        if (lock_.tryLock(0)) return true;
        if (lock_.error() != QLockFile::LockFailedError) {
            reason_ = WhyNoFileCanBeMade(QFileInfo(path_).absolutePath());
            return false;
        }
        if (AbandonedLock(path_) && lock_.removeStaleLockFile()) continue;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        QThread::msleep(ulong(kLockPoll.count()));
    }
}

bool PairLock::waitForReading() {
#ifdef Q_OS_WIN
    // Where the owner of a lock cannot be looked at, the reader takes the lock itself; a folder
    // where no lock can be made can still be read.
    return acquire() || lock_.error() != QLockFile::LockFailedError;
#else
    const auto deadline = std::chrono::steady_clock::now() + pairLockWait;
    for (;;) {
        if (!saveRunning()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        QThread::msleep(ulong(kLockPoll.count()));
    }
#endif
}

bool PairLock::saveRunning() const {
#ifdef Q_OS_WIN
    return false;
#else
    return QFileInfo::exists(path_) && LockOwnerRunning(lock_) && !AbandonedLock(path_);
#endif
}

FileFailure PairLock::failure(const QString& mainPath) const {
    if (lock_.error() == QLockFile::LockFailedError || lock_.error() == QLockFile::NoError)
        return {FileFailure::Kind::Locked, mainPath, QString()};
    return {FileFailure::Kind::LockNotMade, path_, reason_};
}

QByteArray PairStamp(const QString& mainPath) {
    QByteArray stamp;
    for (const QString& path : {mainPath, ChannelFileName(mainPath)}) {
        const QFileInfo fi(path);
        stamp += QFile::encodeName(fi.canonicalFilePath()) + ' ' + QByteArray::number(fi.size()) +
                 ' ' + QByteArray::number(fi.lastModified().toMSecsSinceEpoch()) + ' ' +
                 QByteArray::number(FileIdentity(path)) + '\n';
    }
    return stamp;
}

bool WriteDataFilePair(const QString& mainPath, const Codeplug& cp, FileFailure* why) {
    FileFailure failure;
    const bool ok =
        writePair(mainPath, EncodeRadioSet(cp.FileRadioSet), encodeChannelFile(cp), failure);
    if (!ok && why) *why = failure;
    return ok;
}

bool ReadMainFileHead(const QString& path, QByteArray* bytes, FileFailure* why) {
    if (IsSpecialFile(path)) {
        if (why) *why = {FileFailure::Kind::BadName, path, QString()};
        return false;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (why) {
            const bool folder = QFileInfo(QFileInfo(path).absolutePath()).isDir();
            *why = folder ? FileFailure{FileFailure::Kind::System, path, f.errorString()}
                          : FileFailure{FileFailure::Kind::FolderMissing, path, QString()};
        }
        return false;
    }
    // One byte more than a main file holds tells a longer file from a correct one.
    *bytes = f.read(kMainFileSize + 1);
    if (f.error() == QFileDevice::NoError) return true;
    if (why) *why = {FileFailure::Kind::System, path, f.errorString()};
    return false;
}

bool LoadDataFilePair(const QString& path, const QByteArray& mainBytes, Codeplug& cp,
                      FileFailure* why) {
    RadioSetRec rs;
    std::vector<ChannelRec> recs;
    if (!DecodeRadioSet(mainBytes, rs)) {
        if (why) *why = {FileFailure::Kind::Damaged, path, QString()};
        return false;
    }
    if (!readChannels(path, rs, recs)) {
        if (why) {
            // A channel file that opens was too short for the counts of the main file (or the
            // counts are damaged); otherwise the system tells why it cannot be read.
            const QString chPath = ChannelFileName(path);
            QFile ch(chPath);
            *why = ch.open(QIODevice::ReadOnly)
                       ? FileFailure{FileFailure::Kind::Damaged, path, QString()}
                       : FileFailure{FileFailure::Kind::System, chPath, ch.errorString()};
        }
        return false;
    }
    rs.DataVer = kDataVersion;
    cp.FileRadioSet = rs;
    storeChannels(rs, recs, cp.FileChInfo);
    cp.CopyFromFileBuf();
    return true;
}

}  // namespace zelt
