/*
 * Holds one radio's working records next to their file buffers, with clamped channel-table
 * indexing and helpers that copy between the two sets. Copying to the buffers refreshes the
 * identity first; copying from them rebuilds the model sign and band limits from what was loaded.
 */
#include "model/codeplug.h"

#include "model/bandplan.h"

#include <QtGlobal>

#include <algorithm>

namespace zelt {

int ChannelTable::index(int mode, int slot, int group) {
    Q_ASSERT(inRange(mode, slot, group));
    // The assert fires only in debug builds; otherwise an out-of-range argument clamps to the
    // nearest valid one.
    mode = std::clamp(mode, 0, kModes - 1);
    slot = std::clamp(slot, 1, kSlots);
    group = std::clamp(group, 1, kGroups);
    // Each group's slots are contiguous: mode 1, group 2, slot 3 lands at (kGroups + 1) * kSlots +
    // 2.
    return (mode * kGroups + (group - 1)) * kSlots + (slot - 1);
}

QString CutAtNul(const QString& text) {
    int end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' ')) --end;
    QString t = text.left(end);
    const int nul = t.indexOf(QChar(0));
    return nul < 0 ? t : t.left(nul);
}

Codeplug::Codeplug() {
    // Brings the band limits in line with the initial BandRangeText.
    ParseBandRange();
}

int Codeplug::count(int mode, int group) const {
    if (mode < 0 || mode >= kModes || group < 1 || group > kGroups) return 0;
    return std::clamp<int>(RadioSet.ChCount[mode][group], 0, kSlots);
}

void Codeplug::RefreshIdent() {
    ModelSign = ModelSign.trimmed();
    const QByteArray sign = ModelSign.toLatin1() + QByteArray(1, '\0');
    RadioSet.Ident.Sign.set(sign);
    RadioSet.Ident.BandIdx = static_cast<Int>(BandIdxOf(BandRangeText));
    RadioSet.Ident.IdCode = 248;
    RadioSet.Ident.Sign2.set(sign);
}

void Codeplug::TakeModelSign() {
    ModelSign = CutAtNul(RadioSet.Ident.Sign.raw());
}

void Codeplug::CopyToFileBuf() {
    RefreshIdent();
    RadioSet.DataVer = kDataVersion;
    FileRadioSet = RadioSet;
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g)
            for (int s = 1; s <= count(m, g); ++s) FileChInfo(m, s, g) = ChInfo(m, s, g);
}

void Codeplug::CopyFromFileBuf() {
    RadioSet = FileRadioSet;
    CurDataVer = RadioSet.DataVer.raw();
    TakeModelSign();
    SetBandRange(RadioSet.WorkMode);
    // RadioSet is assigned first, so count() here reads the loaded ChCount.
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g)
            for (int s = 1; s <= count(m, g); ++s) ChInfo(m, s, g) = FileChInfo(m, s, g);
}

int Codeplug::FindChByNo(int mode, int group, int chNo) const {
    for (int s = 1; s <= count(mode, group); ++s)
        if (ChInfo(mode, s, group).ChNo == chNo) return s;
    return 0;
}

void Codeplug::SetBandRange(int workMode) {
    BandRangeText = BandRangeTextOf(workMode);
    ParseBandRange();
}

void Codeplug::ParseBandRange() {
    const BandLimits l = zelt::ParseBandRange(BandRangeText);
    BandLowFre = l.low;
    BandHighFre = l.high;
}

}  // namespace zelt
