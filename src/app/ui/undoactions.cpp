#include "app/ui/undoactions.h"

#include "app/commands/edithistory.h"
#include "app/edit_texts.h"

#include <QAction>
#include <QMenu>

namespace zelt {

UndoRedoActions::UndoRedoActions(EditHistory& history, const int& langIndex, QObject* parent)
    : QObject(parent),
      history_(history),
      lang_(langIndex),
      undo_(new QAction(this)),
      redo_(new QAction(this)) {
    undo_->setObjectName(QStringLiteral("mnuEditUndo"));
    redo_->setObjectName(QStringLiteral("mnuEditRedo"));
    undo_->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    redo_->setShortcuts(
        {QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
    connect(undo_, &QAction::triggered, &history_, &EditHistory::undo);
    connect(redo_, &QAction::triggered, &history_, &EditHistory::redo);
    connect(&history_, &EditHistory::changed, this, &UndoRedoActions::retranslate);
    retranslate();
}

void UndoRedoActions::addTo(QMenu* menu) {
    QAction* first = menu->actions().value(0);
    menu->insertAction(first, undo_);
    menu->insertAction(first, redo_);
    menu->insertSeparator(first);
}

void UndoRedoActions::retranslate() {
    const DocCommand* undo = history_.undoCommand();
    undo_->setText(txt::edit::Undo(lang_, undo ? undo->name(lang_) : QString()));
    undo_->setEnabled(undo != nullptr);
    const DocCommand* redo = history_.redoCommand();
    redo_->setText(txt::edit::Redo(lang_, redo ? redo->name(lang_) : QString()));
    redo_->setEnabled(redo != nullptr);
}

}  // namespace zelt
