#include "cli/cli.h"

#include <QCoreApplication>

#include <clocale>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The same names as the windowed program, so both keep their backups in one folder.
    QCoreApplication::setOrganizationName(zelt::kAppTitle);
    QCoreApplication::setApplicationName(zelt::kAppTitle);
    // Qt adopts the user's locale for the C library; numbers here always use ".".
    std::setlocale(LC_NUMERIC, "C");
    return zelt::cli::Run(QCoreApplication::arguments(), QCoreApplication::applicationDirPath());
}
