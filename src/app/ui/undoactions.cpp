#include "app/ui/undoactions.h"

#include "app/commands/edithistory.h"
#include "app/edit_texts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>

namespace zelt {

UndoRedoActions::UndoRedoActions(EditHistory& history, const int& langIndex, QWidget* window)
    : QObject(window),
      history_(history),
      window_(window),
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
    // A text box asks for the undo keys before a shortcut sees them; the window's widgets are
    // told no here, so the keys reach the entries.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, &history_, &EditHistory::endJoining);
}

bool UndoRedoActions::isUndoKey(const QKeyEvent& key) const {
    const QKeySequence pressed(key.keyCombination());
    for (const QAction* a : {undo_, redo_})
        for (const QKeySequence& s : a->shortcuts())
            if (s == pressed) return true;
    return false;
}

bool UndoRedoActions::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !watched->isWidgetType())
        return false;
    const auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != window_ || !isUndoKey(*static_cast<QKeyEvent*>(event))) return false;
    // Override: the shortcut runs. Press: it reaches a widget only when there was nothing to
    // undo or redo, and the box must not take its own step back then either.
    event->ignore();
    return true;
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
