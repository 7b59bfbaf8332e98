// Start-up to the shown main window: start-up state (version table, settings file, defaults
// and the initial data file), the main window's load (geometry, captions, tree, background,
// a new document with the channel window) and its first paint, on the offscreen platform.
#include "app/appstate.h"
#include "app/ui/shellstart.h"
#include "gui_bench_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <clocale>
#include <memory>

namespace {

void copyFiles(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + QLatin1Char('/') + name, to + QLatin1Char('/') + name);
}

// An installation of its own, so the benchmark never rewrites the build tree's settings.
struct Install {
    QTemporaryDir dir;
    Install() {
        const QString built = QStringLiteral(ZELT_ROOT_DIR);
        QFile::copy(built + QStringLiteral("/Version.ini"),
                    dir.filePath(QStringLiteral("Version.ini")));
        copyFiles(built + QStringLiteral("/language"), dir.filePath(QStringLiteral("language")));
        copyFiles(built + QStringLiteral("/V100/Init"), dir.filePath(QStringLiteral("V100/Init")));
        copyFiles(built + QStringLiteral("/V100/PIC"), dir.filePath(QStringLiteral("V100/PIC")));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           dir.filePath(QStringLiteral("user")));
    }
    QString programDir() const { return dir.filePath(QStringLiteral("V100")); }
};

void BM_StartUpToShownMainWindow(benchmark::State& state) {
    Install install;
    benchsupport::SilentPrompter prompter;
    for (auto _ : state) {
        zelt::AppState app;
        app.prompter = &prompter;
        std::unique_ptr<zelt::FrmMain> main =
            zelt::StartUp(app, install.programDir(), zelt::StartOptions{});
        QApplication::processEvents();  // the first paint
        benchmark::DoNotOptimize(main.get());
        state.PauseTiming();
        main.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToShownMainWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::RunGuiBenchmarks(argc, argv);
}
