#include "editors/channels/ui/frequencydelegate.h"

#include "model/frequency.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace zelt {

namespace {

// Keys that move the grid's current row. Home and End without Ctrl stay in the box, where they
// move the text cursor.
bool movesRow(const QKeyEvent* key) {
    switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        case Qt::Key_Home:
        case Qt::Key_End:
            return key->modifiers() & Qt::ControlModifier;
        default:
            return false;
    }
}

}  // namespace

FrequencyEntryDelegate::FrequencyEntryDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), view_(view) {}

FrequencyEntryDelegate::~FrequencyEntryDelegate() = default;

QLineEdit* FrequencyEntryDelegate::openEntry() const {
    return open_;
}

void FrequencyEntryDelegate::commit() {
    QLineEdit* box = open_;
    if (!box) return;
    const QString text = box->text();
    const QPersistentModelIndex at = openIndex_;
    open_ = nullptr;
    // The view hides the box (and gives the grid the keyboard when the box had it).
    Q_EMIT closeEditor(box, QAbstractItemDelegate::NoHint);
    if (at.isValid()) view_->model()->setData(at, text, Qt::EditRole);
}

void FrequencyEntryDelegate::discard() {
    QLineEdit* box = open_;
    if (!box) return;
    open_ = nullptr;
    Q_EMIT closeEditor(box, QAbstractItemDelegate::NoHint);
}

void FrequencyEntryDelegate::forget() {
    if (open_) open_->removeEventFilter(this);
    open_ = nullptr;
}

QWidget* FrequencyEntryDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                              const QModelIndex& index) const {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("Text1"));
    box->setAlignment(Qt::AlignCenter);
    box->setFrame(false);
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    open_ = box;
    openIndex_ = index;
    return box;
}

void FrequencyEntryDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // A box already stored keeps the text it was stored with.
    if (editor != open_) return;
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
}

void FrequencyEntryDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                          const QModelIndex& index) const {
    // Stores once: the view asks too when its current row moves while the box is open.
    if (editor != open_) return;
    open_ = nullptr;
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

void FrequencyEntryDelegate::updateEditorGeometry(QWidget* editor,
                                                  const QStyleOptionViewItem& option,
                                                  const QModelIndex&) const {
    editor->setGeometry(option.rect);  // exactly the cell
}

void FrequencyEntryDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor == open_) open_ = nullptr;
    // The closed box is deleted at the next turn of the event loop; it gives up its name now,
    // so that "Text1" only ever names the open box.
    editor->setObjectName(QString());
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool FrequencyEntryDelegate::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box || box != open_) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
            return keyPress(box, static_cast<QKeyEvent*>(event));
        case QEvent::FocusOut:
            // A pop-up (an input method's list, a menu opened from the keyboard) leaves the
            // entry open; any other move of the keyboard stores it.
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) commit();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            // No pasting of the selection with the middle button.
            return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
        default:
            return false;
    }
}

bool FrequencyEntryDelegate::keyPress(QLineEdit* box, QKeyEvent* key) {
    if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Copy) ||
        key->matches(QKeySequence::Cut))
        return true;  // the clipboard cannot be used in the box
    if (key->key() == Qt::Key_Escape) {
        discard();
        return true;
    }
    if (movesRow(key)) {
        // The box stores into its own row before the grid moves, so the highlighted row, the
        // details and the box never part.
        commit();
        view_->setFocus(Qt::OtherFocusReason);
        QKeyEvent move(key->type(), key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(view_, &move);
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        Q_EMIT enterPressed(box->text().isEmpty());
        return true;  // Enter has no further effect: the box is closed by now
    }
    for (QChar c : key->text())
        if (FilterFreKey(c.unicode()) == 0) return true;
    return false;
}

}  // namespace zelt
