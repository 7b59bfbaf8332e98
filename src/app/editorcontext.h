// What an editor window works on: the document (its codeplug and its notifier), the prompter
// in the interface language, the program's folder and the undo history that takes its edits. The
// language can change while a window is open (and tests put another prompter in place), so the
// prompter and the language are asked for each time they are used.
#pragma once

#include "app/document.h"
#include "base/prompter.h"

#include <QString>

#include <functional>

namespace zelt {

class EditHistory;

struct EditorContext {
    Document& doc;
    // The prompter in the current language.
    std::function<Messenger()> user;
    // The program's own folder (the roger-beep sound module lies there).
    QString programDir;
    // Where the window's edits go: each is a command (app/commands/editcommands.h) pushed here.
    EditHistory* history = nullptr;

    // The current interface language (1 English, 2 Chinese).
    int lang() const { return user().langIndex; }
    EditHistory& edits() const { return *history; }
};

}  // namespace zelt
