// read and write: a whole transfer with a radio through the real engine and serial port.
#include "cli/cli.h"

namespace zelt::cli {

int CmdRead(const Options&, const Install&) {
    return kExitFailure;
}

int CmdWrite(const Options&, const Install&) {
    return kExitFailure;
}

}  // namespace zelt::cli
