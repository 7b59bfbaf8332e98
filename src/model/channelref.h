// A channel addressed explicitly, and the fields of a channel a user edits one at a time.
//
// Rules and commands take a ChannelRef rather than reading which mode and group a window shows,
// so an edit reaches the channel it names whatever the windows show meanwhile.
#pragma once

#include "model/records.h"

namespace zelt {

struct ChannelRef {
    int mode = 0;    // 0 CB, 1 HF
    int group = 0;   // 1..12
    int number = 0;  // channel number 1..40 (the grid's row)

    bool inRange() const {
        return mode >= 0 && mode < kModes && group >= 1 && group <= kGroups && number >= 1 &&
               number <= kSlots;
    }
    friend bool operator==(const ChannelRef& a, const ChannelRef& b) {
        return a.mode == b.mode && a.group == b.group && a.number == b.number;
    }
    friend bool operator!=(const ChannelRef& a, const ChannelRef& b) { return !(a == b); }
};

// A channel's attributes in the order of the channel window's detail lists (Combo8 0..10),
// then its frequency.
enum class ChField {
    RxCdtType,
    RepShift,
    RbTone,
    PublicOn,
    BusyOn,
    HiCutOn,
    RxCtcIdx,
    RxDcsIdx,
    TxCdtType,
    TxCtcIdx,
    TxDcsIdx,
    Frequency,
};
constexpr int kChAttributes = 11;  // the Integer attributes, RxCdtType .. TxDcsIdx

// The field's name in the channel field table ("RxFre" for the frequency).
const char* ChFieldName(ChField field);
// The attribute's value in a record, through the field table; null for the frequency.
Int* ChFieldValue(ChannelRec& rec, ChField field);
Int ChFieldValue(const ChannelRec& rec, ChField field);

}  // namespace zelt
