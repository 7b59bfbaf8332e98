/*
 * Checks the values a radio image holds: CheckImageValues unpacks the image into a fresh Codeplug,
 * then runs the settings, channel, weather and roger-tone checks in that order through one
 * Checker. Each check hands over a value with its inclusive low..high range. The Checker counts
 * every value outside its range but keeps only the first maxProblems, so the list follows check
 * order and the total can be larger than the list.
 */
#include "model/imagecheck.h"

#include "model/bandplan.h"
#include "model/channelcsv.h"
#include "model/squelch.h"

#include <cmath>

namespace zelt {

namespace {

constexpr qint64 kHzPerMHz = 1000000;
// The weather band the weather grid keeps its frequencies in.
constexpr qint64 kWeatherLowHz = 144 * kHzPerMHz;
// Weather frequencies are compared in whole Hz: 162.55 MHz becomes llround(162.55 * 1e6) =
// 162550000, inside 144000000..170000000.
constexpr qint64 kWeatherHighHz = 170 * kHzPerMHz;
constexpr int kMaxRepeat = 10;      // a roger-beep tone's "Recycle Times": Off, 1 .. 10
constexpr int kMaxSquelchType = 2;  // off, CTCSS, DCS
constexpr int kMaxRepShift = 2;     // off, plus, minus

using R = RadioSetRec;
using O = OptFeatureRec;

// Each option feature the image holds and the entries of its list, as stored values.
const QList<SettingRange> kSettingRanges = {
    {nullptr, &O::MonLevel, 1, 32},  // "1" .. "32", the number itself
    {nullptr, &O::WeatherSqlLevel, 1, 9},
    {nullptr, &O::TotTime, 0, 20},  // Off, 30 s .. 600 s
    {nullptr, &O::PublicRogerTone, 0, kRogerTones},
    {&R::VoxLevel, nullptr, 0, 9},  // Off, 1 .. 9
    {&R::VoxTime, nullptr, 0, 8},   // 1 .. 9 by position
    {&R::RxComp, nullptr, 0, 1},
    {&R::TxGate, nullptr, 0, 1},
    {&R::MicType, nullptr, 0, 1},
    {&R::RxNr, nullptr, 0, 5},
    {&R::TxNr, nullptr, 0, 5},
    {&R::EchoEnable, nullptr, 0, 1},
    {&R::EchoVol, nullptr, 0, 31},
    {&R::EchoTime, nullptr, 0, 31},
    {&R::FinMode, nullptr, 0, 3},
    {&R::WxAlert, nullptr, 0, 1},
    {&R::DimLevel, nullptr, 0, 2},
    {&R::TxNpc, nullptr, 0, 1},
    {&R::BeepLevel, nullptr, 0, 5},
    {&R::ScanMode, nullptr, 0, 1},
    {&R::FinStep, nullptr, 0, 1},
};

// Collects out-of-range values; total_ counts every problem, while found_ holds at most max_ of
// them.
class Checker {
  public:
    explicit Checker(int maxProblems) : max_(maxProblems) {}

    // Records a problem when value lies outside low..high.
    void range(ImageProblem where, qint64 value, qint64 low, qint64 high) {
        if (value >= low && value <= high) return;
        where.value = value;
        where.low = low;
        where.high = high;
        ++total_;
        // With max_ zero or negative nothing is kept, yet total_ still grows.
        if (found_.size() < max_) found_.append(where);
    }
    QList<ImageProblem> found() const { return found_; }
    int total() const { return total_; }

