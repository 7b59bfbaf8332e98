// The Edit menu's Undo and Redo entries over the document's undo history.
#pragma once

#include <QObject>

class QAction;
class QMenu;

namespace zelt {

class EditHistory;

// Texts naming the action in the current language, enabled only when there is something to
// undo or redo, Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z.
class UndoRedoActions : public QObject {
    Q_OBJECT

  public:
    UndoRedoActions(EditHistory& history, const int& langIndex, QObject* parent);
    // Puts both entries at the top of menu, followed by a separator.
    void addTo(QMenu* menu);
    // Texts again (after a language change).
    void retranslate();
    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }

  private:
    EditHistory& history_;
    const int& lang_;
    QAction* undo_;
    QAction* redo_;
};

}  // namespace zelt
