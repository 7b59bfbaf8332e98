// The command-line tool's prompter: every box is printed to stderr and answered at once.
//   - a version-mismatch question (Yes/No): No, so no other program version is started;
//   - "Check Connection. Retry or Cancel?" (Retry/Cancel or OK/Cancel): Retry or OK while
//     retries are left, then Cancel;
//   - every other question (the read and write confirmations): OK.
#pragma once

#include "app/prompter.h"

#include <cstdio>

namespace zelt::cli {

class CliPrompter : public Prompter {
  public:
    explicit CliPrompter(int retries = 0, std::FILE* out = stderr);
    MsgAnswer ask(const QString& text, MsgButtons buttons, MsgIcon icon) override;

    int retriesLeft() const { return retriesLeft_; }

  private:
    MsgAnswer choose(const QString& text, MsgButtons buttons);

    int retriesLeft_;
    std::FILE* out_;
};

}  // namespace zelt::cli
