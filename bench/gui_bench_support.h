// What the GUI benchmarks share: a host that opens no windows, a prompter that answers OK, the
// sample codeplug (filled full: 40 channels in every group of both modes) and the main function.
#pragma once

#include "app/appstate.h"
#include "app/commands/edithistory.h"
#include "app/ui/editorhost.h"
#include "model/defaults.h"
#include "samplecodeplug.h"
#include "silent_prompter.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <clocale>
#include <memory>

namespace benchsupport {

class NoHost : public zelt::EditorHost {
  public:
    zelt::DocumentWindow* openWindow(zelt::DocKind) const override { return nullptr; }
    void showChildWindow(zelt::DocKind) override {}
};

// The full sample codeplug in a given work mode, shown in a channel window.
struct ChannelWindowRig {
    SilentPrompter prompter;
    NoHost host;
    zelt::AppState app;
    zelt::EditHistory history{app.doc};
    std::unique_ptr<zelt::DocumentWindow> win;

    explicit ChannelWindowRig(int workMode) {
        app.prompter = &prompter;
        app.history = &history;
        zelt::FillBuiltInDefaults(app.doc.cp, QStringLiteral("20240101"));
        zelt::test::FillSample(app.doc.cp, {0, zelt::test::SampleGroups::Full});
        app.doc.cp.RadioSet.WorkMode = workMode;
        app.doc.cp.SetBandRange(workMode);
        win.reset(zelt::createChannelWindow(app.editorContext(), host));
        win->show();
        QApplication::processEvents();
    }
};

// The benchmarks' main: offscreen unless a platform is named, numbers with ".".
inline int RunGuiBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchsupport
