// The document's undo history: the document commands (editcommands.h) a user made, in order.
//
// push() makes a command's change and keeps it; undo() and redo() take one back or make it
// again, and say which command through undone() and redone(), so that the main window can
// show where the change was made and name it. Replacing the document (new, open, initial
// setting, a read) clears the history.
#pragma once

#include "app/commands/editcommands.h"
#include "base/prompter.h"

#include <QObject>
#include <QUndoStack>

#include <functional>

namespace zelt {

class EditHistory : public QObject {
    Q_OBJECT

  public:
    explicit EditHistory(Document& doc, QObject* parent = nullptr);
    ~EditHistory() override;

    QUndoStack& stack() { return stack_; }
    Document& document() const { return doc_; }
    // Makes the command's change and keeps it for undo. A command that changes nothing (or that
    // a rule refused) is dropped: false.
    bool push(DocCommand* command);
    void undo();
    void redo();
    // Forgets every command.
    void clear();
    // The next command starts a step of its own: the control that made the last one lost the
    // focus. Until then, a command of the same control and place joins the step before.
    void endJoining() { joining_ = false; }
    // The command undo (redo) would take back (make again); null when there is none.
    const DocCommand* undoCommand() const;
    const DocCommand* redoCommand() const;

    // Called before undo and redo, so that an entry still being typed is taken over first.
    std::function<void()> takeOverPendingEdits;

  Q_SIGNALS:
    // The undo or redo state changed (a command was pushed, undone, redone or cleared).
    void changed();
    // After an undo (a redo) of command.
    void undone(const zelt::DocCommand& command);
    void redone(const zelt::DocCommand& command);

  private:
    Document& doc_;
    QUndoStack stack_;
    bool joining_ = false;
};

// A frequency typed for a channel's row ("" clears the channel): the range check, whose refusal
// is warned about through user and changes nothing, then one SetChannelFrequencyCommand.
// LastChannelKept: the text cleared the last channel of the last group in use, which stays.
enum class EntryResult { Refused, Unchanged, Changed, LastChannelKept };
EntryResult EnterChannelFrequency(EditHistory& history, const Messenger& user, const ChannelRef& ch,
                                  const QString& entered);

}  // namespace zelt
