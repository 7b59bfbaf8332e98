#include "editors/settings/ui/settingswidgets.h"

#include "editors/settings/numericentry.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <cmath>

namespace zelt {

NumericLineEdit::NumericLineEdit(QWidget* parent) : QLineEdit(parent) {
    // Paste by menu, drop or input method would bypass the key rule; the validator stops any
    // other way in (such as pasting the mouse selection).
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), this));
}

void NumericLineEdit::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) Q_EMIT enterPressed();
    // Cut, copy and paste are dropped whichever way they are asked for.
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    if (e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Copy) ||
        e->matches(QKeySequence::Paste) ||
        (ctrl && (e->key() == Qt::Key_X || e->key() == Qt::Key_C || e->key() == Qt::Key_V))) {
        e->accept();
        return;
    }
    const QString text = e->text();
    for (const QChar ch : text) {
        if (!NumericKeyAllowed(ch.unicode())) {
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

void NumericLineEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // After a mouse click has placed the cursor.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void NumericLineEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    Q_EMIT left();
}

void FocusComboBox::focusInEvent(QFocusEvent* e) {
    QComboBox::focusInEvent(e);
    Q_EMIT focusEntered();
}

}  // namespace zelt
