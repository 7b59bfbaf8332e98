// Every message box and question goes through a Prompter: the GUI shows a QMessageBox, the CLI
// answers from its script, tests answer from a list. Nothing in the core ever blocks on a box.
#pragma once

#include <QString>

namespace zelt {

enum class MsgIcon { None, Information, Question, Warning, Error };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

class Prompter {
  public:
    virtual ~Prompter() = default;
    // Shows a modal box titled with the application title ("ZELT") and returns the answer.
    virtual MsgAnswer ask(const QString& text, MsgButtons buttons, MsgIcon icon) = 0;
    void tell(const QString& text, MsgIcon icon = MsgIcon::None) {
        ask(text, MsgButtons::Ok, icon);
    }
};

inline const QString kAppTitle = QStringLiteral("ZELT");

}  // namespace zelt
