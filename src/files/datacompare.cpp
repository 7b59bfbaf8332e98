#include "files/datacompare.h"

#include "model/codeplug.h"
#include "model/fieldtable.h"

namespace zelt {

namespace {

using namespace fieldflag;

// The fields the modified test counts (TxFre, the view state and the data version are left out).
template <class Rec>
bool sameCounted(const Rec& a, const Rec& b) {
    return SameFields(a, b, kCounted);
}

bool sameChannels(const Codeplug& cp) {
    const RadioSetRec& work = cp.RadioSet;
    const RadioSetRec& file = cp.FileRadioSet;
    for (int m = 0; m < kModes; ++m) {
        for (int g = 1; g <= kGroups; ++g) {
            if (work.ChCount[m][g] != file.ChCount[m][g]) return false;
            for (int k = 1; k <= cp.count(m, g); ++k) {
                const ChannelRec& buf = cp.FileChInfo(m, k, g);
                int slot = k;
                if (cp.ChInfo(m, k, g).ChNo != buf.ChNo) slot = cp.FindChByNo(m, g, buf.ChNo);
                if (slot == 0 || !sameCounted(buf, cp.ChInfo(m, slot, g))) return false;
            }
        }
    }
    return true;
}

// A weather channel's flag always counts; its other fields are leftovers unless the channel is
// in use on both sides (a damaged flag other than 0 or 1 still compares equal to itself, so a
// saved document never counts as modified).
bool sameWeather(const TVChannelRec& a, const TVChannelRec& b) {
    if (a.Valid == 1 && b.Valid == 1) return sameCounted(a, b);
    return SameFields(a, b, kCounted, kInUseOnly);
}

}  // namespace

bool SameAsFileBuf(const Codeplug& cp) {
    const RadioSetRec& work = cp.RadioSet;
    const RadioSetRec& file = cp.FileRadioSet;
    if (!sameChannels(cp)) return false;
    if (!sameCounted(work, file)) return false;
    for (int j = 1; j <= kWeatherChannels; ++j)
        if (!sameWeather(work.TVCh[j], file.TVCh[j])) return false;
    for (int n = 1; n <= kRogerTones; ++n)
        if (!sameCounted(work.RBTone[n], file.RBTone[n])) return false;
    return true;
}

}  // namespace zelt
