// The data file pair: a 1250-byte main file holding RadioSetRec and a companion channel file
// of 42-byte ChannelRec records (same name, last three characters replaced by "fre").
#pragma once

#include "model/records.h"

#include <QByteArray>
#include <QLockFile>
#include <QString>

#include <chrono>

namespace zelt {

class Codeplug;

constexpr int kMainFileSize = 1250;
constexpr int kChannelRecSize = 42;

// Byte layouts (little-endian Integers and Doubles, Text(N) as N bytes).
QByteArray EncodeRadioSet(const RadioSetRec& rs);
// Needs exactly kMainFileSize bytes.
bool DecodeRadioSet(const QByteArray& bytes, RadioSetRec& rs);
QByteArray EncodeChannel(const ChannelRec& ch);
// Needs at least kChannelRecSize bytes from offset.
ChannelRec DecodeChannel(const QByteArray& bytes, int offset = 0);

// True when the main file's name ends in a three-character extension ("radio.dat"): only such a
// name has a channel file.
bool HasPairName(const QString& mainPath);
// The channel file's path for a main file path: the last three characters of the file name
// become "fre", in the main file's folder (a symbolic link is followed first). Empty when the
// name has no three-character extension.
QString ChannelFileName(const QString& mainPath);
// mainPath with ".dat" added when its file name has no three-character extension.
QString WithDataExtension(const QString& mainPath);
// Test seam: how long a save or an open waits for the pair's lock (5 s in the program).
void SetPairLockWait(std::chrono::milliseconds wait);

// Reads the channel file of mainPath into the slots of table that the counts of rs name. False,
// with table unchanged, when a count is outside 0..40 or the file is missing or shorter than the
// counts say.
bool ReadChannelFile(const QString& mainPath, const RadioSetRec& rs, ChannelTable& table);

// Why a data file could not be read or written: the file concerned and the reason, either the
// system's own text or one of the cases the program tells in its own words.
struct FileFailure {
    // PlantedLink: path is a link another user made in a shared folder; LockNotMade: path is
    // the lock file, system the reason it cannot be made.
    enum class Kind {
        None,
        System,
        FolderMissing,
        Locked,
        BadName,
        Damaged,
        PlantedLink,
        LockNotMade
    };
    Kind kind = Kind::None;
    QString path;
    QString system;  // the system's reason, for System
};

// "<main file>.lock": held while one program writes the pair, so that two saves
// never leave the main file of one with the channel file of the other, and an open sees a save
// running at the same time whole or not at all. A main file name too long to take ".lock" gets
// a lock named by a cut name and a hash of the whole one.
//
// A lock whose owner has ended is taken over at once: one naming a program of this machine that
// no longer runs, and one left empty by a program killed while making it.
class PairLock {
  public:
    explicit PairLock(const QString& mainPath);
    // Takes the lock, waiting up to 5 s for another program's save to end. False when another
    // program holds it, or when no lock can be made in the folder (see failure()).
    bool acquire();
    // Waits (up to 5 s) until no other program is saving the pair, without making a file: a
    // read leaves nothing beside the files it reads. False when a save still runs.
    bool waitForReading();
    // True when another program holds the lock now (always false where a reader takes the
    // lock itself).
    bool saveRunning() const;
    // Why acquire() failed: Locked when another program holds the lock, else the reason no
    // lock file can be made there (a full disk, a read-only folder).
    FileFailure failure(const QString& mainPath) const;

  private:
    QString path_;
    QLockFile lock_;
    QString reason_;
};
// What identifies the files of a pair as they are now (each file's place, size, time and
// inode): a save between two calls changes it, so a read can tell that it saw a save's middle.
QByteArray PairStamp(const QString& mainPath);
// The path of the lock PairLock takes for mainPath.
QString PairLockPath(const QString& mainPath);

// Writes the buffers of cp (FileRadioSet, FileChInfo) as the pair of mainPath. Each file goes
// through the checked save helper under the pair's lock; on failure (no lock within 5 s, a name
// without a three-character extension, a full disk) both old files stay as they were.
// *why (when given) tells the file and the reason of a failure.
bool WriteDataFilePair(const QString& mainPath, const Codeplug& cp, FileFailure* why = nullptr);
// Reads the first kMainFileSize + 1 bytes of a main file. False when it cannot be read.
bool ReadMainFileHead(const QString& path, QByteArray* bytes, FileFailure* why = nullptr);
// Decodes mainBytes (exactly kMainFileSize bytes) and the channel file of path into the buffers,
// then the working data. False, with cp unchanged, when either is damaged or missing.
bool LoadDataFilePair(const QString& path, const QByteArray& mainBytes, Codeplug& cp,
                      FileFailure* why = nullptr);

}  // namespace zelt
