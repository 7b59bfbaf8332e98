// Keyboard order of the windows: Tab visits the controls of a dialog or document window in
// reading order (rows top to bottom, each row left to right), and no window opens with the
// keyboard on a list or spin box, where an arrow key or a wheel notch would change a setting.
#pragma once

#include <QObject>
#include <QRect>
#include <QWidgetList>

class QWidget;

namespace zelt {

// The controls of window that take focus by Tab (hidden ones included, since they keep their
// place), in reading order. Controls of windows nested inside it are left out.
QWidgetList ReadingOrder(QWidget* window);
// Chains the controls of window in reading order.
void OrderTabsByPlace(QWidget* window);
// Two controls on one row of reading order: their middles lie within half the smaller height
// of each other.
bool SameRow(const QRect& a, const QRect& b);
// A list or spin box: a control whose value an arrow key or a wheel notch changes.
bool ChangesOnArrowKeys(const QWidget* w);

// Watches the whole application once installed: each dialog and each document window, as it is
// shown, gets its Tab order by place and, when its keyboard focus would start on a list, starts
// on the first other control (a dialog on its default button) or on the window itself.
class ReadingOrderGuard : public QObject {
    Q_OBJECT
  public:
    explicit ReadingOrderGuard(QObject* parent = nullptr);
    ~ReadingOrderGuard() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zelt
