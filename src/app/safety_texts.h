// Texts of the radio-safety features (backups, restore, verify after write, probe), in English
// and Chinese, by language index (1 English, 2 Chinese; anything else gives an empty text).
#pragma once

#include "base/prompter.h"
#include "files/backups.h"
#include "files/datafile.h"
#include "link/probe.h"
#include "model/image.h"

#include <QString>

namespace zelt::txt::safety {

// "Verified."
QString Verified(int langIndex);
// "Verify failed at 0x1A30: 3 bytes differ." (one byte: "... 1 byte differs.")
QString VerifyFailed(int firstAddr, int count, int langIndex);
// The verify pass could not read the radio back: the write is not verified.
QString VerifyReadFailed(int langIndex);
// The user cancelled the verify pass's read: the write stands, the radio was not checked.
QString VerifyNotChecked(int langIndex);
// Title of the verify pass's progress (window or terminal line).
QString VerifyTitle(int langIndex);

// The probe's one line: what was found, or why nothing usable was.
QString ProbeLine(const ProbeResult& result, int langIndex);

// A backup could not be kept; reason is the file system's explanation.
QString BackupFailed(const QString& reason, int langIndex);
// An old backup removed so that only the newest ones are kept.
QString BackupRemoved(const QString& path, int langIndex);
// A FIFO, device or socket named like a backup or a checksum: skipped, never opened.
QString NotPlainFileSkipped(const QString& path, int langIndex);
// "file error." of the catalogue with a second line naming the file and the reason: the system's
// own text, or the program's for a missing folder, a file in use, a name that cannot be used
// for a data file or a damaged file.
QString FileErrorText(const FileFailure& why, int langIndex);
// An image file that is not exactly 16384 bytes long.
QString ImageSizeWrong(int langIndex);

// For the windows: Program menu entries, the port dialog's button, the restore list's columns.
QString RestoreMenu(int langIndex);       // "Restore Radio from Backup..."
QString VerifyAfterWrite(int langIndex);  // "Verify after Write"
QString TestButton(int langIndex);        // "Test"
QString BackupDate(int langIndex);        // "Date"
QString BackupTime(int langIndex);        // "Time"
QString BackupModel(int langIndex);       // "Model"
// The port dialog's button with its access key ("&Test").
QString TestButtonCaption(int langIndex);
// The restore dialog: title, the line above the list, and what Restore says when there is
// nothing to restore or a chosen backup cannot be read.
QString RestoreTitle(int langIndex);  // "Restore Radio from Backup"
QString RestoreHint(int langIndex);
QString NoBackups(int langIndex);
QString BackupUnreadable(const QString& path, int langIndex);

// The restore list's size and checksum columns, and what the checksum says of a backup:
// "intact", "damaged", "not checked".
QString BackupSize(int langIndex);   // "Size[bytes]"
QString BackupState(int langIndex);  // "Checksum"
QString BackupCheckText(BackupCheck check, int langIndex);
// The question before a restore, naming the backup (its file name, time, model and checksum).
// When the backup is of another model than radioModel (the model the radio written to must
// have), a first line names both.
QString RestoreConfirm(const BackupEntry& backup, int langIndex,
                       const QString& radioModel = QString());
// A backup (or an image file) whose checksum does not match its contents.
QString BackupDamaged(const QString& name, int langIndex);
// An image that holds values the radio's lists cannot: the first line, then one reason a line.
QString ImageRefused(const QString& name, const QStringList& reasons, int langIndex);
// The tool's hint after a refusal: how to write the image anyway.
QString ForceHint(int langIndex);
// An image without a checksum file beside it: nothing says whether it is intact.
QString ImageNotChecked(const QString& name, int langIndex);
// --force wrote an image that a check would have refused: which check it overrode (the
// checksum; the values, with one reason a line).
QString ForcedChecksum(const QString& name, int langIndex);
QString ForcedValues(const QString& name, const QStringList& reasons, int langIndex);

}  // namespace zelt::txt::safety

namespace zelt {

// How the verify pass's read ended.
enum class ReadBack {
    Done,       // the whole radio was read: the image holds what it read
    Failed,     // the radio could not be read back
    Cancelled,  // the user cancelled the read
};

// The outcome of a verify pass, formatted for the caller to show.
struct VerifyVerdict {
    bool ok = false;      // the radio holds what the write sent
    bool checked = true;  // false: the read was cancelled, nothing was compared
    MsgIcon icon = MsgIcon::Error;
    Msg id = Msg::None;  // Msg::Verified when ok
    // ok: the write's completion message and "Verified.", a line each; not checked: the
    // completion message and that the radio was not checked; otherwise why the write is not
    // verified.
    QString text;
};
VerifyVerdict JudgeVerify(ReadBack readBack, const RadioImage& sent, const RadioImage& readImage,
                          int langIndex);

}  // namespace zelt
