// The GUI's prompter: a modal QMessageBox titled "ZELT" over the given parent window. Its OK
// and Cancel buttons carry the catalogue's captions in the interface language; Yes, No and
// Retry come from Qt's own texts, which follow the language through Qt's translation.
#pragma once

#include "base/prompter.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace zelt {

class QtPrompter : public Prompter {
  public:
    explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    // Where the interface language (LangIndex) is read when a box is shown; English without.
    void setLanguage(std::function<int()> langIndex) { langIndex_ = std::move(langIndex); }
    MsgAnswer ask(Msg id, const QString& text, MsgButtons buttons, MsgIcon icon) override;

  private:
    QPointer<QWidget> parent_;
    std::function<int()> langIndex_;
};

}  // namespace zelt
