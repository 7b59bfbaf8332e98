// The traces of the last transfers, kept without the user asking: every read, write, verify
// pass, comparison and probe writes its frames (the format of TraceLog) to a file of its own in
// the per-user data folder, named by the time it began, the operation and how it ended:
//
//   <folder>/20261215-020102-read-ok.txt          YYYYMMDD-HHMMSS-<operation>-<outcome>.txt
//   <folder>/20261215-020140-write-failed.txt     local time
//   <folder>/20261215-020140-write-failed.1.txt   a second one of the same name
//   <folder>/20261215-020301-probe-running.txt    while it runs (and after a crash)
//
// The folder is <per-user data folder>/ZELT/traces. Only the newest kKeep are kept (newest by
// the time the file was last written, then by name); the trace just ended always stays. Files
// that do not follow the pattern are never touched.
#pragma once

#include "link/tracingport.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zelt {

class LinkEngine;

class TraceStore {
  public:
    static constexpr int kKeep = 10;

    // folder is created when the first trace begins.
    explicit TraceStore(QString folder);
    // <per-user data folder>/ZELT/traces.
    static QString DefaultFolder();

    QString folder() const { return folder_; }
    // The file name (no folder) for an operation begun at `when` that ended with `outcome`.
    static QString FileName(const QDateTime& when, const QString& operation,
                            const QString& outcome);
    // Whether name follows the pattern above.
    static bool IsTraceName(const QString& name);
    // The paths of the traces, newest first.
    QStringList list() const;
    // Removes the oldest traces beyond kKeep, never `keep` (a path).
    void prune(const QString& keep) const;

  private:
    QString folder_;
};

// A trace sink that passes every frame on to the user's own trace (when there is one) and to
// the trace of the transfer that runs. Without a running transfer only the user's trace gets it.
class TransferTracer : public TraceSink {
  public:
    // store empty-foldered: no traces kept. also may be null; it must outlive the tracer.
    explicit TransferTracer(TraceStore store, TraceSink* also = nullptr);
    ~TransferTracer() override;

    // Starts the trace of a transfer named operation ("read", "write", "verify", "compare",
    // "probe"); a trace still running is ended as "interrupted" first.
    void begin(const QString& operation);
    // Ends the running trace with outcome ("ok", "failed", "cancelled", "no-port", ...): the
    // file gets its final name and the oldest beyond the newest kKeep are removed. discard: the
    // transfer sent nothing (a confirmation declined) and its trace is removed instead.
    void end(const QString& outcome, bool discard = false);
    bool running() const { return current_ != nullptr; }
    // The path of the last trace ended and kept; empty when there is none.
    QString lastPath() const { return lastPath_; }

    void frame(char direction, const QByteArray& bytes) override;
    void timeout() override;

  private:
    TraceStore store_;
    TraceSink* also_;
    std::unique_ptr<TraceLog> current_;
    QString operation_;
    QString runningPath_;
    QDateTime began_;
    QString lastPath_;
};

// Connects the engine's transfer hooks to tracer: each read, write and verify pass gets its
// trace; a verify pass is named verifyName() when given ("compare" for a comparison), else
// "verify". engine and tracer must outlive the connection (the engine's hooks hold them).
void TraceEngineTransfers(LinkEngine& engine, TransferTracer& tracer,
                          std::function<QString()> verifyName = {});

}  // namespace zelt
