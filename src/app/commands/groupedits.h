// Commands over several channels of one group at once (the channel grid's selection): a value
// set on every selected channel, cut, paste, move, insert and sort. Each is one undo step and
// keeps the group's rules (model/chlistedit.h).
#pragma once

#include "app/commands/editcommands.h"
#include "model/channelcsv.h"

#include <QList>

#include <memory>

namespace zelt {

// One attribute set on every listed channel.
class SetChannelsFieldCommand : public GroupCommand {
  public:
    SetChannelsFieldCommand(Document& doc, int mode, int group, const QList<int>& numbers,
                            ChField field, int value);
};
// The listed channels deleted (the clipboard already holds them).
class CutChannelsCommand : public GroupCommand {
  public:
    CutChannelsCommand(Document& doc, int mode, int group, const QList<int>& numbers);
};
// Clipboard rows pasted from channel ch down; report() tells what was pasted and skipped.
class PasteChannelsCommand : public GroupCommand {
  public:
    PasteChannelsCommand(Document& doc, const ChannelRef& ch, const CsvTable& table, int langIndex);
    const CsvImportReport& report() const { return report_; }

  private:
    PasteChannelsCommand(Document& doc, const ChannelRef& ch, const CsvTable& table, int langIndex,
                         const std::shared_ptr<CsvImportReport>& out);
    CsvImportReport report_;
};
// The listed channels one number up (-1) or down (+1).
class MoveChannelsCommand : public GroupCommand {
  public:
    MoveChannelsCommand(Document& doc, int mode, int group, const QList<int>& numbers,
                        int direction);
};
// A channel at ch.number (the group's default frequency), later channels one number up.
class InsertChannelCommand : public GroupCommand {
  public:
    InsertChannelCommand(Document& doc, const ChannelRef& ch);
};
// The group's channels numbered in frequency order.
class SortChannelsCommand : public GroupCommand {
  public:
    SortChannelsCommand(Document& doc, int mode, int group);
};

}  // namespace zelt
