// The channel window's texts in both languages and the fixed lists it offers: work modes,
// squelch types, CTCSS tones, DCS codes and the defined roger-beep tones.
#pragma once

#include "base/msgcatalog.h"

#include <QString>
#include <QStringList>

namespace zelt {

struct RadioSetRec;

namespace chtxt {

const TextEntry& Caption();          // window caption "Channel Information"
const TextEntry& ModeLabel();        // Label3 "Select CB/HF"
const TextEntry& BandLabel();        // Label1 "Band"
const TextEntry& GridChNoTitle();    // grid title of column 0 "CH No."
const TextEntry& GridFreTitle();     // grid title of column 1 "Frequency"
const TextEntry& WorkChLabel();      // Label2(2) "Work CHX"
const TextEntry& GroupValidLabel();  // Label2(6) "Group Valid"
// Label5(k) of the detail frame, k = 0..6, 8, 9 (7 and 10 share the labels of 6 and 9).
QString DetailLabel(int k, int langIndex);
// The detail labels by name.
namespace detail {
constexpr int kRxCdt = 0;   // "RXCDT"
constexpr int kRep = 1;     // "REP"
constexpr int kRoger = 2;   // "Roger"
constexpr int kPublic = 3;  // "Public"
constexpr int kBusy = 4;    // "BUSY"
constexpr int kHiCut = 5;   // "HI-CUT"
constexpr int kRxTone = 6;  // "CTCSS/DCS" of the receive squelch
constexpr int kTxCdt = 8;   // "TXCDT"
constexpr int kTxTone = 9;  // "CTCSS/DCS" of the transmit squelch
}  // namespace detail
// "More Information -- CH " followed by the channel number (the same in both languages).
QString DetailCaption(int chNo);

// Combo2: "CB -- 24.7150 - 30.1050 MHz" (0), "HF -- 28.0000 - 29.6950 MHz" (1).
QStringList ModeItems();
// "Off", "CTC", "DCS": the squelch types of Combo8(0) and Combo8(8).
QStringList SquelchTypeItems();
// 38 CTCSS tones "67.0" .. "250.3" and 104 DCS codes "D023N" .. "D754N", index 0 first.
const QStringList& CtcssTones();
const QStringList& DcsCodes();

// The roger list: the off text, then the numbers of the defined tones 1..8, ascending.
QStringList RogerItems(const RadioSetRec& rs, int langIndex);

}  // namespace chtxt

// Decimal text of a channel number.
QString GetCHName(int chNo);
// Channel number from a list text: trailing blanks and anything after a NUL are dropped;
// 0 when the rest is not a number.
int GetCHID(const QString& text);

}  // namespace zelt