  private:
    int max_;
    int total_ = 0;
    QList<ImageProblem> found_;
};

// Mode -1 with group and number 0 marks a problem tied to no channel, group or slot.
ImageProblem At(ImageField field, int mode = -1, int group = 0, int number = 0) {
    ImageProblem p;
    p.field = field;
    p.mode = mode;
    p.group = group;
    p.number = number;
    return p;
}

void checkSettings(Checker& c, const Codeplug& cp) {
    const RadioSetRec& rs = cp.RadioSet;
    c.range(At(ImageField::WorkMode), rs.WorkMode, 0, kModes - 1);
    // Unpacking stores the group byte plus one, so a cleared 0xFF byte reads as 256 and is
    // reported here.
    c.range(At(ImageField::CurCBGroup), rs.Opt.CurCBGroup, 1, kGroups);
    c.range(At(ImageField::CurHFGroup), rs.Opt.CurHFGroup, 1, kGroups);
    // The weather channel byte is stored without an offset, hence 0..kWeatherChannels-1.
    c.range(At(ImageField::CurWeatherCh), rs.Opt.CurWeatherCh, 0, kWeatherChannels - 1);
    for (const SettingRange& s : kSettingRanges) {
        ImageProblem p = At(ImageField::Setting);
        p.setField = s.setField;
        p.optField = s.optField;
        // Reads the settings record field when the entry names one, else the option field.
        c.range(p, s.setField ? rs.*s.setField : rs.Opt.*s.optField, s.low, s.high);
    }
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g)
            c.range(At(ImageField::GroupWorkCh, m, g), rs.Opt.GroupWorkCh[m][g], 1, kSlots);
}

void checkChannels(Checker& c, const Codeplug& cp) {
    for (int m = 0; m < kModes; ++m) {
        // Each mode's limits come from its band plan text, not from the range SetBandRange chose
        // while unpacking.
        const BandLimits band = ParseBandRange(BandRangeTextOf(m));
        const qint64 lowHz = std::llround(band.low * kHzPerMHz);
        const qint64 highHz = std::llround(band.high * kHzPerMHz);
        for (int g = 1; g <= kGroups; ++g) {
            for (int s = 1; s <= cp.count(m, g); ++s) {
                const ChannelRec& ch = cp.ChInfo(m, s, g);
                // Problems carry ChNo, the channel's slot number in the group, not its position s
                // in the list.
                const auto at = [&](ImageField f) { return At(f, m, g, ch.ChNo); };
                qint64 hz = 0;
                // A stored frequency that StoredFreToHz cannot convert is skipped rather than
                // reported.
                if (StoredFreToHz(ch.RxFre.raw(), &hz))
                    c.range(at(ImageField::ChannelFrequency), hz, lowHz, highHz);
                c.range(at(ImageField::RxCtcIdx), ch.RxCtcIdx, 0, kCtcssToneCount - 1);
                c.range(at(ImageField::TxCtcIdx), ch.TxCtcIdx, 0, kCtcssToneCount - 1);
                c.range(at(ImageField::RxDcsIdx), ch.RxDcsIdx, 0, kDcsCodeCount - 1);
                c.range(at(ImageField::TxDcsIdx), ch.TxDcsIdx, 0, kDcsCodeCount - 1);
                c.range(at(ImageField::RepShift), ch.RepShift, 0, kMaxRepShift);
                c.range(at(ImageField::RxCdtType), ch.RxCdtType, 0, kMaxSquelchType);
                c.range(at(ImageField::TxCdtType), ch.TxCdtType, 0, kMaxSquelchType);
                c.range(at(ImageField::RbTone), ch.RbTone, 0, kRogerTones);
            }
        }
    }
}

void checkWeather(Checker& c, const Codeplug& cp) {
    for (int j = 1; j <= kWeatherChannels; ++j) {
        const TVChannelRec& wx = cp.RadioSet.TVCh[j];
        // Unpacking already cleared Valid for slots whose frequency bytes were not decimal digits,
        // so those are never checked.
        if (wx.Valid != 1) continue;
        c.range(At(ImageField::WeatherFrequency, -1, 0, j), std::llround(wx.Fre * kHzPerMHz),
                kWeatherLowHz, kWeatherHighHz);
    }
}

// A tone's steps hold any byte (every frequency and length code is one the records allow); its
// repeat count has a list.
void checkTones(Checker& c, const Codeplug& cp) {
    // RepeatCount is the raw byte, checked against Off plus 1..10.
    for (int t = 1; t <= kRogerTones; ++t)
        c.range(At(ImageField::ToneRepeat, -1, 0, t), cp.RadioSet.RBTone[t].RepeatCount, 0,
                kMaxRepeat);
}

}  // namespace

const QList<SettingRange>& SettingRanges() {
    return kSettingRanges;
}

QList<ImageProblem> CheckImageValues(const RadioImage& image, int maxProblems, int* total) {
    Codeplug cp;
    UnpackImage(cp, image);
    Checker c(maxProblems);
    checkSettings(c, cp);
    checkChannels(c, cp);
    checkWeather(c, cp);
    checkTones(c, cp);
    // The caller may pass null when only the kept problems are wanted.
    if (total) *total = c.total();
    return c.found();
}

}  // namespace zelt
