#include "files/datafile.h"

#include "model/bandplan.h"
#include "model/bytes.h"
#include "model/codeplug.h"

#include "files/fileguard.h"
#include "files/safewrite.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace zelt {

namespace {

// Main file: one RadioSetRec, 1250 bytes, Integers little-endian int16, Doubles little-endian
// IEEE 754, Text(N) as N bytes. Per-group arrays hold 24 Integers ordered
// (mode 0, group 1), (mode 1, group 1), (mode 0, group 2) ... (mode 1, group 12).
//
//    0 +---------+----------+------------+----------------+-----------------+
//      | DataVer | WorkMode | CurGroup x2| CurCh x24 (10) | ChCount x24 (58)|
//  106 +---------+----------+------------+----------------+-----------------+
//      | TVCh 1..32, 14 bytes each: Valid(+0) Fre(+2, double) Flag0(+10) Wide(+12) |
//  554 +-----------------------------------------------------------------------+
//      | Ident: Sign(7) IdCode(561) BandIdx(563) DateCode(8, 565) SoftVer(5, 573) |
//      |        Sign2(6, 578) BandIdx2(584) ModelChar(586)                        |
//  588 +-----------------------------------------------------------------------+
//      | Opt: WorkModeValid | GroupValid x24 (590) | CurCBGroup (638) |           |
//      |      CurHFGroup (640) | GroupWorkCh x24 (642) | 21 scalars 690..730      |
//  732 +-----------------------------------------------------------------------+
//      | RBTone 1..8, 60 bytes each: 14 x (FreCode, TimeCode), RepeatCount(+56),  |
//      |                             IntervalCode(+58)                            |
// 1212 +-----------------------------------------------------------------------+
//      | VoxLevel ... FinStep: 19 Integers                                        |
// 1250 +-----------------------------------------------------------------------+
constexpr int kOffDataVer = 0;
constexpr int kOffWorkMode = 4;
constexpr int kOffCurGroup = 6;
constexpr int kOffCurCh = 10;
constexpr int kOffChCount = 58;
constexpr int kOffTVCh = 106;
constexpr int kTVChSize = 14;
constexpr int kTVValid = 0, kTVFre = 2, kTVFlag0 = 10, kTVWide = 12;
constexpr int kOffIdentSign = 554;
constexpr int kOffIdentIdCode = 561;
constexpr int kOffIdentBandIdx = 563;
constexpr int kOffIdentDateCode = 565;
constexpr int kOffIdentSoftVer = 573;
constexpr int kOffIdentSign2 = 578;
constexpr int kOffIdentBandIdx2 = 584;
constexpr int kOffIdentModelChar = 586;
constexpr int kOffOptWorkModeValid = 588;
constexpr int kOffOptGroupValid = 590;
constexpr int kOffOptCurCBGroup = 638;
constexpr int kOffOptCurHFGroup = 640;
constexpr int kOffOptGroupWorkCh = 642;
constexpr int kOffOptScalars = 690;  // CurWeatherCh .. ShowPowerLevel
constexpr int kOffRBTone = 732;
constexpr int kRBToneSize = 60;
constexpr int kRBRepeatCount = 56, kRBIntervalCode = 58;
constexpr int kOffTail = 1212;  // VoxLevel .. FinStep

constexpr int kGridInts = kModes * kGroups;
constexpr int kOptScalarCount = 21;
constexpr int kTailCount = 19;
static_assert(kOffCurCh + 2 * kGridInts == kOffChCount);
static_assert(kOffChCount + 2 * kGridInts == kOffTVCh);
static_assert(kOffTVCh + kTVChSize * kWeatherChannels == kOffIdentSign);
static_assert(kOffOptGroupValid + 2 * kGridInts == kOffOptCurCBGroup);
static_assert(kOffOptGroupWorkCh + 2 * kGridInts == kOffOptScalars);
static_assert(kOffOptScalars + 2 * kOptScalarCount == kOffRBTone);
static_assert(kOffRBTone + kRBToneSize * kRogerTones == kOffTail);
static_assert(kOffTail + 2 * kTailCount == kMainFileSize);
static_assert(4 * kToneSteps == kRBRepeatCount);

// Channel record, 42 bytes:
//
//   0 ChNo | 2 ChValid | 4 RxFre(8) | 12 TxFre(8) | 20 RxCtcIdx | 22 TxCtcIdx | 24 RxDcsIdx
//  26 TxDcsIdx | 28 PublicOn | 30 BusyOn | 32 HiCutOn | 34 RepShift | 36 RxCdtType
//  38 TxCdtType | 40 RbTone | 42
constexpr int kChNo = 0, kChValid = 2, kChRxFre = 4, kChTxFre = 12, kChRxCtcIdx = 20;
constexpr int kChTxCtcIdx = 22, kChRxDcsIdx = 24, kChTxDcsIdx = 26, kChPublicOn = 28;
constexpr int kChBusyOn = 30, kChHiCutOn = 32, kChRepShift = 34, kChRxCdtType = 36;
constexpr int kChTxCdtType = 38, kChRbTone = 40;
static_assert(kChRbTone + 2 == kChannelRecSize);

// Offset of pair (mode, group) in a 24-Integer per-group array.
constexpr int gridOffset(int mode, int group) {
    return 2 * (2 * (group - 1) + mode);
}

// One routine describes the layout for both directions: Io either writes the record's fields
// into the bytes or reads them back.
struct Writer {
    unsigned char* p;
    void i16(int off, Int v) { bytes::putLE16(p + off, v); }
    void dbl(int off, double v) { bytes::putLEDouble(p + off, v); }
    template <std::size_t N>
    void text(int off, const FixedText<N>& t) {
        std::copy_n(t.data(), N, p + off);
    }
};

struct Reader {
    const unsigned char* p;
    void i16(int off, Int& v) { v = bytes::getLE16(p + off); }
    void dbl(int off, double& v) { v = bytes::getLEDouble(p + off); }
    template <std::size_t N>
    void text(int off, FixedText<N>& t) {
        t.set(QByteArray(reinterpret_cast<const char*>(p + off), int(N)));
    }
};

template <class Io, class Grid>
void gridField(Io& io, int base, Grid& grid) {
    for (int g = 1; g <= kGroups; ++g)
        for (int m = 0; m < kModes; ++m) io.i16(base + gridOffset(m, g), grid[m][g]);
}

template <class Io, class RS>
void radioSetLayout(Io& io, RS& rs) {
    io.text(kOffDataVer, rs.DataVer);
    io.i16(kOffWorkMode, rs.WorkMode);
    for (int m = 0; m < kModes; ++m) io.i16(kOffCurGroup + 2 * m, rs.CurGroup[m]);
    gridField(io, kOffCurCh, rs.CurCh);
    gridField(io, kOffChCount, rs.ChCount);

    for (int j = 1; j <= kWeatherChannels; ++j) {
        auto& tv = rs.TVCh[j];
        const int at = kOffTVCh + kTVChSize * (j - 1);
        io.i16(at + kTVValid, tv.Valid);
        io.dbl(at + kTVFre, tv.Fre);
        io.i16(at + kTVFlag0, tv.Flag0);
        io.i16(at + kTVWide, tv.Wide);
    }

    auto& id = rs.Ident;
    io.text(kOffIdentSign, id.Sign);
    io.i16(kOffIdentIdCode, id.IdCode);
    io.i16(kOffIdentBandIdx, id.BandIdx);
    io.text(kOffIdentDateCode, id.DateCode);
    io.text(kOffIdentSoftVer, id.SoftVer);
    io.text(kOffIdentSign2, id.Sign2);
    io.i16(kOffIdentBandIdx2, id.BandIdx2);
    io.i16(kOffIdentModelChar, id.ModelChar);

    auto& o = rs.Opt;
    io.i16(kOffOptWorkModeValid, o.WorkModeValid);
    gridField(io, kOffOptGroupValid, o.GroupValid);
    io.i16(kOffOptCurCBGroup, o.CurCBGroup);
    io.i16(kOffOptCurHFGroup, o.CurHFGroup);
    gridField(io, kOffOptGroupWorkCh, o.GroupWorkCh);
    decltype(&o.CurWeatherCh) const optScalars[kOptScalarCount] = {
        &o.CurWeatherCh,  &o.ShowSqlLevel,    &o.ShowVolLevel, &o.ShowMicLevel, &o.ExtensionBand,
        &o.TvSignalHold,  &o.BeepTone,        &o.AsqEnable,    &o.SwrProtect,   &o.ShowVswrOnTx,
        &o.MonLevel,      &o.WeatherSqlLevel, &o.TotTime,      &o.PublicFlag,   &o.PublicBusy,
        &o.PublicHiCut,   &o.PublicRogerTone, &o.BattProtMin,  &o.BattProtMax,  &o.SwrMax,
        &o.ShowPowerLevel};
    for (int i = 0; i < kOptScalarCount; ++i) io.i16(kOffOptScalars + 2 * i, *optScalars[i]);

    for (int n = 1; n <= kRogerTones; ++n) {
        auto& tone = rs.RBTone[n];
        const int at = kOffRBTone + kRBToneSize * (n - 1);
        for (int i = 1; i <= kToneSteps; ++i) {
            io.i16(at + 4 * (i - 1), tone.Step[i].FreCode);
            io.i16(at + 4 * (i - 1) + 2, tone.Step[i].TimeCode);
        }
        io.i16(at + kRBRepeatCount, tone.RepeatCount);
        io.i16(at + kRBIntervalCode, tone.IntervalCode);
    }

    decltype(&rs.VoxLevel) const tail[kTailCount] = {
        &rs.VoxLevel, &rs.VoxTime,   &rs.RxComp,     &rs.TxGate,  &rs.MicType,
        &rs.RxNr,     &rs.TxNr,      &rs.EchoEnable, &rs.EchoVol, &rs.EchoTime,
        &rs.FinMode,  &rs.OptSpare1, &rs.OptSpare2,  &rs.WxAlert, &rs.DimLevel,
        &rs.TxNpc,    &rs.BeepLevel, &rs.ScanMode,   &rs.FinStep};
    for (int i = 0; i < kTailCount; ++i) io.i16(kOffTail + 2 * i, *tail[i]);
}

template <class Io, class Ch>
void channelLayout(Io& io, Ch& ch) {
    io.i16(kChNo, ch.ChNo);
    io.i16(kChValid, ch.ChValid);
    io.text(kChRxFre, ch.RxFre);
    io.text(kChTxFre, ch.TxFre);
    io.i16(kChRxCtcIdx, ch.RxCtcIdx);
    io.i16(kChTxCtcIdx, ch.TxCtcIdx);
    io.i16(kChRxDcsIdx, ch.RxDcsIdx);
    io.i16(kChTxDcsIdx, ch.TxDcsIdx);
    io.i16(kChPublicOn, ch.PublicOn);
    io.i16(kChBusyOn, ch.BusyOn);
    io.i16(kChHiCutOn, ch.HiCutOn);
    io.i16(kChRepShift, ch.RepShift);
    io.i16(kChRxCdtType, ch.RxCdtType);
    io.i16(kChTxCdtType, ch.TxCdtType);
    io.i16(kChRbTone, ch.RbTone);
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
    // A folder, FIFO or device of either name is never replaced (nor read for a roll-back).
    if (IsSpecialFile(mainPath)) return failed(FileFailure::Kind::BadName, mainPath);
    if (IsSpecialFile(chPath)) return failed(FileFailure::Kind::BadName, chPath);
    if (!QFileInfo(QFileInfo(resolvedMainPath(mainPath)).absolutePath()).isDir())
        return failed(FileFailure::Kind::FolderMissing, mainPath);
    PairLock lock(mainPath);
    if (!lock.acquire()) return failed(FileFailure::Kind::Locked, mainPath);
    SafeWriter mainFile(resolvedMainPath(mainPath));
    SafeWriter chFile(chPath);
    if (!mainFile.write(mainBytes))
        return failed(FileFailure::Kind::System, mainPath, mainFile.errorString());
    if (!chFile.write(chBytes))
        return failed(FileFailure::Kind::System, chPath, chFile.errorString());
    QByteArray oldCh;
    bool haveOld = false;
    {
        QFile old(chPath);
        if (old.open(QIODevice::ReadOnly) && old.size() <= kMaxRollbackBytes) {
            oldCh = old.readAll();
            haveOld = old.error() == QFileDevice::NoError;
        }
    }
    if (!chFile.commit()) return failed(FileFailure::Kind::System, chPath, chFile.errorString());
    if (!mainFile.commit()) {
        if (haveOld) WriteFileSafely(chPath, oldCh);
        return failed(FileFailure::Kind::System, mainPath, mainFile.errorString());
    }
    return true;
}

// The longest file name the file systems in use take, in bytes.
constexpr int kMaxNameBytes = 255;

// "<main file>.lock" beside the main file. When that name would be too long for the file
// system, the main file's name is cut and a hash of the whole name added, so the lock stays
// one per file.
QString lockPathFor(const QString& mainPath) {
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

}  // namespace

QByteArray EncodeRadioSet(const RadioSetRec& rs) {
    QByteArray out(kMainFileSize, '\0');
    Writer w{raw(out)};
    radioSetLayout(w, rs);
    return out;
}

bool DecodeRadioSet(const QByteArray& bytes, RadioSetRec& rs) {
    if (bytes.size() != kMainFileSize) return false;
    Reader r{raw(bytes)};
    radioSetLayout(r, rs);
    return true;
}

QByteArray EncodeChannel(const ChannelRec& ch) {
    QByteArray out(kChannelRecSize, '\0');
    Writer w{raw(out)};
    channelLayout(w, ch);
    return out;
}

ChannelRec DecodeChannel(const QByteArray& bytes, int offset) {
    ChannelRec ch;
    if (offset < 0 || offset + kChannelRecSize > bytes.size()) return ch;
    Reader r{raw(bytes) + offset};
    channelLayout(r, ch);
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

QString PairLockPath(const QString& mainPath) {
    return lockPathFor(mainPath);
}

PairLock::PairLock(const QString& mainPath) : lock_(lockPathFor(mainPath)) {
    lock_.setStaleLockTime(kPairLockStale);
}

bool PairLock::acquire() {
    return lock_.tryLock(pairLockWait);
}

bool PairLock::acquireForReading() {
    return acquire() || lock_.error() != QLockFile::LockFailedError;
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
