/*
 * Applies the numeric boxes' key filter as a chain of early returns, tested in order.
 */
#include "editors/settings/numericentry.h"

namespace zelt {

bool NumericKeyAllowed(int code) {
    // This test must come first: these clipboard codes are below 32 and would otherwise pass as
    // control characters.
    if (code == 24 || code == 22 || code == 3) return false;
    if (code > 127 || code < 0) return false;
    if (code < 32 || code == 127) return true;
    return (code >= '0' && code <= '9') || code == '.';
}

}  // namespace zelt
