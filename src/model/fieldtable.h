// The field tables: every stored field of each record, once. A row gives the field's name, how
// to reach it in the record, where and how the data file stores it, and what the rest of the
// program makes of it (whether the modified test counts it, whether the radio's image holds it,
// whether it is view state or a stamp that a read or save refreshes rather than an edit).
//
// The data file codec, the modified test and the undo history walk these tables instead of
// writing the fields out themselves, so a field added here reaches all of them.
#pragma once

#include "model/records.h"

#include <cstddef>
#include <cstring>

namespace zelt {

enum class FieldType {
    Integer,  // 16-bit signed, little-endian int16 in the data file
    Double,   // IEEE 754 double, little-endian in the data file
    Text,     // Text(N): N bytes as stored
};

// What a field is to the program, as bits of FieldDef::flags.
namespace fieldflag {
constexpr unsigned kCounted = 1;    // the modified test compares it
constexpr unsigned kInUseOnly = 2;  // ... only when the weather channel is in use on both sides
constexpr unsigned kInImage = 4;    // the radio's memory image holds it (the image codec maps it)
constexpr unsigned kViewState = 8;  // where the windows stand; restoring it is no edit
constexpr unsigned kStamp = 16;     // identity and data version: refreshed by reads and saves
}  // namespace fieldflag

// One field of record Rec. A field may be an array: `count` elements, element k at data-file
// offset `offset + k * stride` (relative to the record's place in the file). Per-group arrays
// hold 24 elements in file order: element k is mode k % 2, group k / 2 + 1.
template <class Rec>
struct FieldDef {
    const char* name;
    FieldType type;
    int offset;
    int size;  // bytes of one element in the data file
    int count;
    int stride;
    unsigned flags;
    void* (*access)(Rec& rec, int element);  // the element's bytes in the record

    bool has(unsigned flag) const { return (flags & flag) != 0; }
    void* ptr(Rec& rec, int element) const { return access(rec, element); }
    const void* ptr(const Rec& rec, int element) const {
        return access(const_cast<Rec&>(rec), element);
    }
};

// The place of a repeated record in the main data file: entry n (1-based) at
// base + (n - 1) * stride.
struct RepeatPlace {
    int base;
    int stride;
    int count;
};

// The main data file holds one RadioSetRec in kMainFileBytes bytes; the channel file holds
// ChannelRec records of kChannelFileRecBytes bytes each.
constexpr int kMainFileBytes = 1250;
constexpr int kChannelFileRecBytes = 42;
constexpr RepeatPlace kWeatherPlace{106, 14, kWeatherChannels};
constexpr RepeatPlace kTonePlace{732, 60, kRogerTones};

// The channel record (offsets within one 42-byte channel file record).
const FieldDef<ChannelRec>* ChannelFields(std::size_t* n);
// The settings record without its weather channels and roger-beep tones (main file offsets):
// the view state, counts, identity, options and group settings.
const FieldDef<RadioSetRec>* SettingsFields(std::size_t* n);
// One weather channel (offsets within its entry; see kWeatherPlace).
const FieldDef<TVChannelRec>* WeatherFields(std::size_t* n);
// One roger-beep tone (offsets within its entry; see kTonePlace).
const FieldDef<RBToneRec>* ToneFields(std::size_t* n);

// A table as a range, for range-for loops.
template <class Rec>
struct FieldRange {
    const FieldDef<Rec>* first;
    std::size_t n;
    const FieldDef<Rec>* begin() const { return first; }
    const FieldDef<Rec>* end() const { return first + n; }
};

template <class Rec>
FieldRange<Rec> Fields();
template <>
inline FieldRange<ChannelRec> Fields<ChannelRec>() {
    std::size_t n = 0;
    const auto* f = ChannelFields(&n);
    return {f, n};
}
template <>
inline FieldRange<RadioSetRec> Fields<RadioSetRec>() {
    std::size_t n = 0;
    const auto* f = SettingsFields(&n);
    return {f, n};
}
template <>
inline FieldRange<TVChannelRec> Fields<TVChannelRec>() {
    std::size_t n = 0;
    const auto* f = WeatherFields(&n);
    return {f, n};
}
template <>
inline FieldRange<RBToneRec> Fields<RBToneRec>() {
    std::size_t n = 0;
    const auto* f = ToneFields(&n);
    return {f, n};
}

// True when element k of the field holds the same stored value in both records. Values are
// compared as the data file stores them, so a Double that is NaN equals itself and 0.0 differs
// from -0.0: the same as "saving would write the same bytes".
template <class Rec>
bool SameElement(const FieldDef<Rec>& f, const Rec& a, const Rec& b, int k) {
    return std::memcmp(f.ptr(a, k), f.ptr(b, k), std::size_t(f.size)) == 0;
}

// True when every element of every field whose flags include `all` (and none of `none`) is the
// same in both records.
template <class Rec>
bool SameFields(const Rec& a, const Rec& b, unsigned all = 0, unsigned none = 0) {
    for (const FieldDef<Rec>& f : Fields<Rec>()) {
        if ((f.flags & all) != all || (f.flags & none) != 0) continue;
        for (int k = 0; k < f.count; ++k)
            if (!SameElement(f, a, b, k)) return false;
    }
    return true;
}

// True when every element of the named field is the same in both records (false for a name
// the table does not hold).
template <class Rec>
bool SameField(const Rec& a, const Rec& b, const char* name) {
    for (const FieldDef<Rec>& f : Fields<Rec>()) {
        if (std::strcmp(f.name, name) != 0) continue;
        for (int k = 0; k < f.count; ++k)
            if (!SameElement(f, a, b, k)) return false;
        return true;
    }
    return false;
}

// Copies every element of the fields whose flags include one of `any` from one record to
// another.
template <class Rec>
void CopyFields(Rec& to, const Rec& from, unsigned any) {
    for (const FieldDef<Rec>& f : Fields<Rec>()) {
        if ((f.flags & any) == 0) continue;
        for (int k = 0; k < f.count; ++k)
            std::memcpy(f.ptr(to, k), f.ptr(from, k), std::size_t(f.size));
    }
}

}  // namespace zelt
