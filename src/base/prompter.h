// Every message box and question goes through a Prompter: the GUI shows a QMessageBox, the CLI
// answers from its script, tests answer from a list. Nothing in the core ever blocks on a box.
#pragma once

#include "base/msgcatalog.h"

#include <QString>

namespace zelt {

enum class MsgIcon { None, Information, Question, Warning, Error };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

class Prompter {
  public:
    virtual ~Prompter() = default;
    // Shows a modal box titled with the application title ("ZELT") and returns the answer.
    // id names the question independently of the language of text (Msg::None for a text that
    // is not in the catalogue), so a scripted answerer never compares texts.
    virtual MsgAnswer ask(Msg id, const QString& text, MsgButtons buttons, MsgIcon icon) = 0;
    void tell(const QString& text, MsgIcon icon = MsgIcon::None, Msg id = Msg::None) {
        ask(id, text, MsgButtons::Ok, icon);
    }
};

// What a core routine needs to talk to the user: the prompter and the language of the
// catalogue texts. Without a prompter nothing is shown and every question answers Cancel.
struct Messenger {
    Prompter* prompter = nullptr;
    int langIndex = 1;

    QString msg(Msg m) const { return MsgText(m, langIndex); }
    MsgAnswer ask(Msg id, const QString& text, MsgButtons buttons, MsgIcon icon) const {
        return prompter ? prompter->ask(id, text, buttons, icon) : MsgAnswer::Cancel;
    }
    // A catalogue message in the current language.
    MsgAnswer ask(Msg m, MsgButtons buttons, MsgIcon icon) const {
        return ask(m, msg(m), buttons, icon);
    }
    void tell(Msg m, MsgIcon icon = MsgIcon::None) const { ask(m, MsgButtons::Ok, icon); }
    void tell(const QString& text, MsgIcon icon = MsgIcon::None) const {
        ask(Msg::None, text, MsgButtons::Ok, icon);
    }
};

inline const QString kAppTitle = QStringLiteral("ZELT");

}  // namespace zelt
