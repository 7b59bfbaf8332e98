/*
 * Edits a group's channel list in place. ChCount holds how many records are in use, and those
 * records fill positions 1..count with no gaps. Adding writes at count+1, and deleting shifts the
 * later records down one position.
 */
#include "editors/channels/chlist.h"

#include "app/appstate.h"
#include "editors/channels/frequency.h"
#include "model/codeplug.h"

namespace zelt {

bool AddChInfo(Codeplug& cp, int chNo, int mode, int group, const QString& fre) {
    const int n = cp.count(mode, group);
    // A group holding kSlots records refuses any addition.
    if (n >= kSlots) return false;
    cp.RadioSet.ChCount[mode][group] = static_cast<Int>(n + 1);
    ChannelRec rec;
    rec.ChNo = static_cast<Int>(chNo);
    rec.ChValid = 1;
    rec.RxFre = FreStrToSave(fre);
    rec.TxFre = rec.RxFre;
    cp.ChInfo(mode, n + 1, group) = rec;
    return true;
}

void DelChInfo(Codeplug& cp, int position, int mode, int group) {
    const int n = cp.count(mode, group);
    if (position < 1 || position > n) return;
    cp.RadioSet.ChCount[mode][group] = static_cast<Int>(n - 1);
    // The old last slot keeps a copy of its record; only the lowered count hides it.
    for (int p = position; p <= n - 1; ++p) cp.ChInfo(mode, p, group) = cp.ChInfo(mode, p + 1, group);
}

}  // namespace zelt
