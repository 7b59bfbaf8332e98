// The data file pair: a 1250-byte main file holding RadioSetRec and a companion channel file
// of 42-byte ChannelRec records (same name, last three characters replaced by "fre").
#pragma once

#include "model/records.h"

#include <QByteArray>
#include <QString>

#include <chrono>

namespace zelt {

class Codeplug;
struct AppState;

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
// Writes the channel file of FileChInfo with the counts of FileRadioSet. False on failure.
bool SaveChannelFile(const Codeplug& cp, const QString& mainPath);
// Reads the counted records into FileChInfo. False when the file is missing or shorter than the
// counts say (FileChInfo is then unchanged).
bool LoadChannelFile(Codeplug& cp, const QString& mainPath);

// WriteDocFiles: CopyToFileBuf, then both files (through SafeWriter, under the pair's lock) to
// DocFileName; on success DocUntitled 0 and the caption. On failure (no lock within 5 s, a
// name without a three-character extension, a full disk) "file error." and nothing else
// changes: the old files stay whole and the document stays modified.
bool WriteDocFiles(AppState& app);
// ReadDocFiles: checks and reads both files of DocFileName into the codeplug. True when the
// document was loaded (the caller then shows the channel window); on every refusal the user
// has been told and the codeplug and its buffers are unchanged.
bool ReadDocFiles(AppState& app);

bool SameAsFileBuf(const Codeplug& cp);
inline bool IsDocModified(const Codeplug& cp) {
    return !SameAsFileBuf(cp);
}

// prefix + "[" + BandRangeText + "][" + "File Name" label + ":" + FileNameOf(DocFileName) + "]"
QString DocCaption(const AppState& app, const QString& prefix);
// Sets the main window caption (when there is a main window).
void SetDocCaption(AppState& app, const QString& prefix);

}  // namespace zelt
