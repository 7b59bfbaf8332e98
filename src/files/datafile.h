// The data file pair: a 1250-byte main file holding RadioSetRec and a companion channel file
// of 42-byte ChannelRec records (same name, last three characters replaced by "fre").
#pragma once

#include "model/records.h"

#include <QByteArray>
#include <QString>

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

// The channel file's name for a main file path.
QString ChannelFileName(const QString& mainPath);

// Reads the channel file of mainPath into the slots of table that the counts of rs name. False,
// with table unchanged, when a count is outside 0..40 or the file is missing or shorter than the
// counts say.
bool ReadChannelFile(const QString& mainPath, const RadioSetRec& rs, ChannelTable& table);
// Writes the channel file of FileChInfo with the counts of FileRadioSet. False on failure.
bool SaveChannelFile(const Codeplug& cp, const QString& mainPath);
// Reads the counted records into FileChInfo. False when the file is missing or shorter than the
// counts say (FileChInfo is then unchanged).
bool LoadChannelFile(Codeplug& cp, const QString& mainPath);

// Writes the buffers of cp (FileRadioSet, FileChInfo) as the pair of mainPath. Each file goes
// through its own QSaveFile; on failure both old files stay as they were.
bool WriteDataFilePair(const QString& mainPath, const Codeplug& cp);
// Reads the first kMainFileSize + 1 bytes of a main file. False when it cannot be read.
bool ReadMainFileHead(const QString& path, QByteArray* bytes);
// Decodes mainBytes (exactly kMainFileSize bytes) and the channel file of path into the buffers,
// then the working data. False, with cp unchanged, when either is damaged or missing.
bool LoadDataFilePair(const QString& path, const QByteArray& mainBytes, Codeplug& cp);

}  // namespace zelt
