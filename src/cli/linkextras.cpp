/*
 * Parses --retries, draws the transfer percentage on a terminal, opens the --trace log and reports
 * on it when done, keeps a backup of each read image, and runs the write followed by an optional
 * verify pass. LinkExtras::setUp must succeed before headless() hands the trace and progress
 * pointers to a HeadlessTransfer. Those pointers stay owned by the LinkExtras, which each caller
 * declares before its transfer so that it outlives it. The destructor records a trace that was not
 * written whole in a file-level flag, which TraceWriteFailed() reports afterwards. RunWrite ties
 * these together: it holds back the completion message when --verify is given and lets
 * VerifyWritten print it with the outcome.
 */
#include "cli/linkextras.h"
#include "cli/terminaltext.h"

#include "app/dialog_texts.h"
#include "app/safety_texts.h"
#include "files/backups.h"

#include <QDateTime>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace zelt::cli {

namespace {

// RetriesError prints this same bound, so the message and the check always agree.
constexpr int kMaxRetries = 1000;

// Whether standard error goes to a terminal (where the progress line can be redrawn).
bool StderrIsTerminal() {
#ifdef Q_OS_WIN
    return ::_isatty(::_fileno(stderr)) != 0;
#else
    return ::isatty(::fileno(stderr)) != 0;
#endif
}

void PrintErr(const QString& text) {
    PrintText(stderr, text + QLatin1Char('\n'));
}

// Set by a LinkExtras destructor and never cleared, so the answer outlives every LinkExtras of the
// run.
bool traceFailed = false;

}  // namespace

bool RetriesOption(const Options& o, int* retries) {
    *retries = 0;
    return IntOption(o, QStringLiteral("--retries"), 0, kMaxRetries, retries);
}

QString RetriesError() {
    return QStringLiteral("--retries needs a number from 0 to %1").arg(kMaxRetries);
}

TerminalProgress::TerminalProgress(std::FILE* out) : out_(out) {}

void TerminalProgress::showProgress(int opKind) {
    // A title given by setTitle stays for every later show until it is cleared; empty falls back
    // to the operation kind's own title.
    shown_ = title_.isEmpty() ? txt::progress::Title(opKind, 1) : title_;
    draw(0);
}

void TerminalProgress::SetProgressValue(int percent) {
    draw(percent);
}

void TerminalProgress::closeProgress() {
    // shown_ also marks an open line, so a close without a show writes no stray newline.
    if (shown_.isEmpty()) return;
    std::fputc('\n', out_);
    std::fflush(out_);
    shown_.clear();
}

void TerminalProgress::draw(int percent) {
    if (shown_.isEmpty()) return;
    // The carriage return moves to the start of the line, so each value overwrites the last; the
    // width of 3 keeps the line one length, for example 7 becomes "  7%" and 100 becomes "100%".
    std::fputc('\r', out_);
    PrintText(out_, shown_ + QStringLiteral(": %1%").arg(percent, 3));
}

bool LinkExtras::setUp(const Options& o) {
    const QString tracePath = o.value(QStringLiteral("--trace"));
    if (!tracePath.isEmpty()) {
        trace = std::make_unique<TraceLog>(tracePath);
        // No progress line is made on this path either; the command stops before any transfer.
        if (!trace->ok()) {
            PrintErr(QStringLiteral("zelt-cli: cannot open the trace file %1: %2")
                         .arg(tracePath, trace->errorString()));
            return false;
        }
    }
    // With stderr redirected to a file there is no progress object, so the log holds no
    // carriage-return lines.
    if (StderrIsTerminal()) progress = std::make_unique<TerminalProgress>();
    return true;
}

LinkExtras::~LinkExtras() {
    // Nothing is said when there was no --trace or when it was written in full.
    if (!trace || !trace->writeFailed()) return;
    traceFailed = true;
    PrintErr(QStringLiteral("zelt-cli: the trace file was not written whole: %1")
                 .arg(trace->writeError()));
}

bool TraceWriteFailed() {
    return traceFailed;
}

HeadlessOptions LinkExtras::headless() const {
    HeadlessOptions options;
    options.trace = trace.get();
    options.progress = progress.get();
    options.traceFolder = TraceStore::DefaultFolder();
    return options;
}

void KeepBackup(const LinkEngine& engine) {
    BackupStore store(BackupStore::PreparedDefaultFolder());
    BackupSaveReport report;
    if (!store.save(engine.image(), engine.link().RadioModelText, QDateTime::currentDateTime(),
                    &report))
        PrintErr(txt::safety::BackupFailed(report.error, 1));
    // Skipped and removed files are listed even when the save itself succeeded.
    for (const QString& path : report.skipped) PrintErr(txt::safety::NotPlainFileSkipped(path, 1));
    for (const QString& path : report.removed) PrintErr(txt::safety::BackupRemoved(path, 1));
}

int VerifyWritten(HeadlessTransfer& transfer, Session& session, TerminalProgress* progress) {
    // Copied before the read-back, because after verifyRead the engine's image is what came back
    // from the radio.
    const RadioImage sent = transfer.engine().image();
    if (progress) progress->setTitle(txt::safety::VerifyTitle(1));
    const bool readBack = transfer.verifyRead();
    // Cleared so a later progress window falls back to the operation's own title.
    if (progress) progress->setTitle(QString());
    // A cancel is told apart from a failure so that a read-back the user stopped counts as
    // unchecked rather than as a failed verify.
    const ReadBack how = readBack                              ? ReadBack::Done
                         : transfer.engine().CancelledByUser() ? ReadBack::Cancelled
                                                               : ReadBack::Failed;
    const VerifyVerdict verdict = JudgeVerify(how, sent, transfer.engine().image(), 1);
    if (!verdict.checked) {
        // The write's result goes to stdout as after an unverified write; the warning to stderr.
        session.prompter.tell(MsgCompleted(LinkEngine::kOpWrite, 1), MsgIcon::None,
                              Msg::CompletedWrite);
        session.prompter.tell(txt::safety::VerifyNotChecked(1), verdict.icon);
        return kExitNotChecked;
    }
    session.prompter.tell(verdict.text, verdict.icon, verdict.id);
    return verdict.ok ? kExitOk : kExitFailure;
}

int RunWrite(Session& session, const Options& o, const RadioImage* image) {
    LinkExtras extras;
    if (!extras.setUp(o)) return kExitFailure;
    const bool verify = o.flags.contains(QStringLiteral("--verify"));
    HeadlessTransfer transfer(session.app, extras.headless());
    // With a verify pass the completion message waits for its outcome.
    transfer.engine().announceCompletion = !verify;
    // A null image writes the document's codeplug; otherwise the given image is sent as it is.
    const bool written = image ? transfer.writeImage(*image) : transfer.run(/*write=*/true);
    // A failed write never reaches the verify pass.
    if (!written) return kExitFailure;
    return verify ? VerifyWritten(transfer, session, extras.progress.get()) : kExitOk;
}

}  // namespace zelt::cli
