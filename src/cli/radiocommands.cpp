// read, write and write-image: a whole transfer with a radio through the real engine and serial
// port.
#include "app/doccommands.h"
#include "app/headless.h"
#include "app/safety_texts.h"
#include "cli/cli.h"
#include "cli/linkextras.h"
#include "cli/terminaltext.h"
#include "editors/imagecheck_texts.h"
#include "files/backups.h"
#include "files/datafile.h"
#include "files/fileguard.h"

#include <QList>

#include <utility>

#include <QFileInfo>

#include <cstdio>

namespace zelt::cli {

namespace {

// A failed command ends with its verdict on stderr, after whatever it was last asked.
int withVerdict(int status, Msg failed) {
    if (status == kExitFailure) {
        PrintText(stderr, MsgText(failed, 1) + QLatin1Char('\n'));
    }
    return status;
}

// True when --out (its main and channel file) and --image can be written; else false with the
// reason on stderr.
bool canWriteOutputs(const QString& outPath, const QString& imagePath) {
    const QList<std::pair<QString, QString>> outputs = {
        {QStringLiteral("--out"), outPath},
        {QStringLiteral("the channel file of --out"), ChannelFileName(outPath)},
        {QStringLiteral("--image"), imagePath}};
    for (const auto& [what, path] : outputs) {
        if (path.isEmpty()) continue;
        QString reason;
        if (!CanWriteFile(path, &reason)) {
            PrintText(stderr, QStringLiteral("zelt-cli: cannot write %1 (%2): %3; the radio was "
                                             "not read\n")
                                  .arg(what, path, reason));
            return false;
        }
    }
    return true;
}

int runRead(const Options& o, const Install& install) {
    int retries = 0;
    if (!RetriesOption(o, &retries)) return UsageError(RetriesError());
    LinkExtras extras;
    if (!extras.setUp(o)) return kExitFailure;
    // The files the read ends with must be writable before the radio is asked for anything.
    const QString outPath = WithDataExtension(o.value(QStringLiteral("--out")));
    if (!canWriteOutputs(outPath, o.value(QStringLiteral("--image")))) return kExitFailure;
    Session session(install, retries);
    AppState& app = session.app;
    app.PortPath = o.value(QStringLiteral("--port"));

    // A successful read unpacks the radio's image into the start-up codeplug. Its completion
    // message waits until the files are written.
    HeadlessTransfer transfer(app, extras.headless());
    transfer.engine().announceCompletion = false;
    if (!transfer.run(/*write=*/false)) return kExitFailure;
    KeepBackup(transfer.engine());
    // The raw image first: when it cannot be written, the command fails with --out untouched.
    const QString imagePath = o.value(QStringLiteral("--image"));
    if (!imagePath.isEmpty()) {
        QString error;
        if (!WriteImageFile(imagePath, transfer.engine().image(), &error)) {
            session.prompter.tell(MsgText(Msg::FileError, 1) + QLatin1Char(' ') + error,
                                  MsgIcon::Error);
            return kExitFailure;
        }
    }
    app.doc.DocFileName = outPath;
    if (!WriteDocFiles(app)) return kExitFailure;
    app.tell(Msg::CompletedRead);
    return kExitOk;
}

int runWrite(const Options& o, const Install& install) {
    int retries = 0;
    if (!RetriesOption(o, &retries)) return UsageError(RetriesError());
    Session session(install, retries);
    session.app.PortPath = o.value(QStringLiteral("--port"));
    if (!session.openDocument(o.value(QStringLiteral("--in")))) return kExitFailure;
    return RunWrite(session, o, nullptr);
}

// An image whose checksum (when one lies beside it, as beside a backup) fails, or whose values
// the radio's lists cannot hold, is refused with the reason and the way past it; with --force
// it is written, and each check it overrides is named. An image with no checksum beside it is
// said to be not checked.
bool imageAllowed(Session& session, const QString& path, const RadioImage& image, bool force) {
    constexpr int kShownProblems = 3;
    const QString name = QFileInfo(path).fileName();
    const QByteArray bytes(reinterpret_cast<const char*>(image.data()), int(image.size()));
    QString unreadSum;
    const BackupCheck check = CheckBackup(path, bytes, &unreadSum);
    if (!unreadSum.isEmpty())
        session.prompter.tell(txt::safety::NotPlainFileSkipped(unreadSum, 1), MsgIcon::Warning);
    if (check == BackupCheck::NotChecked)
        session.prompter.tell(txt::safety::ImageNotChecked(name, 1), MsgIcon::Warning);
    const bool damaged = check == BackupCheck::Damaged;
    int total = 0;
    // A damaged file is refused for its checksum alone; forced, its values are named too.
    const QList<ImageProblem> problems =
        damaged && !force ? QList<ImageProblem>{} : CheckImageValues(image, kShownProblems, &total);
    const QStringList reasons = ImageProblemLines(problems, total, 1);
    if (force) {
        if (damaged) session.prompter.tell(txt::safety::ForcedChecksum(name, 1), MsgIcon::Warning);
        if (!problems.isEmpty())
            session.prompter.tell(txt::safety::ForcedValues(name, reasons, 1), MsgIcon::Warning);
        return true;
    }
    if (!damaged && problems.isEmpty()) return true;
    const QString refusal =
        damaged ? txt::safety::BackupDamaged(name, 1) : txt::safety::ImageRefused(name, reasons, 1);
    session.prompter.tell(refusal + QLatin1Char('\n') + txt::safety::ForceHint(1), MsgIcon::Error);
    return false;
}

int runWriteImage(const Options& o, const Install& install) {
    int retries = 0;
    if (!RetriesOption(o, &retries)) return UsageError(RetriesError());
    Session session(install, retries);
    RadioImage image{};
    const QString in = o.value(QStringLiteral("--in"));
    // Checked before the port is opened: a wrong file never reaches the radio.
    if (!ReadImageFromFile(in, image)) {
        session.prompter.tell(txt::safety::ImageSizeWrong(1), MsgIcon::Error);
        return kExitFailure;
    }
    if (!imageAllowed(session, in, image, o.has(QStringLiteral("--force")))) return kExitFailure;
    session.app.PortPath = o.value(QStringLiteral("--port"));
    return RunWrite(session, o, &image);
}

}  // namespace

int CmdRead(const Options& o, const Install& install) {
    return withVerdict(runRead(o, install), Msg::ReadFailed);
}

int CmdWrite(const Options& o, const Install& install) {
    return withVerdict(runWrite(o, install), Msg::WriteFailed);
}

int CmdWriteImage(const Options& o, const Install& install) {
    return withVerdict(runWriteImage(o, install), Msg::WriteFailed);
}

}  // namespace zelt::cli
