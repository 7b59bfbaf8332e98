// show: a readable summary of a data file.
#include "cli/cli.h"

namespace zelt::cli {

int CmdShow(const Options&, const Install&) {
    return kExitFailure;
}

}  // namespace zelt::cli
