// Backups of the radio's memory: after every successful read the raw 16384-byte image is kept
// in a folder of its own, one file per read, named by the time of the read and the radio's
// model text, with its SHA-256 beside it in the format sha256sum prints and checks:
//
//   <folder>/20261213-142501-TAVOUL.bin          YYYYMMDD-HHMMSS-<model>.bin, local time
//   <folder>/20261213-142501-TAVOUL.bin.sha256   "<64 hex digits>  20261213-142501-TAVOUL.bin"
//   <folder>/20261213-142501-TAVOUL.1.bin        the same name moved in beside an existing one
//
// The folder is <per-user data folder>/ZELT/backups. Only the newest kKeep backups are kept,
// newest by the backup's own time stamp (the time in its name, not the file's modification
// time, which anything may change), and the backup just written always stays. A time stamp more
// than a day ahead of now comes from a clock set wrong: such backups rank after all others, so
// they never push out the backups made now. Two reads in the same second keep two backups (the
// later gets ".1"); nothing is ever replaced. Files in the folder that do not follow the pattern
// are never touched, and a FIFO, device or socket there is never opened. Each file is written
// whole or not at all.
#pragma once

#include "model/image.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace zelt {

// What the checksum beside a backup says about it.
enum class BackupCheck {
    NotChecked,  // no checksum beside it (made before checksums were kept)
    Intact,      // the checksum matches
    Damaged,     // the checksum does not match, cannot be read, or the file is not an image
};

struct BackupEntry {
    QString path;
    QDateTime when;  // local time of the read, to the second, from the name
    QString model;   // as it appears in the file name
    qint64 size = -1;
    BackupCheck check = BackupCheck::NotChecked;
    QDateTime made;  // the file's modification time (shown only; it decides nothing)
    int number = 0;  // n of a name moved in beside another of the same second (".n.bin")
};

// What a save did: the backup's path, or why none was kept; the backups pruned to make room,
// and the files of the folder named like backups or checksums that are not plain files (a FIFO,
// a device), which were skipped unopened.
struct BackupSaveReport {
    QString path;
    QString error;
    QStringList removed;
    QStringList skipped;
};

class BackupStore {
  public:
    static constexpr int kKeep = 50;

    // folder is created when the first backup is saved.
    explicit BackupStore(QString folder);
    // <per-user data folder>/ZELT/backups (QStandardPaths::GenericDataLocation).
    static QString DefaultFolder();
    // Where earlier versions kept backups: the application data folder's "backups", which
    // repeats the organisation and application names (.../ZELT/ZELT/backups).
    static QString LegacyFolder();
    // DefaultFolder, after moving any backups found in LegacyFolder into it.
    static QString PreparedDefaultFolder();

    QString folder() const { return folder_; }

    // Keeps image as the backup of a read made at `when` from a radio whose identity carried
    // `model`, with its checksum, then removes the oldest backups beyond kKeep (never the one
    // just written). Characters of the model text that do not belong in a file name become "_"
    // (the text comes from the radio). A name that is taken gets a number (".1", ".2", ...).
    // Returns false, with the reason in the report, when a file cannot be written; no backup
    // is then left without the checksum it was written with.
    bool save(const RadioImage& image, const QString& model, const QDateTime& when,
              BackupSaveReport* report);
    bool save(const RadioImage& image, const QString& model, const QDateTime& when,
              QString* savedPath = nullptr, QString* error = nullptr,
              QStringList* removed = nullptr);

    // The backups, newest first by their own time stamp, each with its size and checksum
    // verdict. A FIFO, device or socket named like a backup (or its checksum) is never opened;
    // *skipped (when given) gets its path.
    QList<BackupEntry> list(QStringList* skipped = nullptr) const;

    // Moves the backups (and their checksums) of folder `from` into this store's folder. A name
    // that is taken there gets a number (".1", ".2", ...) rather than replacing the file. Then
    // keeps the newest kKeep and removes `from` when it is left empty. Returns how many moved.
    int adopt(const QString& from);

    // The model text as it appears in a backup's name: letters, digits, "-" and "_" only.
    static QString ModelInName(const QString& model);
    // The file name for a read (no folder).
    static QString FileName(const QString& model, const QDateTime& when);
    // Parses a backup file name; false when it does not follow the pattern.
    static bool ParseFileName(const QString& name, BackupEntry* entry);
    // The checksum file beside a backup.
    static QString ChecksumPath(const QString& backupPath);

  private:
    // Removes the backups beyond kKeep (never keep); returns the paths removed.
    QStringList prune(const QString& keep, QStringList* skipped) const;

    QString folder_;
};

// The verdict on a backup's bytes from the checksum file beside path. A checksum that is a FIFO,
// device or socket is not read (the bytes are then not checked) and *skipped gets its path.
BackupCheck CheckBackup(const QString& path, const QByteArray& bytes, QString* skipped = nullptr);

// Writes the 16384 bytes of image to path all at once: the file is either complete or left as
// it was. Write errors are checked before the file replaces the old one.
bool WriteImageFile(const QString& path, const RadioImage& image, QString* error = nullptr);
// Reads an image file that must hold exactly 16384 bytes.
bool ReadImageFromFile(const QString& path, RadioImage& image);

}  // namespace zelt
