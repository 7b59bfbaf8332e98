/*
 * Tells whether two codeplugs differ in anything a user edited, comparing settings, weather
 * channels, roger tones and every channel slot field by field.
 */
#include "app/doccontent.h"

#include "model/fieldtable.h"

namespace zelt {

bool SameContent(const DocContent& a, const DocContent& b) {
    using namespace fieldflag;
    // View state and stamps are excluded, so a read, a save or a view change alone is no
    // difference.
    if (!SameFields(a.set, b.set, 0, kViewState | kStamp)) return false;
    for (int j = 1; j <= kWeatherChannels; ++j)
        if (!SameFields(a.set.TVCh[j], b.set.TVCh[j])) return false;
    for (int n = 1; n <= kRogerTones; ++n)
        if (!SameFields(a.set.RBTone[n], b.set.RBTone[n])) return false;
    for (int m = 0; m < kModes; ++m)
        for (int g = 1; g <= kGroups; ++g)
            for (int s = 1; s <= kSlots; ++s)
                if (!SameFields(a.channels(m, s, g), b.channels(m, s, g))) return false;
    return true;
}

}  // namespace zelt
