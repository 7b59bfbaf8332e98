// The Edit menu's Undo and Redo entries over the document's undo history.
#pragma once

#include <QObject>

class QAction;
class QKeyEvent;
class QMenu;
class QWidget;

namespace zelt {

class EditHistory;

// Texts naming the action in the current language, enabled only when there is something to
// undo or redo, Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z. The keys are the document's everywhere in the
// window they serve: a text box's own undo does not take them. A change of the keyboard focus
// ends the step that a control's consecutive edits share.
class UndoRedoActions : public QObject {
    Q_OBJECT

  public:
    // window: the main window, whose text boxes leave the undo keys to the document.
    UndoRedoActions(EditHistory& history, const int& langIndex, QWidget* window);
    // Puts both entries at the top of menu, followed by a separator.
    void addTo(QMenu* menu);
    // Texts again (after a language change).
    void retranslate();
    QAction* undoAction() const { return undo_; }
    QAction* redoAction() const { return redo_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool isUndoKey(const QKeyEvent& key) const;
    EditHistory& history_;
    QWidget* window_;
    const int& lang_;
    QAction* undo_;
    QAction* redo_;
};

}  // namespace zelt
