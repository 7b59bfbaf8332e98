// Pasting channels from text: this program's own copy, a channel-list CSV, or whatever a
// spreadsheet puts on the clipboard (its own header names in English or Chinese, units in
// brackets, decimal commas, only some columns, or no header at all).
#pragma once

#include "model/channelcsv.h"
#include "model/channelref.h"

#include <QString>
#include <QStringList>

namespace zelt {

class Codeplug;

// The clipboard's text read as a table whose header holds the channel list's own column names
// ("Frequency", "Channel", "Duplex", "Busy", ...):
// - tab-separated when the text holds a tab; else one column when every line is one number
//   with a decimal comma ("27,135"); else comma-separated;
// - in tab-separated or one-column text a decimal comma is a decimal point;
// - the first line is a header when none of its cells is a number. Header names are read
//   without case and without units in brackets, in English or Chinese ("Freq",
//   "RX Frequency", "频率(MHz)", "CH", "No.", "信道", ...). Names that are no channel column
//   are listed in ignored; their columns are left out;
// - without a header (or without a frequency column named in it) the column whose cells all
//   read as frequencies of mode's band is the frequency column; failing that, the first column
//   holding the most numbers.
// error (in the language langIndex names) is set when the text cannot be read as channels.
CsvTable ParseClipboardChannels(const QString& text, int mode, int langIndex = 1);

// Pastes the table's rows into ch's mode and group. With a channel-number column ("Channel",
// else "Location") each row goes to the channel its number names; without one the rows fill
// from channel ch.number down, one number per row. A row changes only the fields its columns
// give: the other settings of an existing channel stay, a new channel gets the defaults for
// them. Rows whose number is not 1..40, past channel 40, outside the mode's band plan or naming
// what the radio lacks are skipped with their reasons (language langIndex).
CsvImportReport PasteChannels(Codeplug& cp, const CsvTable& table, const ChannelRef& ch,
                              int langIndex);

}  // namespace zelt
