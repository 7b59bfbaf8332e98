// The command-line tool's prompter: every box is printed and answered at once, by the
// question's id, so the answers hold in any language. The completion messages ("Read Data
// Completed.", "Write Data Completed.", "Verified.") are the tool's result and go to standard
// output; everything else goes to standard error.
//   - a version-mismatch question (Yes/No): No, so no other program version is started;
//   - "Check Connection. Retry or Cancel?" (Retry/Cancel or OK/Cancel): Retry or OK while
//     retries are left, then Cancel;
//   - every other question (the read and write confirmations): OK.
#pragma once

#include "base/prompter.h"

#include <cstdio>

namespace zelt::cli {

class CliPrompter : public Prompter {
  public:
    explicit CliPrompter(int retries = 0, std::FILE* out = stderr, std::FILE* result = stdout);
    MsgAnswer ask(Msg id, const QString& text, MsgButtons buttons, MsgIcon icon) override;

    int retriesLeft() const { return retriesLeft_; }

  private:
    MsgAnswer choose(Msg id, MsgButtons buttons);

    int retriesLeft_;
    std::FILE* out_;
    std::FILE* result_;
};

}  // namespace zelt::cli
