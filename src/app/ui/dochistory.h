// The document's undo history: one QUndoStack command per user edit.
//
// Every window edits the codeplug directly and most announce their edits through the document
// notifier. The history keeps the content as it stood after the last recorded edit and, after
// each user input event and each notifier change, records whatever changed since as one
// command holding the before and after states (docsnapshot.h). Undo and redo put a state back
// and announce contentReloaded(), on which every open window shows the document again.
// Replacing the document (new, open, initial setting, a read) clears the history.
#pragma once

#include "app/docsnapshot.h"

#include <QObject>
#include <QUndoStack>

#include <functional>

class QAction;
class QMenu;

namespace zelt {

struct AppState;

class DocHistory : public QObject {
    Q_OBJECT

  public:
    explicit DocHistory(AppState& app, QObject* parent = nullptr);
    ~DocHistory() override;

    QUndoStack& stack() { return stack_; }
    // Records the changes made since the last record as one command; nothing when the content
    // is unchanged. kind names the command instead of the name found from the change.
    void checkpoint();
    void checkpoint(EditKind kind);
    void undo();
    void redo();
    // Forgets every command; the current content becomes the base.
    void clear();
    // The name of the command undo (redo) would take back (do again); false when there is none.
    bool undoKind(EditKind* kind) const;
    bool redoKind(EditKind* kind) const;

    // Called before undo and redo, so that an entry still being typed is taken over first.
    std::function<void()> takeOverPendingEdits;

    // Puts one side of a change into the document and announces it (used by the commands).
    void restore(const DocChange& change, bool after);

  Q_SIGNALS:
    // The undo or redo state changed (a command was recorded, undone, redone or cleared).
    void changed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void scheduleCheckpoint();
    void record(const EditKind* kind);

    AppState& app_;
    QUndoStack stack_;
    DocContent base_;
    bool restoring_ = false;
    bool scheduled_ = false;
};

// The Edit menu's Undo and Redo entries: texts naming the action in the current language,
// enabled only when there is something to undo or redo, Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z.
class UndoRedoActions : public QObject {
    Q_OBJECT

  public:
    UndoRedoActions(DocHistory& history, const int& langIndex, QObject* parent);
    // Puts both entries at the top of menu, followed by a separator.
    void addTo(QMenu* menu);
    // Texts again (after a language change).
    void retranslate();
    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }

  private:
    DocHistory& history_;
    const int& lang_;
    QAction* undo_;
    QAction* redo_;
};

}  // namespace zelt
