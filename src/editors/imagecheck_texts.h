// The reasons an image is refused (model/imagecheck.h) in the words and display forms of the
// windows that edit each field, in English and Chinese, e.g.
//   CB group 2 channel 5: Frequency 31.000000 MHz (allowed: 24.7150 - 30.1050 MHz)
//   Optional Features: MON 255 (allowed: 1 .. 32)
#pragma once

#include "model/imagecheck.h"

#include <QString>
#include <QStringList>

namespace zelt {

// One reason, for language langIndex (1 English, 2 Chinese).
QString ImageProblemText(const ImageProblem& problem, int langIndex);
// The reasons one a line, followed by "... and N more." when total exceeds them.
QStringList ImageProblemLines(const QList<ImageProblem>& problems, int total, int langIndex);

}  // namespace zelt
