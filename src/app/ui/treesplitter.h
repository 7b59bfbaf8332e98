// The main window's tree panel beside the document area, split by a QSplitter. Its handle
// follows the mouse while the left button is held on it: a move by x pixels (from the
// handle's left edge) widens the panel by x when the result stays within the panel's minimum
// width and what the document area's minimum leaves beside it; any other move changes
// nothing, so the main window never grows.
#pragma once

#include <QSplitter>
#include <QSplitterHandle>

namespace zelt {

class TreeSplitter : public QSplitter {
    Q_OBJECT

  public:
    // panel goes left (it keeps its width when the window is resized), documents right.
    TreeSplitter(QWidget* panel, QWidget* documents, QWidget* parent = nullptr);

    // Widens the panel by dx pixels; false (and nothing changed) outside the limits.
    bool dragPanel(int dx);
    // The panel's width, the handle not counted.
    void setPanelWidth(int width);

  protected:
    QSplitterHandle* createHandle() override;

  private:
    QWidget* panel_;
    QWidget* documents_;
};

class TreeSplitterHandle : public QSplitterHandle {
    Q_OBJECT

  public:
    explicit TreeSplitterHandle(TreeSplitter* parent);

  protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    TreeSplitter* splitter_;
    bool moving_ = false;  // the left button is held on the handle
};

}  // namespace zelt
