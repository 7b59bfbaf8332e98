// The key rule of the numeric entry boxes (option voltages and SWR, weather frequencies).
#pragma once

#include <QString>

namespace zelt {

// Whether a typed character may reach a numeric entry box: Ctrl+X, Ctrl+V and Ctrl+C (codes
// 24, 22, 3) and anything above code 127 are dropped; other control characters (below 32, and
// 127) pass; of the printable characters only the digits and "." are taken.
bool NumericKeyAllowed(int code);

}  // namespace zelt
