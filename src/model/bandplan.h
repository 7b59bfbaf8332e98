// Band plans: group band names, the range text of each work mode and its limits.
#pragma once

#include <QString>

namespace zelt {

QString BandName(int mode, int group);
// Inverse of BandName for the names of that mode (exact match); 0 when none.
int BandIndex(int mode, const QString& text);
QString BandRangeTextOf(int workMode);
// 0 only for the CB range text, 1 for everything else.
int BandIdxOf(const QString& rangeText);

struct BandLimits {
    double low = 100.0;
    double high = 500.0;
};
// Limits parsed from a range text "low - high MHz"; 100.0 and 500.0 where a part is unreadable.
BandLimits ParseBandRange(const QString& rangeText);

// Part of a path after its last separator ("\" or "/"); the whole text without one.
QString FileNameOf(const QString& path);
// The text's value when it is a whole number, else the default.
int NumOrDefault(const QString& text, int defaultValue);
// True when the text converts completely to a finite decimal number ("." as the point;
// surrounding blanks allowed; empty, "nan" and "inf" are not numeric). value is set only then.
bool IsNumeric(const QString& text, double* value = nullptr);

}  // namespace zelt
