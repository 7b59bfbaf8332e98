// What an editor window works on: the document (its codeplug and its notifier) and the
// prompter in the interface language. The language can change while a window is open (and
// tests put another prompter in place), so both are asked for each time they are used.
#pragma once

#include "app/document.h"
#include "base/prompter.h"

#include <functional>

namespace zelt {

struct EditorContext {
    Document& doc;
    // The prompter in the current language.
    std::function<Messenger()> user;

    // The current interface language (1 English, 2 Chinese).
    int lang() const { return user().langIndex; }
};

}  // namespace zelt
