// The result of Compare with Radio: every difference between the open document and the radio,
// one line each (the document's value first), or "No differences.", in a read-only list the
// user can select and copy from, with a Close button.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zelt {

class FrmCompare : public QDialog {
    Q_OBJECT

  public:
    FrmCompare(const QStringList& differences, int langIndex, QWidget* parent = nullptr);

    // The lines shown, one per difference, or the single "No differences." line.
    QStringList shownLines() const;

    QLabel* hint() const { return hint_; }
    QPlainTextEdit* list() const { return list_; }
    QPushButton* closeButton() const { return closeButton_; }

  private:
    QLabel* hint_;
    QPlainTextEdit* list_;
    QPushButton* closeButton_;
};

}  // namespace zelt
