// Why an edit was refused or did nothing (shown in the status bar's general panel), and the
// notes of a paste, in English and Chinese.
#pragma once

#include <QString>

namespace zelt::txt::refusal {

// Insert in a group that holds 40 channels: "Channel not inserted: CB group L-A already holds
// 40 channels." (groupName as the group list shows it).
QString InsertFull(const QString& mode, const QString& groupName, int langIndex);
// Insert where every number from chNo to 40 is taken.
QString InsertNoFreeNumber(int chNo, int langIndex);
// Move Up with channel 1 selected, Move Down with channel 40 selected.
QString MoveAtFirst(int langIndex);
QString MoveAtLast(int langIndex);
// Cut or a cleared frequency that would remove the last channel of the last group in use.
QString LastChannelKept(int chNo, int langIndex);
// Paste with nothing on the clipboard.
QString ClipboardEmpty(int langIndex);

// Paste messages: the whole text refused ("Nothing pasted: " + reason), a clipboard that holds
// a header line only, and a header name that no channel field goes by.
QString NothingPasted(const QString& reason, int langIndex);
QString HeaderOnly(int langIndex);
QString ColumnLeftOut(const QString& name, int langIndex);

}  // namespace zelt::txt::refusal
