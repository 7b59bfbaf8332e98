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

// Parses the program's arguments (args[0] is the program). On a usage error returns false
// with a message in *error; --help also returns false, with the usage text and no error.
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
