/*
 * Builds the built-in starting codeplug in place: view state, one channel per group at a default
 * frequency, weather channels, options, part of the identity and five roger-beep tones. Helpers
 * write straight into the RadioSetRec, and channels are appended through AddChInfo.
 */
#include "model/defaults.h"

#include "model/bandplan.h"
#include "model/chlist.h"
#include "model/codeplug.h"

#include <vector>

namespace zelt {

namespace {

struct ToneStep {
    Int fre;
    Int time;
};

void setTone(RBToneRec& tone, const std::vector<ToneStep>& steps) {
    // Steps are 1-based in the record. Steps past kToneSteps are dropped, and unlisted steps keep
    // their values.
    for (std::size_t i = 0; i < steps.size() && i < std::size_t(kToneSteps); ++i) {
        tone.Step[i + 1].FreCode = steps[i].fre;
        tone.Step[i + 1].TimeCode = steps[i].time;
    }
    tone.RepeatCount = 1;
    tone.IntervalCode = 0;
}

void fillTones(RadioSetRec& rs) {
    // Only tones 1 to 5 are set here; the others are not touched.
    setTone(rs.RBTone[1], {{210, 10}, {0, 10}, {210, 10}, {0, 10}, {210, 10}, {0, 10}, {210, 10}});
    std::vector<ToneStep> beeps;
    // Seven (80, 4)/(0, 4) pairs fill 14 steps.
    for (int i = 0; i < 7; ++i) beeps.insert(beeps.end(), {{80, 4}, {0, 4}});
    setTone(rs.RBTone[2], beeps);
    setTone(rs.RBTone[3], {{170, 3}, {90, 3}, {170, 3}, {90, 3}, {170, 3}, {90, 3}, {170, 3}});
    setTone(rs.RBTone[4], {{64, 6}, {94, 6}, {134, 6}, {163, 6}, {192, 6}});
    setTone(rs.RBTone[5], {{150, 20}, {70, 20}, {150, 20}, {70, 20}, {150, 20}, {70, 20}});
}

void fillOptions(OptFeatureRec& o) {
    for (int m = 0; m < kModes; ++m) {
        for (int g = 1; g <= kGroups; ++g) {
            o.GroupValid[m][g] = 1;
            o.GroupWorkCh[m][g] = 1;
        }
    }
    o.WorkModeValid = 2;
    o.CurCBGroup = o.CurHFGroup = o.CurWeatherCh = 1;
    o.ShowSqlLevel = o.ShowVolLevel = o.ShowMicLevel = o.ExtensionBand = 0;
    o.TvSignalHold = o.BeepTone = o.AsqEnable = 0;
    o.MonLevel = 1;
    o.WeatherSqlLevel = 5;
    o.PublicFlag = o.PublicBusy = o.PublicHiCut = o.PublicRogerTone = 0;
    o.SwrProtect = 1;
    o.ShowVswrOnTx = 1;
    o.TotTime = 0;
    o.BattProtMin = 97;
    o.BattProtMax = 168;
    o.SwrMax = 160;
}

}  // namespace

QString DefaultGroupFre(int group) {
    static const char* const kFre[6] = {"28.015000", "28.145000", "28.115000",
                                        "28.085000", "28.055000", "28.025000"};
    if (group < 1 || group > kGroups) return QString();
    // The six texts repeat, so group 7 takes the first again; an out-of-range group gets an empty
    // QString.
    return QString::fromLatin1(kFre[(group - 1) % 6]);
}

void FillBuiltInDefaults(Codeplug& cp, const QString& dateCode) {
    RadioSetRec& rs = cp.RadioSet;
    rs.DataVer = kDataVersion;
    rs.WorkMode = 0;
    rs.CurGroup[0] = rs.CurGroup[1] = 1;
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g) rs.CurCh[m][g] = 1;

    for (int m = 0; m < kModes; ++m) {
        // Counts are zeroed before the adds because AddChInfo appends. Each group ends with one
        // channel, numbered 1.
        for (int g = 1; g <= kGroups; ++g) rs.ChCount[m][g] = 0;
        for (int g = 1; g <= kGroups; ++g) AddChInfo(cp, 1, m, g, DefaultGroupFre(g));
    }

    for (int j = 1; j <= kWeatherChannels; ++j) rs.TVCh[j] = TVChannelRec{0, 155.0, 0, 1};
    // Only the first weather channel is in use.
    rs.TVCh[1].Valid = 1;

    fillOptions(rs.Opt);

    cp.ModelSign = cp.ModelSign.trimmed();
    RadioIdentRec& id = rs.Ident;
    // Only Sign2 and BandIdx2 are set here; RefreshIdent fills Sign and BandIdx when the buffers
    // are written.
    id.BandIdx2 = static_cast<Int>(BandIdxOf(cp.BandRangeText));
    id.Sign2.set(cp.ModelSign.toLatin1() + QByteArray(1, '\0'));
    id.ModelChar = 67;  // "C"
    id.DateCode = dateCode;
    id.SoftVer = "V1.00";

    fillTones(rs);
}

}  // namespace zelt
