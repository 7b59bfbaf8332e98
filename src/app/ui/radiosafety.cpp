/*
 * Keeps the "Verify after Write" choice in the per-user settings store and runs the safety steps
 * around the link engine's transfers. Writes pass through a small phase machine: startWrite moves
 * Idle to Writing and points the engine's onFinished here. A successful write with verify on keeps
 * the image in sent_, moves to Verifying and starts a read-back. The next onFinished judges that
 * read against sent_ and returns to Idle. Restore checks a chosen backup's checksum and values
 * before its image takes the same write path, and KeepBackup stores the engine's image after a
 * read.
 */
#include "app/ui/radiosafety.h"

#include "app/appstate.h"
#include "app/safety_texts.h"
#include "app/ui/frmprogress.h"
#include "base/msgcatalog.h"
#include "editors/imagecheck_texts.h"
#include "files/inifile.h"
#include "link/engine.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSettings>

namespace zelt {

namespace {

const QString kGroup = QStringLiteral("Settings");
const QString kVerifyKey = QStringLiteral("VerifyAfterWrite");
constexpr int kShownProblems = 3;  // reasons named when an image is refused

QSettings userStore() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, kAppTitle, kAppTitle);
}

}  // namespace

bool LoadVerifyAfterWrite() {
    QSettings s = userStore();
    bool ok = false;
    // A missing key or text that is not a whole number leaves ok false, so the setting reads as
    // off; any nonzero number, such as "1" or " 2 " after trimming, reads as on.
    const int v = s.value(kGroup + QLatin1Char('/') + kVerifyKey).toString().trimmed().toInt(&ok);
    return ok && v != 0;
}

bool SaveVerifyAfterWrite(bool on) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // The store is an INI file here: written through IniFile (checked, whole or not at all)
    // rather than QSettings' own unchecked replacement, keeping every other line.
    IniFile store(userStore().fileName());
    // Stored as the text "1" or "0", which LoadVerifyAfterWrite parses back.
    store.setValue(kGroup, kVerifyKey, QString::number(on ? 1 : 0));
    return store.save();
#else
    QSettings s = userStore();
    s.setValue(kGroup + QLatin1Char('/') + kVerifyKey, on ? 1 : 0);
    // sync writes the store now, so that status reports whether writing it failed.
    s.sync();
    return s.status() == QSettings::NoError;
#endif
}

RadioSafety::RadioSafety(AppState& app, LinkEngine& engine, BackupChooser& chooser,
                         FrmProgress* progress, QWidget* window)
    : app_(app),
      engine_(engine),
      chooser_(chooser),
      progress_(progress),
      window_(window),
      verify_(LoadVerifyAfterWrite()) {}

QString RadioSafety::backupFolder() const {
    return BackupStore::PreparedDefaultFolder();
}

void RadioSafety::setVerifyAfterWrite(bool on) {
    // An unchanged choice skips the store write; verify_ takes the new value whatever
    // SaveVerifyAfterWrite returns.
    if (on == verify_) return;
    verify_ = on;
    SaveVerifyAfterWrite(on);
}

void RadioSafety::KeepBackup() {
    BackupStore store(backupFolder());
    BackupSaveReport report;
    const int lang = app_.LangIndex;
    // A failed save is told as a warning, and the notes below are still gathered from the same
    // report.
    if (!store.save(engine_.image(), engine_.link().RadioModelText, QDateTime::currentDateTime(),
                    &report))
        app_.tell(txt::safety::BackupFailed(report.error, lang), MsgIcon::Warning);
    // Paths skipped as not plain files and old backups removed go into a single information box,
    // one line each.
    QStringList notes;
    for (const QString& path : report.skipped)
        notes << txt::safety::NotPlainFileSkipped(path, lang);
    for (const QString& path : report.removed) notes << txt::safety::BackupRemoved(path, lang);
    if (!notes.isEmpty()) app_.tell(notes.join(QLatin1Char('\n')), MsgIcon::Information);
}

void RadioSafety::RequestWrite() {
    startWrite(nullptr);
}

