// Channel list maintenance: appending and removing channel records and finding each group's
// work channel. The document commands (app/channelcommands.h) apply an entered frequency and
// announce the changes.
#pragma once

#include <QString>

namespace zelt {

class Codeplug;

// Appends channel number chNo with frequency text fre (display or stored form) to a group.
// A full group (40 records) is left unchanged and false is returned.
bool AddChInfo(Codeplug& cp, int chNo, int mode, int group, const QString& fre);
// Removes the record at a list position; later records move down one position.
void DelChInfo(Codeplug& cp, int position, int mode, int group);
int CountGroupCh(const Codeplug& cp, int mode, int group);
int CountOtherValidCh(const Codeplug& cp, int mode, int group, int chNo);
int FixWorkCh(const Codeplug& cp, int mode, int group);
// Stores FixWorkCh as the group's work channel.
void StoreWorkCh(Codeplug& cp, int mode, int group);
// What SetChFre changed.
enum class ChFreChange { None, Row, Channels };
// Applies a frequency text already checked by FormatInputFre ("" clears the channel) to channel
// chNo of the current group. Row: one record's frequency changed; Channels: a record was added
// or removed and the work channel stored again. The value the channel already has changes
// nothing (None).
ChFreChange ApplyChFre(Codeplug& cp, int chNo, const QString& text);

}  // namespace zelt
