// What the main window shows after an undo or a redo: the window where the change was made,
// raised (opened when closed) with the changed place selected, and "Undone: <change>" /
// "Redone: <change>" in the status bar's general panel, the change named with its place.
#pragma once

#include "app/commands/editcommands.h"
#include "app/editkind.h"
#include "app/ui/editorhost.h"

#include <QObject>

#include <functional>

#include <optional>

class QLabel;

namespace zelt {

class EditHistory;

// The document window that shows a place (a command with no particular place names the
// channel window).
DocKind WindowOfPlace(const EditPlace& place);

class UndoResultView : public QObject {
    Q_OBJECT

  public:
    // panel shows the message in the language langIndex names.
    UndoResultView(EditHistory& history, EditorHost& host, QLabel& panel, const int& langIndex,
                   QObject* parent);
    // The message again in the current language, when one is shown.
    void retranslate();
    // Shows a note (why an edit was refused) in the panel until the history changes.
    void showNote(const std::function<QString(int)>& text);

  private:
    void showResult(const DocCommand& command, bool undone);
    // The history changed otherwise (an edit, a new document): the message no longer applies.
    void clearMessage();

    struct Shown {
        QString name[3];  // the step's name in English (1) and Chinese (2)
        bool undone;
        std::function<QString(int)> note;  // set for a note instead of an undo or redo
    };
    EditorHost& host_;
    QLabel& panel_;
    const int& lang_;
    std::optional<Shown> shown_;
};

}  // namespace zelt
