// The GUI program's start: command-line options, StartUp and the program launcher.
#pragma once

#include "app/launcher.h"
#include "app/ui/frmmain.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace zelt {

struct AppState;

struct StartOptions {
    QString portPath;           // --port PATH: a device to open instead of the numbered port
    QString installRoot;        // --install-root DIR: where Version.ini and language/ are
    bool allLanguages = false;  // --all-languages: the language dialog offers Chinese too
};

// What the command line asks to be printed instead of starting the program.
enum class StartInfo { None, Help, Version };

// Whether args ask for --help or --version. Needs no application object, so the program can
// answer them before it connects to a display.
StartInfo RequestedStartInfo(const QStringList& args);
// The text printed for --help (needs a QCoreApplication for the program's name) or --version.
QString StartInfoText(StartInfo what);

// Parses the program's arguments (args[0] is the program). On a usage error returns false
// with a message in *error; --help and --version also return false, with no error and the text
// to print in *usage.
bool ParseStartOptions(const QStringList& args, StartOptions* options, QString* error,
                       QString* usage = nullptr);

// Starts the program living in programDir: the start-up state (version table, decimal point,
// settings file, default codeplug), the options, the text tables, then the main window,
// loaded and shown. app.prompter must be set.
std::unique_ptr<FrmMain> StartUp(AppState& app, const QString& programDir,
                                 const StartOptions& options, const FrmMainServices& services = {});

// Starts another installed program version and leaves this one at once.
class QtProgramLauncher : public ProgramLauncher {
  public:
    bool startDetached(const QString& path) override;
    void quitNow() override;
};

}  // namespace zelt
