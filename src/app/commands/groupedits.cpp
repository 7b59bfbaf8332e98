/*
 * Builds the channel grid's multi-channel undo steps by handing GroupCommand a place and a lambda
 * that changes a Codeplug. Each lambda works within one mode and group, and those that add or
 * remove channels call FixWorkGroup only when their change took effect. Constructors then record
 * before and after rows with setRows so that the step can name and select them. The paste command
 * gets its import report out of the lambda through a shared pointer, because the lambda runs
 * before the command's own members exist.
 */
#include "app/commands/groupedits.h"

#include "model/channelpaste.h"
#include "model/chlist.h"
#include "model/chlistedit.h"
#include "model/defaults.h"

#include <algorithm>
#include <utility>

namespace zelt {

namespace {

// The place defaults to the frequency field, so a step is shown at a channel's frequency unless
// another field is given.
EditPlace placeOf(int mode, int group, int number, ChField field = ChField::Frequency) {
    return ChannelWindowPlace(ChannelRef{mode, group, number}, int(field));
}

int firstOf(const QList<int>& numbers) {
    // The lowest number places the step, not the first listed: {7, 3, 5} gives 3; an empty list
    // gives 0.
    return numbers.isEmpty() ? 0 : *std::min_element(numbers.begin(), numbers.end());
}

}  // namespace

SetChannelsFieldCommand::SetChannelsFieldCommand(Document& doc, int mode, int group,
                                                 const QList<int>& numbers, ChField field,
                                                 int value)
    : GroupCommand(doc, EditKind::ChannelDetails, placeOf(mode, group, firstOf(numbers), field),
                   [=](Codeplug& cp) {
                       for (int n : numbers) {
                           // Numbers that no longer name a channel (slot 0) are skipped, and a
                           // null from ChFieldValue leaves that channel unchanged.
                           const int slot = cp.FindChByNo(mode, group, n);
                           if (slot == 0) continue;
                           if (Int* v = ChFieldValue(cp.ChInfo(mode, slot, group), field))
                               *v = Int(value);
                       }
                   }) {
    // The step names every channel the value was set on, changed or not, so that undo selects
    // them all and the next choice in the same list joins this step.
    QList<int> rows;
    // Only numbers that name a channel in the document are listed, sorted, and used as both before
    // and after rows, since no channel moves.
    for (int n : numbers)
        if (doc.cp.FindChByNo(mode, group, n) > 0) rows << n;
    std::sort(rows.begin(), rows.end());
    setRows(rows, rows);
    setMergeable();
}

CutChannelsCommand::CutChannelsCommand(Document& doc, int mode, int group,
                                       const QList<int>& numbers)
    : GroupCommand(doc, EditKind::CutChannels, placeOf(mode, group, firstOf(numbers)),
                   [=](Codeplug& cp) {
                       // The work group is fixed only when DeleteChannels reports a deletion.
                       if (DeleteChannels(cp, mode, group, numbers)) FixWorkGroup(cp, mode);
                   }) {}

PasteChannelsCommand::PasteChannelsCommand(Document& doc, const ChannelRef& ch,
                                           const CsvTable& table, int langIndex)
    : PasteChannelsCommand(doc, ch, table, langIndex, std::make_shared<CsvImportReport>()) {}

// The report is made while the base runs the rule, before this object's members exist.
PasteChannelsCommand::PasteChannelsCommand(Document& doc, const ChannelRef& ch,
                                           const CsvTable& table, int langIndex,
                                           const std::shared_ptr<CsvImportReport>& out)
    : GroupCommand(doc, EditKind::PasteChannels, placeOf(ch.mode, ch.group, ch.number),
                   [&](Codeplug& cp) {
                       *out = PasteChannels(cp, table, ch, langIndex);
                       // The work group is fixed only when at least one row was imported.
                       if (out->imported > 0) FixWorkGroup(cp, ch.mode);
                   }),
      report_(*out) {}

// The step is placed where the lowest listed channel ends up: firstOf(numbers) + direction.
MoveChannelsCommand::MoveChannelsCommand(Document& doc, int mode, int group,
                                         const QList<int>& numbers, int direction)
    : GroupCommand(doc, EditKind::MoveChannels, placeOf(mode, group, firstOf(numbers) + direction),
                   [=](Codeplug& cp) { MoveChannels(cp, mode, group, numbers, direction); }) {
    // The lambda keeps the list as given; the rows are sorted copies, each after row being its
    // before row plus direction: {5, 3} with direction -1 gives before {3, 5}, after {2, 4}.
    QList<int> before = numbers;
    std::sort(before.begin(), before.end());
    QList<int> after;
    for (int n : std::as_const(before)) after << n + direction;
    setRows(before, after);
}

InsertChannelCommand::InsertChannelCommand(Document& doc, const ChannelRef& ch)
    : GroupCommand(doc, EditKind::InsertChannel, placeOf(ch.mode, ch.group, ch.number),
                   [ch](Codeplug& cp) {
                       // The new channel takes the group's default frequency; FixWorkGroup runs
                       // only when the insert succeeded.
                       if (InsertChannel(cp, ch, DefaultGroupFre(ch.group)))
                           FixWorkGroup(cp, ch.mode);
                   }) {
    // The later channels moved up; the row of the new channel is the one to show.
    setRows({ch.number}, {ch.number});
}

// No rows are recorded, and the place uses channel number 0, since the whole group is reordered.
SortChannelsCommand::SortChannelsCommand(Document& doc, int mode, int group)
    : GroupCommand(doc, EditKind::SortChannels, placeOf(mode, group, 0),
                   [=](Codeplug& cp) { SortChannelsByFrequency(cp, mode, group); }) {}

}  // namespace zelt
