// The codeplug records: everything the radio stores, as the program holds it in memory.
// Byte layouts live with the image codec (image.h) and the data file (files/datafile.h);
// the in-memory form here is free.
#pragma once

#include "model/fixedtext.h"

#include <cstdint>

namespace zelt {

using Int = std::int16_t;  // the records' 16-bit signed Integer

constexpr int kModes = 2;    // 0 = CB, 1 = HF
constexpr int kGroups = 12;  // groups 1..12
constexpr int kSlots = 40;   // slots 1..40 per group
constexpr int kWeatherChannels = 32;
constexpr int kRogerTones = 8;
constexpr int kToneSteps = 14;

// One channel. A channel created by the program gets ChValid 1, RxFre = TxFre = its
// frequency text and 0 in all eleven Integer attributes.
struct ChannelRec {
    Int ChNo = 0;        // 1..40, unique within its group
    Int ChValid = 0;     // 1 for every channel in use
    FixedText<8> RxFre;  // stored frequency digits; empty or "FFFFFFFF" = none
    FixedText<8> TxFre;  // set equal to RxFre on creation; never sent to the radio
    Int RxCtcIdx = 0;    // 0..37
    Int TxCtcIdx = 0;    // 0..37
    Int RxDcsIdx = 0;    // 0..103
    Int TxDcsIdx = 0;    // 0..103
    Int PublicOn = 0;
    Int BusyOn = 0;
    Int HiCutOn = 0;
    Int RepShift = 0;   // 0 off, 1 plus, 2 minus
    Int RxCdtType = 0;  // 0 off, 1 CTCSS, 2 DCS
    Int TxCdtType = 0;
    Int RbTone = 0;  // 0 = off, else 1..8
};

struct TVChannelRec {
    Int Valid = 0;
    double Fre = 0.0;  // MHz
    Int Flag0 = 0;
    Int Wide = 0;
};

struct RadioIdentRec {
    FixedText<7> Sign;
    Int IdCode = 0;
    Int BandIdx = 0;
    FixedText<8> DateCode;
    FixedText<5> SoftVer;
    FixedText<6> Sign2;
    Int BandIdx2 = 0;
    Int ModelChar = 0;
};

// Option features and group settings: 72 Integers, in file order. Two-dimensional fields are
// indexed [mode][group] with group 1..12 (index 0 unused).
struct OptFeatureRec {
    Int WorkModeValid = 0;
    Int GroupValid[kModes][kGroups + 1] = {};
    Int CurCBGroup = 0;
    Int CurHFGroup = 0;
    Int GroupWorkCh[kModes][kGroups + 1] = {};
    Int CurWeatherCh = 0;
    Int ShowSqlLevel = 0;
    Int ShowVolLevel = 0;
    Int ShowMicLevel = 0;
    Int ExtensionBand = 0;
    Int TvSignalHold = 0;
    Int BeepTone = 0;
    Int AsqEnable = 0;
    Int SwrProtect = 0;
    Int ShowVswrOnTx = 0;
    Int MonLevel = 0;
    Int WeatherSqlLevel = 0;
    Int TotTime = 0;
    Int PublicFlag = 0;
    Int PublicBusy = 0;
    Int PublicHiCut = 0;
    Int PublicRogerTone = 0;
    Int BattProtMin = 0;
    Int BattProtMax = 0;
    Int SwrMax = 0;
    Int ShowPowerLevel = 0;
};

struct ToneStepRec {
    Int FreCode = 0;   // x 10 Hz; 0 = silence
    Int TimeCode = 0;  // x 10 ms; 0 = step skipped
};

struct RBToneRec {
    ToneStepRec Step[kToneSteps + 1];  // steps 1..14 (index 0 unused)
    Int RepeatCount = 0;               // 0 = tone off
    Int IntervalCode = 0;              // pause after each pass, x 10 ms
};

// The settings record. Arrays are 1-based where the records are (index 0 unused).
struct RadioSetRec {
    FixedText<4> DataVer;
    Int WorkMode = 0;
    Int CurGroup[kModes] = {};
    Int CurCh[kModes][kGroups + 1] = {};
    Int ChCount[kModes][kGroups + 1] = {};
    TVChannelRec TVCh[kWeatherChannels + 1];
    RadioIdentRec Ident;
    OptFeatureRec Opt;
    RBToneRec RBTone[kRogerTones + 1];
    Int VoxLevel = 0;
    Int VoxTime = 0;
    Int RxComp = 0;
    Int TxGate = 0;
    Int MicType = 0;
    Int RxNr = 0;
    Int TxNr = 0;
    Int EchoEnable = 0;
    Int EchoVol = 0;
    Int EchoTime = 0;
    Int FinMode = 0;
    Int OptSpare1 = 0;
    Int OptSpare2 = 0;
    Int WxAlert = 0;
    Int DimLevel = 0;
    Int TxNpc = 0;
    Int BeepLevel = 0;
    Int ScanMode = 0;
    Int FinStep = 0;
};

// The channel table, indexed (mode 0..1, slot 1..40, group 1..12) like the records.
class ChannelTable {
  public:
    ChannelRec& operator()(int mode, int slot, int group) { return rec_[index(mode, slot, group)]; }
    const ChannelRec& operator()(int mode, int slot, int group) const {
        return rec_[index(mode, slot, group)];
    }
    static bool inRange(int mode, int slot, int group) {
        return mode >= 0 && mode < kModes && slot >= 1 && slot <= kSlots && group >= 1 &&
               group <= kGroups;
    }

  private:
    static int index(int mode, int slot, int group);
    ChannelRec rec_[kModes * kSlots * kGroups];
};

}  // namespace zelt
