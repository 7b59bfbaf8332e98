/*
 * Tones 1..kRogerTones and steps 1..kToneSteps are indexed directly, and index 0 is never read
 * here. Whether a tone is defined (a repeat count of at least 1 and a step with length) drives the
 * counting, the clean-up of references and the Roger list. Step lengths are codes of 10 ms, and
 * frequencies are codes of 10 Hz. RBToneBars turns both into picture geometry.
 */
#include "editors/settings/rbtone.h"

#include "editors/settings/tonetexts.h"
#include "model/codeplug.h"

#include <cmath>

namespace zelt {

bool IsRBToneDefined(const RBToneRec& tone) {
    if (tone.RepeatCount < 1) return false;
    for (int i = 1; i <= kToneSteps; ++i) {
        if (tone.Step[i].TimeCode > 0) return true;
    }
    return false;
}

int CheckRBTone(const Codeplug& cp, int n) {
    if (n < 1 || n > kRogerTones) return 0;
    return IsRBToneDefined(cp.RadioSet.RBTone[n]) ? n : 0;
}

int CountRBTone(const Codeplug& cp) {
    int count = 0;
    for (int n = 1; n <= kRogerTones; ++n) count += CheckRBTone(cp, n) != 0 ? 1 : 0;
    return count;
}

// Relies on CheckRBTone returning the number itself for a defined tone and 0 otherwise. Each
// reference either stays as it is or becomes 0, and a reference that is already 0 stays 0.
// Channels 1..count are visited for each mode and group.
void UpdateRBToneUse(Codeplug& cp) {
    for (int mode = 0; mode < kModes; ++mode) {
        for (int group = 1; group <= kGroups; ++group) {
            const int count = cp.count(mode, group);
            for (int slot = 1; slot <= count; ++slot) {
                ChannelRec& ch = cp.ChInfo(mode, slot, group);
                ch.RbTone = Int(CheckRBTone(cp, ch.RbTone));
            }
        }
    }
    Int& pub = cp.RadioSet.Opt.PublicRogerTone;
    pub = Int(CheckRBTone(cp, pub));
}

// Example: step codes 5 and 20 give 250 ms.
int RBToneLength(const RBToneRec& tone) {
    int total = 0;
    for (int i = 1; i <= kToneSteps; ++i) total += tone.Step[i].TimeCode * 10;
    return total;
}

QString FreCodeText(int code, int langIndex) {
    return code == 0 ? ToneTipText(tonetext::kNone, langIndex) : QString::number(10 * code);
}

QStringList RepeatEntries(int langIndex) {
    QStringList list{ToneTipText(tonetext::kOff, langIndex)};
    for (int n = 1; n <= 10; ++n) list << QString::number(n);
    return list;
}

QStringList TimeEntries() {
    QStringList list;
    // The position equals the code, so position 25 reads "250".
    for (int code = 0; code <= 255; ++code) list << QString::number(10 * code);
    return list;
}

QStringList StepFreEntries(int langIndex) {
    QStringList list{ToneTipText(tonetext::kNone, langIndex)};
    // After None the codes start at 40, so position p > 0 is code p + 39. This differs from the
    // position mapping of FreCodeEntries.
    for (int code = 40; code <= 255; ++code) list << QString::number(10 * code);
    return list;
}

QStringList FreCodeEntries(int langIndex) {
    QStringList list;
    for (int code = 0; code <= 255; ++code) list << FreCodeText(code, langIndex);
    return list;
}

// Example: inner 600 x 400 with steps of length codes 10 and 30 gives w = 500 and total = 40. The
// widths are 125 and 375, at x = 50 and x = 175, on base 350. A FreCode of 128 gives a height of
// 128 x 300 / 256 = 150.
QList<ToneBar> RBToneBars(const RBToneRec& tone, int innerWidth, int innerHeight) {
    QList<ToneBar> bars;
    const int w = innerWidth - 100;
    const int h = innerHeight - 100;
    int total = 0;
    for (int i = 1; i <= kToneSteps; ++i) total += tone.Step[i].TimeCode;
    if (total < 1) return bars;
    const int base = innerHeight - 50;
    int x = 50;
    for (int i = 1; i <= kToneSteps; ++i) {
        const ToneStepRec& step = tone.Step[i];
        if (step.TimeCode <= 0) continue;
        // Halves go to the even neighbour (the default rounding mode).
        const int bw = int(std::nearbyint(double(step.TimeCode) * w / total));
        const int bh = int(std::nearbyint(double(step.FreCode) * h / 256));
        bars.append(ToneBar{i, x, bw, base, bh});
        x += bw;
    }
    return bars;
}

}  // namespace zelt
