/*
 * Keeps the document's undo steps on a QUndoStack and adds step joining and notifications around
 * it. push deletes obsolete commands and marks each kept command to join the step before it,
 * unless undo, redo, clear or endJoining has reset the flag since the last push. undo and redo
 * first call takeOverPendingEdits, then fetch the command they act on before moving the stack's
 * index, and pass it on through undone or redone. EnterChannelFrequency turns a typed frequency
 * into one SetChannelFrequencyCommand through push and reports the outcome.
 */
#include "app/commands/edithistory.h"

#include "model/frequency.h"

namespace zelt {

EditHistory::EditHistory(Document& doc, QObject* parent) : QObject(parent), doc_(doc) {
    // Any document replacement empties the history, so no step made on the replaced document stays
    // undoable.
    connect(&doc_.notifier(), &DocNotifier::documentReplaced, this, &EditHistory::clear);
    // Every index move of the stack (push, undo, redo) is passed on as changed().
    connect(&stack_, &QUndoStack::indexChanged, this, &EditHistory::changed);
}

EditHistory::~EditHistory() = default;

bool EditHistory::push(DocCommand* command) {
    if (!command) return false;
    // An obsolete command never reaches the stack, so it is deleted here; false tells the caller
    // nothing was recorded.
    if (command->isObsolete()) {
        delete command;
        return false;
    }
    // The flag is read before it is set: the first push after a reset starts its own step, and
    // every later push joins the step before until undo, redo, clear or endJoining resets it.
    command->setJoinsPrevious(joining_);
    stack_.push(command);
    joining_ = true;
    return true;
}

void EditHistory::undo() {
    if (takeOverPendingEdits) takeOverPendingEdits();
    joining_ = false;
    // The command is fetched before stack_.undo() moves the index, since afterwards undoCommand
    // would return the step before it.
    const DocCommand* command = undoCommand();
    if (!command) return;
    stack_.undo();
    Q_EMIT undone(*command);
}

void EditHistory::redo() {
    if (takeOverPendingEdits) takeOverPendingEdits();
    joining_ = false;
    const DocCommand* command = redoCommand();
    if (!command) return;
    stack_.redo();
    Q_EMIT redone(*command);
}

void EditHistory::clear() {
    joining_ = false;
    stack_.clear();
    Q_EMIT changed();
}

const DocCommand* EditHistory::undoCommand() const {
    // index() counts the done commands, so with index 3 the undo candidate is command 2 and the
    // redo candidate command 3; index 0 gives no undo, and index equal to count() gives no redo.
    const int i = stack_.index() - 1;
    return i >= 0 ? static_cast<const DocCommand*>(stack_.command(i)) : nullptr;
}

const DocCommand* EditHistory::redoCommand() const {
    const int i = stack_.index();
    return i < stack_.count() ? static_cast<const DocCommand*>(stack_.command(i)) : nullptr;
}

EntryResult EnterChannelFrequency(EditHistory& history, const Messenger& user, const ChannelRef& ch,
                                  const QString& entered) {
    Document& doc = history.document();
    // An empty entry skips formatting and stays empty, which asks to clear the channel; a
    // non-empty entry that FormatInputFre turns into empty text was refused.
    const QString text = entered.isEmpty() ? QString() : FormatInputFre(doc.cp, user, entered);
    if (!entered.isEmpty() && text.isEmpty()) {
        // A refused entry (warned about by FormatInputFre) changes nothing: only an empty entry
        // removes a channel. The row shows the channel as it still is.
        Q_EMIT doc.notifier().channelChanged(ch, ChField::Frequency);
        return EntryResult::Refused;
    }
    // push returns false when the command was obsolete, leaving the two cases told apart below.
    if (history.push(new SetChannelFrequencyCommand(doc, ch, text))) return EntryResult::Changed;
    // Unchanged, or the last channel that stays: the row shows the channel as it is.
    Q_EMIT doc.notifier().channelChanged(ch, ChField::Frequency);
    // If the empty text was not pushed but the channel is still found, the clear was refused as
    // the last channel; otherwise the entry matched what is stored.
    const bool kept = text.isEmpty() && doc.cp.FindChByNo(ch.mode, ch.group, ch.number) > 0;
    return kept ? EntryResult::LastChannelKept : EntryResult::Unchanged;
}

}  // namespace zelt
