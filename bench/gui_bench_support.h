// What the GUI benchmarks share: a host that opens no windows, a prompter that answers OK, and a
// codeplug with every group of both modes full (40 channels).
#pragma once

#include "app/ui/editorhost.h"
#include "base/prompter.h"
#include "model/chlist.h"
#include "model/codeplug.h"

#include <QString>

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

// Fills every group of both modes with 40 channels (28.001 .. 28.040 MHz); perGroup(mode, g)
// then sets what the benchmark needs for that group.
template <typename PerGroup>
void FillEveryGroup(zelt::Codeplug& cp, PerGroup perGroup) {
    for (int mode = 0; mode < zelt::kModes; ++mode) {
        for (int g = 1; g <= zelt::kGroups; ++g) {
            cp.RadioSet.ChCount[mode][g] = 0;
            for (int n = 40; n >= 1; --n)
                zelt::AddChInfo(cp, n, mode, g,
                                QStringLiteral("28.%1").arg(n, 3, 10, QLatin1Char('0')));
            perGroup(mode, g);
        }
    }
}

}  // namespace benchsupport
