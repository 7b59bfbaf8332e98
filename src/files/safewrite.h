// The one way this program writes a file: data file pairs, images, the settings file and the
// window geometry store all go through SafeWriter (or WriteFileSafely).
//
// Why not QSaveFile alone: in Qt 6.4 QSaveFile::commit() returns true after a failed flush of a
// file small enough to stay inside its 16 KiB write buffer. On a full file system the target is
// then replaced by an empty file and nobody is told. SafeWriter flushes, syncs and checks the
// error state itself before it commits, and cancels on any failure, so the old file stays whole
// and the caller learns that the write failed. Do not write files around it.
#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <functional>

namespace zelt {

class SafeWriter {
  public:
    explicit SafeWriter(const QString& path);
    ~SafeWriter();  // cancels a write that was not committed
    SafeWriter(const SafeWriter&) = delete;
    SafeWriter& operator=(const SafeWriter&) = delete;

    // Opens the temporary file and writes all bytes to it. False (and cancelled) on failure.
    bool write(const QByteArray& bytes);
    // Flushes, syncs and checks the temporary file, then replaces the target with it. False,
    // with the target unchanged, when any step failed.
    bool commit();
    void cancel();
    // The system's reason for the last failed step ("No space left on device").
    QString errorString() const { return error_; }

  private:
    bool fail(const QString& reason);

    QString path_;
    QSaveFile file_;
    QString error_;
    bool ok_ = false;
};

// Replaces path with bytes all at once; false with the old file unchanged on failure, and the
// system's reason in *why when given.
bool WriteFileSafely(const QString& path, const QByteArray& bytes, QString* why = nullptr);

// Test seam: a hook asked before each step of every write; returning true makes that step
// fail as a full file system would. Null (the default) in the program.
enum class WriteStep { Open, Write, Flush, Commit };
using WriteFaultHook = std::function<bool(const QString& path, WriteStep step)>;
void SetWriteFaultHook(WriteFaultHook hook);

}  // namespace zelt
