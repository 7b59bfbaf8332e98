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
//   29200 "Off", 29201 "None".
QString ToneTipText(int number, int langIndex);

}  // namespace zelt
