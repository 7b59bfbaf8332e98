#include "editors/channels/ui/channelgridview.h"

#include <QKeyEvent>

namespace zelt {

namespace {
// These are the keys that move the current index, and so the ones whose Ctrl variant is rewritten.
bool movesCurrent(int key) {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;
        default:
            return false;
    }
}
}  // namespace

// Ctrl with a navigation key is treated as the key alone. The event is copied without Ctrl and
// passed to QTableView, and all other events pass through unchanged.
QItemSelectionModel::SelectionFlags ChannelGridView::selectionCommand(const QModelIndex& index,
                                                                      const QEvent* event) const {
    // With no event, which happens when the program sets the current index, the selection becomes
    // that single whole row.
    if (!event) return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (movesCurrent(key->key()) && (key->modifiers() & Qt::ControlModifier)) {
            const QKeyEvent plain(QEvent::KeyPress, key->key(),
                                  key->modifiers() & ~Qt::KeyboardModifiers(Qt::ControlModifier));
            return QTableView::selectionCommand(index, &plain);
        }
    }
    return QTableView::selectionCommand(index, event);
}

}  // namespace zelt
