// A prompter that answers OK to every question, for benchmarks that must never stop on one.
#pragma once

#include "base/prompter.h"

namespace benchsupport {

class SilentPrompter : public zelt::Prompter {
  public:
    zelt::MsgAnswer ask(zelt::Msg, const QString&, zelt::MsgButtons, zelt::MsgIcon) override {
        return zelt::MsgAnswer::Ok;
    }
};

}  // namespace benchsupport
