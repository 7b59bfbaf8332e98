/*
 * Turns frequency text into the stored form by keeping at most two digits before the dot and
 * dropping the dot. For example, "27.12500" becomes "2712500".
 */
#include "editors/channels/frequency.h"

namespace zelt {

QString FreStrToSave(const QString& text) {
    if (text.isEmpty()) return QString();
    const int dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0) return text;
    return text.mid(dot - 2 < 0 ? 0 : dot - 2, dot < 2 ? dot : 2) + text.mid(dot + 1);
}

}  // namespace zelt
