// The radio's squelch lists: the 38 CTCSS tones and the 104 DCS codes a channel's tone and code
// indexes point into (index 0 first).
#pragma once

#include <array>

namespace zelt {

constexpr int kCtcssToneCount = 38;
constexpr int kDcsCodeCount = 104;

// CTCSS tones in tenths of a hertz (670 = 67.0 Hz).
const std::array<int, kCtcssToneCount>& CtcssToneTenths();
// DCS codes as their octal digits read as a decimal number (23 = code 023).
const std::array<int, kDcsCodeCount>& DcsCodeDigits();

// Index of a tone given in tenths of a hertz, or -1 when the radio does not have it.
int CtcssIndexOfTenths(int tenths);
// Index of a code given by its octal digits, or -1 when the radio does not have it.
int DcsIndexOfDigits(int digits);

}  // namespace zelt
