// The main window's radio session: the link port, the engine's two timers, the progress window,
// the engine and the radio-safety commands around it (backups, restore, verify after write),
// all traced when a trace log is given. It is the engine's host; the window work around a read or
// write (taking over entries, closing and reopening the document windows) goes to the hooks the
// window gives it.
#pragma once

#include "app/linkhost.h"
#include "link/engine.h"
#include "link/linktimer.h"

#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace zelt {

class BackupChooser;
class FrmProgress;
class LinkPort;
class PortLister;
class RadioSafety;
class TraceLog;
class TracingPort;
class TracingTimer;
class TransferTracer;

// What a radio session uses from outside; null members get the real thing or nothing.
struct RadioSessionExtras {
    TraceLog* trace = nullptr;               // no trace of the user's own
    BackupChooser* backupChooser = nullptr;  // the restore dialog
};

class RadioSession : public AppLinkHost {
  public:
    struct WindowHooks {
        std::function<void()> commitPendingEdits;
        std::function<void()> closeChildWindows;
        std::function<void()> showReadResult;
        // Asks about a modified document before another program version replaces this one.
        std::function<bool()> readyToLeave;
    };

    // linkPort null: a serial port on the chosen port number or device path, found through
    // portLister. The progress window is a child of window. The engine talks through the
    // tracing port and reply timer: each transfer's trace is kept (TraceStore::DefaultFolder()),
    // and extras.trace, when set, gets every frame too.
    RadioSession(AppState& app, LinkPort* linkPort, const PortLister* portLister, QWidget* window,
                 WindowHooks hooks, RadioSessionExtras extras = {});
    ~RadioSession() override;

    // "Read from Radio": starts the read and returns at once; the main loop runs the transfer
    // under the modal progress window. When the engine ends it, a successful read has replaced
    // the document and is kept as a backup.
    void StartRead();
    // "Write to Radio": returns at once; the write starts from its timer. Followed by the
    // verify pass when "Verify after Write" is on.
    void RequestWrite();
    // "Restore Radio from Backup...": the chosen backup written like Write to Radio.
    void RestoreFromBackup();
    // "Compare with Radio...": starts a read of the radio without a confirmation and without
    // touching the document, and returns at once. When the read has ended, its image is kept
    // as a backup and showDifferences gets the differences from the document (the document's
    // value first); it is not called when the read failed or was cancelled (the user has been
    // told as for any read).
    void CompareWithRadio(std::function<void(const QStringList&)> showDifferences);

    RadioSafety& safety() { return *safety_; }
    TraceLog* traceLog() const { return trace_; }

    LinkEngine& engine() { return *engine_; }
    FrmProgress* progressWindow() const { return progress_.get(); }

    // LinkHost window hooks.
    void CommitPendingEdits() override;
    void CloseChildWindows() override;
    void ShowReadResult() override;
    bool ReadyToLeave() override;

  private:
    // Starts a read (leaveDocument: one that keeps the document as it is, see
    // LinkEngine::StartVerifyRead); when it has ended, a successful one is kept as a backup and
    // then gets whether it succeeded.
    void startRead(bool leaveDocument, std::function<void(bool)> then);
    // The engine's end of a read started by startRead.
    void readFinished(bool success);

    WindowHooks hooks_;
    std::unique_ptr<LinkPort> ownPort_;
    LinkPort* port_;
    QtLinkTimer waitTimer_;
    QtLinkTimer writeTimer_;
    std::unique_ptr<FrmProgress> progress_;
    TraceLog* trace_ = nullptr;
    std::unique_ptr<TransferTracer> tracer_;
    QString verifyName_;  // the name of the next verify pass's trace
    std::unique_ptr<TracingPort> tracingPort_;
    std::unique_ptr<TracingTimer> tracingTimer_;
    std::unique_ptr<LinkEngine> engine_;
    std::unique_ptr<BackupChooser> ownChooser_;
    std::unique_ptr<RadioSafety> safety_;
    std::function<void(bool)> afterRead_;  // the continuation of the read in progress
};

}  // namespace zelt
