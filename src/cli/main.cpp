#include "cli/cli.h"

#include <QCoreApplication>

#include <clocale>
#include <cstring>

namespace {

int RunTool(void*) {
    // The same names as the windowed program, so both keep their backups in one folder.
    QCoreApplication::setOrganizationName(zelt::kAppTitle);
    QCoreApplication::setApplicationName(zelt::kAppTitle);
    // Qt adopts the user's locale for the C library; numbers here always use ".".
    std::setlocale(LC_NUMERIC, "C");
    return zelt::cli::Run(QCoreApplication::arguments(), QCoreApplication::applicationDirPath());
}

}  // namespace

int main(int argc, char** argv) {
#ifdef ZELT_HAVE_PRINT
    // print draws text, which needs a GUI application: the print module makes one. The other
    // commands start without loading the GUI's libraries.
    if (argc > 1 && std::strcmp(argv[1], "print") == 0)
        return zelt::cli::RunInPrintModule(argc, argv, RunTool);
#endif
    QCoreApplication app(argc, argv);
    return RunTool(nullptr);
}
