// Texts of the roger-beep window, looked up by number. The main window uses two of them for its
// roger-beep menu and tree items.
#pragma once

#include <QString>

namespace zelt {

// The text numbered `number` in Chinese when langIndex is 2, in English for any other index;
// an unlisted number gives an empty text.
//   10221 menu item, 12014 tree item, 29000 window caption, 29001 tab caption,
//   29002 "Recycle Times", 29003 "Inter Time[ms]", 29004 "Frequency[Hz]",
//   29005 "Tone Long[ms]", 29006 "Pl&ay", 29007 "S&top", 29100..29113 step captions,
//   29200 "Off", 29201 "None", 29300 the sound module's absence.
QString ToneTipText(int number, int langIndex);

// The numbers by name.
namespace tonetext {
constexpr int kMenuItem = 10221;      // "&Roger Beep"
constexpr int kTreeItem = 12014;      // the tree's roger-beep node
constexpr int kCaption = 29000;       // "Roger Beep"
constexpr int kTab = 29001;           // "RB Tone" (followed by the tone's number)
constexpr int kRecycleTimes = 29002;  // "Recycle Times"
constexpr int kInterTime = 29003;     // "Inter Time[ms]"
constexpr int kFrequency = 29004;     // "Frequency[Hz]"
constexpr int kToneLong = 29005;      // "Tone Long[ms]"
constexpr int kPlay = 29006;          // "Pl&ay"
constexpr int kStop = 29007;          // "S&top"
constexpr int kFirstStep = 29100;     // "First Tone"; step s (1-based) is kFirstStep + s - 1
constexpr int kOff = 29200;           // "Off"
constexpr int kNone = 29201;          // "None"
// The warning when the sound module cannot be loaded; %1 is the reason.
constexpr int kNoSoundModule = 29300;
// The module loaded but no sound output plays its sounds; %1 the reason.
constexpr int kNoSoundOutput = 29301;
}  // namespace tonetext

}  // namespace zelt
