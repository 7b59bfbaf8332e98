/*
 * Links each ChField to its row in the channel field table by name, so a record's attribute can be
 * read or written through that row. kNames lists the names in ChField order. attributeRows looks
 * up the Integer rows once, on first use, and caches them. Both ChFieldValue overloads read that
 * cache.
 */
#include "model/channelref.h"

#include "model/fieldtable.h"

#include <array>
#include <cstring>

namespace zelt {

namespace {

constexpr const char* kNames[] = {"RxCdtType", "RepShift", "RbTone",   "PublicOn",
                                  "BusyOn",    "HiCutOn",  "RxCtcIdx", "RxDcsIdx",
                                  "TxCdtType", "TxCtcIdx", "TxDcsIdx", "RxFre"};
// The one name past the attributes is the frequency's, which gets no cached row.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == kChAttributes + 1);

// The channel field table's row of each attribute, found once.
const std::array<const FieldDef<ChannelRec>*, kChAttributes>& attributeRows() {
    static const auto rows = [] {
        std::array<const FieldDef<ChannelRec>*, kChAttributes> out{};
        for (int k = 0; k < kChAttributes; ++k)
            for (const FieldDef<ChannelRec>& f : Fields<ChannelRec>())
                if (std::strcmp(f.name, kNames[k]) == 0 && f.type == FieldType::Integer)
                    out[std::size_t(k)] = &f;
        return out;
    }();
    return rows;
}

}  // namespace

const char* ChFieldName(ChField field) {
    return kNames[int(field)];
}

Int* ChFieldValue(ChannelRec& rec, ChField field) {
    const int k = int(field);
    // Frequency's index equals kChAttributes, so it returns null here.
    if (k < 0 || k >= kChAttributes) return nullptr;
    const FieldDef<ChannelRec>* row = attributeRows()[std::size_t(k)];
    return row ? static_cast<Int*>(row->ptr(rec, 0)) : nullptr;
}

Int ChFieldValue(const ChannelRec& rec, ChField field) {
    const Int* v = ChFieldValue(const_cast<ChannelRec&>(rec), field);
    // An attribute with no matching Integer row reads as 0.
    return v ? *v : 0;
}

}  // namespace zelt
