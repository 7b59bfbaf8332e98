// Edits of many channels of one group at once: delete several, move a selection up or down,
// insert a channel, sort by frequency, and paste channels from the clipboard's text. Each keeps
// the group's rules: at most 40 channels, the last channel of the last group in use stays, the
// work channel names a channel of the group, a group that holds channels is in use.
#pragma once

#include "model/channelcsv.h"
#include "model/channelref.h"

#include <QList>
#include <QString>

namespace zelt {

class Codeplug;

// Deletes the channels numbered in numbers (the last-channel rule may keep one). False when
// none was deleted.
bool DeleteChannels(Codeplug& cp, int mode, int group, const QList<int>& numbers);
// Moves the numbered channels one number up (direction -1) or down (+1): each swaps numbers with
// its neighbour, or takes the free number there. Refused (false) when one of them would leave
// 1..40. The work channel follows its channel.
bool MoveChannels(Codeplug& cp, int mode, int group, const QList<int>& numbers, int direction);
// Adds a channel numbered ch.number at frequency fre (display or stored form): the channels from
// that number up to the next free number move one number up. Refused (false) when no number up
// to 40 is free or the group is full. The work channel follows its channel.
bool InsertChannel(Codeplug& cp, const ChannelRef& ch, const QString& fre);
// Gives the group's channels their numbers in frequency order (lowest frequency, lowest number;
// the set of numbers stays). The work channel follows its channel. False when already in order.
bool SortChannelsByFrequency(Codeplug& cp, int mode, int group);

// The clipboard's text of channels: tab-separated, a header line with the channel CSV's columns,
// one line per channel in number order, CRLF line ends.
QString ChannelsClipboardText(const Codeplug& cp, int mode, int group, const QList<int>& numbers);

}  // namespace zelt
