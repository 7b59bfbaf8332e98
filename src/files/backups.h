// Backups of the radio's memory: after every successful read the raw 16384-byte image is kept
// in a folder of its own, one file per read, named by the time of the read and the radio's
// model text, with its SHA-256 beside it in the format sha256sum prints and checks:
//
//   <folder>/20261213-142501-TAVOUL.bin          YYYYMMDD-HHMMSS-<model>.bin, local time
//   <folder>/20261213-142501-TAVOUL.bin.sha256   "<64 hex digits>  20261213-142501-TAVOUL.bin"
//   <folder>/20261213-142501-TAVOUL.1.bin        the same name moved in beside an existing one
//
// The folder is <per-user data folder>/ZELT/backups. Only the newest kKeep backups are kept,
// newest by the time the file was written (its modification time; the time in the name only
// decides between equal times), and the backup just written always stays: a name carries the
// clock of whatever machine made it, and names dated in the future must not push a new backup
// out. Files in the folder that do not follow the pattern are never touched. Each file is
// written whole or not at all.
#pragma once

#include "model/image.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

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
    QDateTime made;  // the file's modification time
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
    // (the text comes from the radio). A backup of the same second and model replaces the
    // earlier one. Returns false, with the reason in *error, when a file cannot be written;
    // no backup is then left without the checksum it was written with.
    bool save(const RadioImage& image, const QString& model, const QDateTime& when,
              QString* savedPath = nullptr, QString* error = nullptr);

    // The backups, newest made first, each with its size and checksum verdict.
    QList<BackupEntry> list() const;

    // Moves the backups (and their checksums) of folder `from` into this store's folder. A name
    // that is taken there gets a number (".1", ".2", ...) rather than replacing the file. Then
    // keeps the newest kKeep and removes `from` when it is left empty. Returns how many moved.
    int adopt(const QString& from);

    // The file name for a read (no folder).
    static QString FileName(const QString& model, const QDateTime& when);
    // Parses a backup file name; false when it does not follow the pattern.
    static bool ParseFileName(const QString& name, BackupEntry* entry);
    // The checksum file beside a backup.
    static QString ChecksumPath(const QString& backupPath);

  private:
    void prune(const QString& keep) const;

    QString folder_;
};

// The verdict on a backup's bytes from the checksum file beside path.
BackupCheck CheckBackup(const QString& path, const QByteArray& bytes);

// Writes the 16384 bytes of image to path all at once: the file is either complete or left as
// it was. Write errors are checked before the file replaces the old one.
bool WriteImageFile(const QString& path, const RadioImage& image, QString* error = nullptr);
// Reads an image file that must hold exactly 16384 bytes.
bool ReadImageFromFile(const QString& path, RadioImage& image);

}  // namespace zelt
