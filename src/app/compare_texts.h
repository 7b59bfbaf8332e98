// Texts of Compare with Radio, in English and Chinese, by language index (1 English, 2 Chinese;
// anything else gives an empty text). The difference lines themselves are the tool's diff lines.
#pragma once

#include <QString>

namespace zelt::txt::compare {

// Title of the result dialog: "Compare with Radio".
QString Title(int langIndex);
// Title of the read's progress (window or terminal line): "Compare data with radio".
QString ProgressTitle(int langIndex);
// The line above the differences: which side of each line is which.
QString Hint(int langIndex);
// What the list shows when the radio holds what the document holds: "No differences.".
QString NoDifferences(int langIndex);

}  // namespace zelt::txt::compare
