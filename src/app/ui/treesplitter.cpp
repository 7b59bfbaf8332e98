/*
 * Builds the tree panel and document area as a horizontal splitter with its own handle. While the
 * left button is held on the handle, each mouse move becomes a dragPanel call. dragPanel moves the
 * split only when the new panel width stays inside the limits.
 */
#include "app/ui/treesplitter.h"

#include <QMouseEvent>

namespace zelt {

TreeSplitter::TreeSplitter(QWidget* panel, QWidget* documents, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), panel_(panel), documents_(documents) {
    setChildrenCollapsible(false);
    setOpaqueResize(true);
    addWidget(panel_);
    addWidget(documents_);
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
}

void TreeSplitter::setPanelWidth(int width) {
    // The total is at least the panel plus the documents' present width, so setSizes never
    // squeezes the documents to fit: width 200, documents 600 and a 700-pixel splitter with a
    // 5-pixel handle give max(800, 695) = 800 and sizes {200, 600}.
    const int total = qMax(width + documents_->width(), this->width() - handleWidth());
    setSizes({width, qMax(0, total - width)});
}

bool TreeSplitter::dragPanel(int dx) {
    const int newWidth = panel_->width() + dx;
    // The document area keeps its smallest width beside the panel: a wider panel would make
    // the layout push the main window past its own width.
    const int documentMin = qMax(documents_->minimumSizeHint().width(), documents_->minimumWidth());
    const int widest = width() - handleWidth() - documentMin;
    if (newWidth < panel_->minimumWidth() || newWidth > widest) return false;
    moveSplitter(newWidth, 1);
    return true;
}

QSplitterHandle* TreeSplitter::createHandle() {
    return new TreeSplitterHandle(this);
}

TreeSplitterHandle::TreeSplitterHandle(TreeSplitter* parent)
    : QSplitterHandle(Qt::Horizontal, parent), splitter_(parent) {}

void TreeSplitterHandle::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) moving_ = true;
    e->accept();
}

void TreeSplitterHandle::mouseMoveEvent(QMouseEvent* e) {
    // The event position is relative to the handle, so its x is how far the pointer is past the
    // handle's left edge.
    if (moving_) splitter_->dragPanel(qRound(e->position().x()));
    e->accept();
}

void TreeSplitterHandle::mouseReleaseEvent(QMouseEvent* e) {
    moving_ = false;
    e->accept();
}

}  // namespace zelt
