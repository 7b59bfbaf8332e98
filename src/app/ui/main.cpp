// zelt: the GUI program.
#include "app/appstate.h"
#include "app/ui/qtprompter.h"
#include "app/ui/shellstart.h"

#include <QApplication>

#include <clocale>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Qt sets the C runtime to the user's locale; numbers are read and written with ".".
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(zelt::kAppTitle);
    QApplication::setOrganizationName(zelt::kAppTitle);

    zelt::StartOptions options;
    QString error, usage;
    if (!zelt::ParseStartOptions(QApplication::arguments(), &options, &error, &usage)) {
        if (error.isEmpty()) {
            std::fputs(qPrintable(usage), stdout);
            return 0;
        }
        std::fprintf(stderr, "zelt: %s\n", qPrintable(error));
        return 2;
    }

    zelt::AppState app;
    zelt::QtPrompter prompter;
    zelt::QtProgramLauncher launcher;
    prompter.setLanguage([&app] { return app.LangIndex; });
    app.prompter = &prompter;
    app.launcher = &launcher;
    std::unique_ptr<zelt::FrmMain> main =
        zelt::StartUp(app, QApplication::applicationDirPath(), options);
    prompter.setParent(main.get());
    const int rc = QApplication::exec();
    main.reset();
    return rc;
}
