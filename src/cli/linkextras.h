// What the radio commands share beyond a transfer: the --trace file, the percentage line on a
// terminal, keeping a backup after a read, and the verify pass after a write.
#pragma once

#include "app/headless.h"
#include "cli/cli.h"
#include "link/tracingport.h"

#include <cstdio>
#include <memory>

namespace zelt::cli {

// write --verify: the write completed, the read-back was cancelled (the radio was not checked).
constexpr int kExitNotChecked = 4;

// "Write data to radio: 42%" on one line of stderr, rewritten in place. Only made when stderr
// is a terminal.
class TerminalProgress : public ProgressView {
  public:
    explicit TerminalProgress(std::FILE* out = stderr);
    // The title of the next open(); empty: the window title of the operation kind.
    void setTitle(const QString& title) { title_ = title; }
    void showProgress(int opKind) override;
    void SetProgressValue(int percent) override;
    void closeProgress() override;

  private:
    void draw(int percent);

    std::FILE* out_;
    QString title_;
    QString shown_;
};

struct LinkExtras {
    LinkExtras() = default;
    // Tells, on stderr, when the trace could not be written whole (TraceWriteFailed() is then
    // true).
    ~LinkExtras();
    LinkExtras(const LinkExtras&) = delete;
    LinkExtras& operator=(const LinkExtras&) = delete;

    std::unique_ptr<TraceLog> trace;
    std::unique_ptr<TerminalProgress> progress;

    // Opens the --trace file (when given) and makes the progress line when stderr is a
    // terminal. False, with the reason printed, when the trace file cannot be opened.
    bool setUp(const Options& o);
    // Each transfer's trace is kept in TraceStore::DefaultFolder().
    HeadlessOptions headless() const;
};

// Keeps the image of the read just ended as a backup; a failure is reported on stderr and does
// not fail the read.
void KeepBackup(const LinkEngine& engine);

// After a write that ended successfully with its completion message held back: reads the radio
// back, compares 0x0000 .. 0x3F3F with what was sent and prints the outcome (the completion
// message and "Verified.", or why the verify failed). Returns the exit status.
int VerifyWritten(HeadlessTransfer& transfer, Session& session, TerminalProgress* progress);

// Runs a write of the codeplug (image null) or of *image, verified when --verify was given, and
// returns the exit status.
int RunWrite(Session& session, const Options& o, const RadioImage* image);

// --retries as a number from 0 to 1000; false when it is not one.
bool RetriesOption(const Options& o, int* retries);
QString RetriesError();

}  // namespace zelt::cli
