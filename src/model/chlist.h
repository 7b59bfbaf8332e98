// Channel list maintenance: appending and removing channel records and finding each group's
// work channel. The document commands (app/commands/editcommands.h) apply these rules to the
// document and announce the changes.
#pragma once

#include "model/channelref.h"

#include <QString>

namespace zelt {

class Codeplug;

// True for a work mode 0..1 and a group 1..12.
bool ValidModeGroup(int mode, int group);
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
// The groups a mode's group list offers: HF offers "EU" and "UK" (groups 11 and 12) only when
// the radio enables them.
int OfferedGroups(const Codeplug& cp, int mode);
// Keeps the mode's work group (CurCBGroup / CurHFGroup) on an offered group in use: when it
// names another, the first offered group in use takes over; with none in use it stays.
void FixWorkGroup(Codeplug& cp, int mode);
// What ApplyChFre changed.
enum class ChFreChange { None, Row, Channels };
// Applies a frequency text already checked by FormatInputFre ("" clears the channel) to the
// channel ch names. Row: one record's frequency changed; Channels: a record was added or removed
// and the work channel stored again. The value the channel already has changes nothing (None).
ChFreChange ApplyChFre(Codeplug& cp, const ChannelRef& ch, const QString& text);

}  // namespace zelt
