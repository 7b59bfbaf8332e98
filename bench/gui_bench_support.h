// What the GUI benchmarks share: a host that opens no windows, a prompter that answers OK, and the
// sample codeplug (filled full: 40 channels in every group of both modes).
#pragma once

#include "app/ui/editorhost.h"
#include "base/prompter.h"
#include "samplecodeplug.h"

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

}  // namespace benchsupport
