// The option features: which control edits which field and how, the texts of the option window,
// and the rules of its three numeric entry boxes.
#pragma once

#include "model/records.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zelt {

class Codeplug;

// How a control's value is kept in its field.
enum class OptKind {
    Tick,        // 0 = off, 1 = on
    Index,       // position of the chosen entry
    Number,      // the number written in the chosen entry
    NumberOrOff  // like Number; a non-numeric entry (Off) is 0
};

// The entries a list is filled with.
enum class OptList {
    None,       // tick boxes
    OneTo32,    // "1" .. "32"
    OneTo9,     // "1" .. "9"
    Tot,        // Off, "30s", "60s", .. "600s"
    OffOn,      // Off, On
    Roger,      // Off, then the numbers of the defined roger-beep tones
    OffOneTo9,  // Off, "1" .. "9"
    MicType,    // "EL", "DY"
    OffOneTo5,  // Off, "1" .. "5"
    FinMode,    // Off, "R", "T", "R & T"
    FinStep,    // "500HZ", "5K"
    OneTo3,     // "1", "2", "3"
    ScanMode    // "SQ", "TI"
};

// Where a control sits: the left column holds the upper lists, the "Public" frame, the battery
// frame (the two voltage boxes) and the lower lists; the right column the tick boxes, then lists.
enum class OptPlace { Hidden, LeftUpper, LeftPublic, LeftLower, Right };

// One control of the option window that edits a field.
struct OptControlDef {
    int id;  // Combo1 i = i, Check1 i = 100 + i, Check2 i = 300 + i
    OptKind kind;
    OptList list;
    OptPlace place;
    Int& (*field)(RadioSetRec&);
    const char* en;  // caption of the control (tick box) or of its label
    const char* zh;
};

// Every control that edits a field, visible ones in screen order (left column top to bottom,
// then the right column), then the six hidden ones whose fields the window never changes.
const QList<OptControlDef>& OptControls();
// The definition of an id, or null for ids that belong to no field.
const OptControlDef* FindOptControl(int id);

// The numeric entry boxes Text2 0..2.
constexpr int kSwrMaxBox = 0;
constexpr int kBattMinBox = 1;
constexpr int kBattMaxBox = 2;
// Caption of Label3 j ("Max", "Min[V]", "Max[V]").
QString OptBoxLabel(int box);
// The box named so it stands alone (an undo step, a printout): with the tick box beside it or
// the frame around it, "SWR Protect Max" / "驻波保护 Max", "Battery Protect Min[V]".
QString OptBoxCaption(int box, int langIndex);

enum class OptText { Caption, PublicFrame, BatteryFrame };
QString OptWindowText(OptText which, int langIndex);

// The entries of a list for a language; Roger lists the defined tones of the codeplug.
QStringList OptEntries(OptList list, int langIndex, const Codeplug& cp);
// The position a stored value is shown at: the stored position (Index) or the entry written
// with the stored number (Number); the first entry when nothing matches, -1 for an empty list.
int OptShownIndex(OptKind kind, int stored, const QStringList& entries);
// Tick boxes show 0 and 1 as they are and anything else unticked, except SWR Protect (103),
// which shows any other value ticked.
bool OptShownTick(int id, int stored);
// The value SaveOptFeat stores for a list's choice: the chosen position or number (the stored
// value when the choice names none).
int OptChoiceValue(const RadioSetRec& rs, int id, int index, const QString& text);
// SaveOptFeat for a list: stores the chosen position or number. Ids without a field change
// nothing.
void StoreOptChoice(Codeplug& cp, int id, int index, const QString& text);
// SaveOptFeat for a tick box.
void StoreOptTick(Codeplug& cp, int id, bool ticked);

// "#0.0" of a value kept in tenths (97 -> "9.7").
QString TenthsText(int tenths);
// The text a box shows after it was left: a number clamped to its range, or the default text
// when the entry is not a number. SWR: 1.2 .. 20.0, default "20.0"; voltages: 9.0 .. 17.0,
// default "9.0".
QString SwrLeaveText(const QString& typed);
QString VoltageLeaveText(const QString& typed);
// Ten times the shown value, to the closest integer (halves to the even neighbour).
Int TenthsOf(const QString& shown);
// Exchanges the two voltage texts when Max shows less than Min.
void OrderVoltages(QString& minText, QString& maxText);

}  // namespace zelt
