// Backups of the radio's memory: after every successful read the raw 16384-byte image is kept
// in a folder of its own, one file per read, named by the time of the read and the radio's
// model text:
//
//   <folder>/20261213-142501-TAVOUL.bin       YYYYMMDD-HHMMSS-<model>.bin, local time
//
// Only the newest kKeep backups are kept; files in the folder that do not follow the pattern
// are never touched. Each backup is written whole or not at all (QSaveFile).
#pragma once

#include "model/image.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace zelt {

struct BackupEntry {
    QString path;
    QDateTime when;  // local time of the read, to the second
    QString model;   // as it appears in the file name
};

class BackupStore {
  public:
    static constexpr int kKeep = 50;

    // folder is created when the first backup is saved.
    explicit BackupStore(QString folder);
    // The per-user data folder's "backups" (QStandardPaths::AppDataLocation).
    static QString DefaultFolder();

    QString folder() const { return folder_; }

    // Keeps image as the backup of a read made at `when` from a radio whose identity carried
    // `model`, then removes the oldest backups beyond kKeep. Characters of the model text that
    // do not belong in a file name become "_" (the text comes from the radio). A backup of the
    // same second and model replaces the earlier one. Returns false, with the folder as it was
    // and the reason in *error, when the file cannot be written.
    bool save(const RadioImage& image, const QString& model, const QDateTime& when,
              QString* savedPath = nullptr, QString* error = nullptr);

    // The backups, newest first.
    QList<BackupEntry> list() const;

    // The file name for a read (no folder).
    static QString FileName(const QString& model, const QDateTime& when);
    // Parses a backup file name; false when it does not follow the pattern.
    static bool ParseFileName(const QString& name, BackupEntry* entry);

  private:
    void prune() const;

    QString folder_;
};

// Writes the 16384 bytes of image to path all at once: the file is either complete or left as
// it was. Write errors are checked before the file replaces the old one.
bool WriteImageFile(const QString& path, const RadioImage& image, QString* error = nullptr);
// Reads an image file that must hold exactly 16384 bytes.
bool ReadImageFromFile(const QString& path, RadioImage& image);

}  // namespace zelt
