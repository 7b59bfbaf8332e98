// Small widgets shared by the settings editor windows.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace zelt {

// A line edit that takes only the keys of a numeric entry (digits, ".", control keys), selects
// its text on entry and reports when the focus leaves it.
class NumericLineEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit NumericLineEdit(QWidget* parent = nullptr);

  Q_SIGNALS:
    void left();
    // Return or Enter, before the key reaches the line edit.
    void enterPressed();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

// A drop-down list that reports when it receives the focus.
class FocusComboBox : public QComboBox {
    Q_OBJECT
  public:
    using QComboBox::QComboBox;

  Q_SIGNALS:
    void focusEntered();

  protected:
    void focusInEvent(QFocusEvent* e) override;
};

}  // namespace zelt
