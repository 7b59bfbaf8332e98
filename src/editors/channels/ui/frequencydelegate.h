// Frequency entry in the channel grid: the entry box "Text1", laid exactly over the edited cell,
// and its rules.
//
// The box takes only what FilterFreKey lets through and nothing from the clipboard (no keys,
// no context menu, no drops, no middle-button paste). Enter is handed to the window, which
// moves on a row; Up, Down, Page Up, Page Down, Ctrl+Home and Ctrl+End first store the entry
// into its own row and then move the grid; Escape closes the box and stores nothing; the focus
// leaving the box (Tab, a click elsewhere, another window) stores the entry. Storing closes the
// box before the row's value reaches the model, so every later trigger finds nothing to store.
#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QKeyEvent;
class QLineEdit;

namespace zelt {

class FrequencyEntryDelegate : public QStyledItemDelegate {
    Q_OBJECT

  public:
    explicit FrequencyEntryDelegate(QAbstractItemView* view);
    ~FrequencyEntryDelegate() override;

    // The open entry box, or null.
    QLineEdit* openEntry() const;
    // Closes the open box and stores its text into the edited row; nothing when none is open.
    void commit();
    // Closes the open box; its row keeps what it had.
    void discard();
    // Lets go of the open box without storing it (the window is being destroyed).
    void forget();

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

  Q_SIGNALS:
    // Enter was pressed in the open box; empty when the box held no text.
    void enterPressed(bool empty);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool keyPress(QLineEdit* box, QKeyEvent* key);

    QAbstractItemView* view_;
    // The box the view opened, until it is stored, discarded or destroyed.
    mutable QPointer<QLineEdit> open_;
    mutable QPersistentModelIndex openIndex_;
};

}  // namespace zelt
