/*
 * Keeps the radio's CTCSS tone and DCS code tables as function-local statics, built on the first
 * call and handed out by reference, and maps a tone or a code back to its position by a linear
 * search. The positions are the indexes a channel record stores.
 */
#include "model/squelch.h"

namespace zelt {

const std::array<int, kCtcssToneCount>& CtcssToneTenths() {
    static const std::array<int, kCtcssToneCount> tones = {
        670,  719,  744,  770,  797,  825,  854,  885,  915,  948,  974,  1000, 1035,
        1072, 1109, 1148, 1188, 1230, 1273, 1318, 1365, 1413, 1462, 1514, 1567, 1622,
        1679, 1738, 1799, 1862, 1928, 2035, 2107, 2181, 2257, 2336, 2418, 2503};
    return tones;
}

const std::array<int, kDcsCodeCount>& DcsCodeDigits() {
    static const std::array<int, kDcsCodeCount> codes = {
        23,  25,  26,  31,  32,  36,  43,  47,  51,  53,  54,  65,  71,  72,  73,  74,  114, 115,
        116, 122, 125, 131, 132, 134, 143, 145, 152, 155, 156, 162, 165, 172, 174, 205, 212, 223,
        225, 226, 243, 244, 245, 246, 251, 252, 255, 261, 263, 265, 266, 271, 274, 306, 311, 315,
        325, 331, 332, 343, 346, 351, 356, 364, 365, 371, 411, 412, 413, 423, 431, 432, 445, 446,
        452, 454, 455, 462, 464, 465, 466, 503, 506, 516, 523, 526, 532, 546, 565, 606, 612, 624,
        627, 631, 632, 654, 662, 664, 703, 712, 723, 731, 732, 734, 743, 754};
    return codes;
}

// Scans all 38 entries and returns the first match: 885 gives 7, and 886 gives -1.
int CtcssIndexOfTenths(int tenths) {
    const auto& tones = CtcssToneTenths();
    for (int i = 0; i < kCtcssToneCount; ++i)
        if (tones[i] == tenths) return i;
    return -1;
}

// Uses the same scan over the 104 codes: 23 gives 0, 754 gives 103, and a value not in the list,
// such as 24, gives -1.
int DcsIndexOfDigits(int digits) {
    const auto& codes = DcsCodeDigits();
    for (int i = 0; i < kDcsCodeCount; ++i)
        if (codes[i] == digits) return i;
    return -1;
}

}  // namespace zelt
