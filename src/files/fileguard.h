// Checks made before a file is opened or written: what a name leads to (a FIFO or a device
// would block a read or be replaced by a write), whether two names lead to one file (so an
// output never replaces an input), and whether a name survives the file system's encoding.
#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace zelt {

enum class FileKind { Missing, Regular, Folder, Fifo, Socket, Device, Other };

// What path leads to, symbolic links followed; Missing when nothing is there (or it cannot be
// looked at, in which case opening it fails on its own).
FileKind KindOf(const QString& path);
// True for a kind that is neither a plain file nor missing.
inline bool IsSpecialKind(FileKind kind) {
    return kind != FileKind::Missing && kind != FileKind::Regular;
}
// "a folder", "a FIFO", "a socket", "a device", "not a plain file".
QString KindText(FileKind kind);
// True when path exists and is not a plain file: such a name is never opened as a file.
inline bool IsSpecialFile(const QString& path) {
    return IsSpecialKind(KindOf(path));
}

// True when a and b name the same file: the same device and inode where the system has them
// (so links and other spellings are caught), else the same canonical path. Two names of which
// neither exists yet are the same when they lead to the same place in the same folder.
bool SameFile(const QString& a, const QString& b);

// True when a file can be written at path now: its folder exists and takes a new file, and a
// file already there is a plain file that may be replaced. Otherwise false with the reason.
// Leaves nothing behind.
bool CanWriteFile(const QString& path, QString* reason);

// True when path turns into bytes for the file system and back unchanged: a name that does not
// would open another file than the one meant.
bool NameRoundTrips(const QString& path);
// True when the bytes of a name taken from the system decode to text that encodes back to the
// same bytes.
bool BytesRoundTrip(const QByteArray& name);

// True when a write to path would go through a symbolic link that the kernel's protected-links
// rule would not follow: a link in a folder where every user may create files (sticky and
// world-writable, like /tmp) that neither this user nor the folder's owner made. Resolving a
// link and renaming onto its target bypasses that rule, so a planted link could redirect a save
// onto another file of the user; every link on the way (folders too) is checked. *link (when
// given) names the link. Always false where the system has no such links.
bool FollowsPlantedLink(const QString& path, QString* link = nullptr);
// "LINK is a link that another user made in a shared folder; it is not followed".
QString PlantedLinkText(const QString& link);

// The inode of path (0 where the system has none, or nothing is there).
quint64 FileIdentity(const QString& path);

// Why no file can be made in folder now, in the system's words ("No space left on device",
// "Read-only file system", "Permission denied"): a trial file is made, written and removed.
// Empty when the trial succeeds.
QString WhyNoFileCanBeMade(const QString& folder);

// Reads at most limit + 1 bytes from an open device in small pieces, so that the buffer grows
// with what is there instead of being reserved for the limit up front. More than limit bytes
// in the result tells a file larger than the limit.
QByteArray ReadAtMost(QIODevice& device, qint64 limit);

}  // namespace zelt
