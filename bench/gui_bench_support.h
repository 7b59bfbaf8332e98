// What the GUI benchmarks share: a host that opens no windows, a prompter that answers OK, the
// sample codeplug (filled full: 40 channels in every group of both modes) and the main function.
#pragma once

#include "app/ui/editorhost.h"
#include "base/prompter.h"
#include "samplecodeplug.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <clocale>

namespace benchsupport {

class NoHost : public zelt::EditorHost {
  public:
    zelt::DocumentWindow* openWindow(zelt::DocKind) const override { return nullptr; }
    void showChildWindow(zelt::DocKind) override {}
};

class SilentPrompter : public zelt::Prompter {
  public:
    zelt::MsgAnswer ask(zelt::Msg, const QString&, zelt::MsgButtons, zelt::MsgIcon) override {
        return zelt::MsgAnswer::Ok;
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
