#include "base/log.h"
#include "cli/cli.h"
#include "cli/terminaltext.h"
#include "files/fileguard.h"

#include <QCoreApplication>

#include <clocale>
#include <cstring>
#include <exception>
#include <new>

namespace {

// The bytes of an argument as text, every byte outside printable ASCII as \xHH.
QString ShownBytes(const QByteArray& bytes) {
    QString shown;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F)
            shown += QLatin1Char(c);
        else
            shown += QStringLiteral("\\x") +
                     QString::number(b, 16).toUpper().rightJustified(2, QLatin1Char('0'));
    }
    return shown;
}

// The command line as main() received it.
struct RawArgs {
    int argc;
    char** argv;
};

int RunTool(void* context) {
    const RawArgs& raw = *static_cast<const RawArgs*>(context);
    // The same names as the windowed program, so both keep their backups in one folder.
    QCoreApplication::setOrganizationName(zelt::kAppTitle);
    QCoreApplication::setApplicationName(zelt::kAppTitle);
    // Qt adopts the user's locale for the C library; numbers here always use ".".
    std::setlocale(LC_NUMERIC, "C");
    zelt::InstallLogFile(zelt::LogFolder());
    // An argument that is not text in the system's encoding would be read as another name (its
    // bad bytes replaced): such a file could never be opened exactly, so it is refused.
    for (int i = 1; i < raw.argc; ++i) {
        const QByteArray bytes(raw.argv[i]);
        if (!zelt::BytesRoundTrip(bytes)) {
            zelt::cli::PrintText(
                stderr, QStringLiteral("zelt-cli: argument %1 (%2) is not text in the system's "
                                       "encoding; a file of that name cannot be opened exactly\n")
                            .arg(i)
                            .arg(ShownBytes(bytes)));
            return zelt::cli::kExitUsage;
        }
    }
    try {
        return zelt::cli::Run(QCoreApplication::arguments(),
                              QCoreApplication::applicationDirPath());
    } catch (const std::bad_alloc&) {
        zelt::cli::PrintText(stderr, QStringLiteral("zelt-cli: out of memory\n"));
    } catch (const std::exception& e) {
        zelt::cli::PrintText(
            stderr, QStringLiteral("zelt-cli: %1\n").arg(QString::fromLocal8Bit(e.what())));
    }
    return zelt::cli::kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
    RawArgs raw{argc, argv};
#ifdef ZELT_HAVE_PRINT
    // print draws text, which needs a GUI application: the print module makes one. The other
    // commands start without loading the GUI's libraries.
    if (argc > 1 && std::strcmp(argv[1], "print") == 0)
        return zelt::cli::RunInPrintModule(argc, argv, RunTool, &raw);
#endif
    QCoreApplication app(argc, argv);
    return RunTool(&raw);
}
