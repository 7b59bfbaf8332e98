// What an editor window works on: the document (its codeplug and its notifier), the prompter
// in the interface language and the program's folder. The language can change while a window
// is open (and tests put another prompter in place), so the prompter and the language are asked
// for each time they are used.
#pragma once

#include "app/document.h"
#include "base/prompter.h"

#include <QString>

#include <functional>

namespace zelt {

struct EditorContext {
    Document& doc;
    // The prompter in the current language.
    std::function<Messenger()> user;
    // The program's own folder (the roger-beep sound module lies there).
    QString programDir;

    // The current interface language (1 English, 2 Chinese).
    int lang() const { return user().langIndex; }
};

}  // namespace zelt
