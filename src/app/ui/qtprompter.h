// The GUI's prompter: a modal QMessageBox titled "ZELT" over the given parent window.
#pragma once

#include "base/prompter.h"

#include <QPointer>
#include <QWidget>

namespace zelt {

class QtPrompter : public Prompter {
  public:
    explicit QtPrompter(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    MsgAnswer ask(Msg id, const QString& text, MsgButtons buttons, MsgIcon icon) override;

  private:
    QPointer<QWidget> parent_;
};

}  // namespace zelt
