// The channel grid's view: whole rows, where every key that moves the current row moves the
// selection with it, so the highlighted rows, the current row and the details never part.
#pragma once

#include <QTableView>

namespace zelt {

class ChannelGridView : public QTableView {
  public:
    using QTableView::QTableView;

  protected:
    // Ctrl with a navigation key selects like the key alone (Qt would move the current row and
    // leave the selection behind); a row made current by the program is selected alone, whatever
    // keys are held at the time. Shift extends and Ctrl+click toggles as in any list.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
};

}  // namespace zelt