void RadioSafety::RestoreFromBackup() {
    // The same guard as startWrite: nothing happens while the engine is busy or a write or verify
    // pass is running.
    if (engine_.busy() || phase_ != Phase::Idle) return;
    const int lang = app_.LangIndex;
    QStringList skipped;
    const QList<BackupEntry> backups = BackupStore(backupFolder()).list(&skipped);
    if (!skipped.isEmpty()) {
        QStringList notes;
        for (const QString& path : skipped) notes << txt::safety::NotPlainFileSkipped(path, lang);
        app_.tell(notes.join(QLatin1Char('\n')), MsgIcon::Information);
    }
    if (backups.isEmpty()) {
        app_.tell(txt::safety::NoBackups(lang), MsgIcon::Information);
        return;
    }
    const int chosen = chooser_.choose(backups, lang, window_);
    // Any index outside the list, including the chooser's -1 for cancel, ends the restore without
    // a message.
    if (chosen < 0 || chosen >= backups.size()) return;
    BackupEntry backup = backups.at(chosen);
    RadioImage image{};
    if (!ReadImageFromFile(backup.path, image)) {
        app_.tell(txt::safety::BackupUnreadable(backup.path, lang), MsgIcon::Error);
        return;
    }
    // The bytes just read are the ones checked and, when they pass, the ones written.
    const QString name = QFileInfo(backup.path).fileName();
    const QByteArray bytes(reinterpret_cast<const char*>(image.data()), int(image.size()));
    QString unreadSum;
    // unreadSum gets a path that CheckBackup could not read, told as a skipped file; only a
    // Damaged verdict stops the restore here.
    backup.check = CheckBackup(backup.path, bytes, &unreadSum);
    if (!unreadSum.isEmpty())
        app_.tell(txt::safety::NotPlainFileSkipped(unreadSum, lang), MsgIcon::Information);
    if (backup.check == BackupCheck::Damaged) {
        app_.tell(txt::safety::BackupDamaged(name, lang), MsgIcon::Error);
        return;
    }
    int total = 0;
    // At most kShownProblems problems come back while total gets the full count, so the refusal
    // names three reasons and how many there are in all.
    const QList<ImageProblem> problems = CheckImageValues(image, kShownProblems, &total);
    if (!problems.isEmpty()) {
        app_.tell(txt::safety::ImageRefused(name, ImageProblemLines(problems, total, lang), lang),
                  MsgIcon::Error);
        return;
    }
    startWrite(&image, txt::safety::RestoreConfirm(backup, lang, CutAtNul(app_.doc.cp.ModelSign)));
}

void RadioSafety::startWrite(const RadioImage* image, const QString& confirmText) {
    // Returns without touching phase_ or the engine's handler, so a running transfer keeps its
    // own.
    if (engine_.busy() || phase_ != Phase::Idle) return;
    phase_ = Phase::Writing;
    // With the verify pass the write's completion message waits for the verdict, so the user
    // never reads "completed" before a failure.
    engine_.announceCompletion = !verify_;
    // Set on every write, because reads started by RadioSession point onFinished at their own
    // handler.
    engine_.onFinished = [this](bool success) { onFinished(success); };
    if (image)
        engine_.RequestWriteImage(*image, confirmText);
    else
        engine_.RequestWrite();
}

void RadioSafety::onFinished(bool success) {
    // Runs inside the engine's own onFinished call: it never replaces that handler.
    if (phase_ == Phase::Writing) {
        engine_.announceCompletion = true;
        // A failed write, or one without the verify pass, ends here with announceCompletion
        // already back to true for the engine's next transfers.
        if (!success || !verify_) {
            phase_ = Phase::Idle;
            return;
        }
        sent_ = engine_.image();
        phase_ = Phase::Verifying;
        setProgressTitle(txt::safety::VerifyTitle(app_.LangIndex));
        // A verify read that cannot start reports through this handler (success false).
        engine_.StartVerifyRead();
        return;
    }
    // In Idle the call does nothing.
    if (phase_ == Phase::Verifying) finishVerify(success);
}

void RadioSafety::finishVerify(bool readBack) {
    phase_ = Phase::Idle;
    setProgressTitle(QString());
    // A read-back that did not complete counts as Cancelled when the user stopped it, else as
    // Failed.
    const ReadBack how = readBack                    ? ReadBack::Done
                         : engine_.CancelledByUser() ? ReadBack::Cancelled
                                                     : ReadBack::Failed;
    const VerifyVerdict verdict = JudgeVerify(how, sent_, engine_.image(), app_.LangIndex);
    app_.tell(verdict.text, verdict.icon);
}

void RadioSafety::setProgressTitle(const QString& title) {
    // progress_ may be null; an empty title removes the override.
    if (progress_) progress_->setTitleOverride(title);
}

}  // namespace zelt
