// Lists and spin boxes take the mouse wheel only while they have keyboard focus: a wheel
// turned over a window to scroll it must not change a setting on its way. Alt+Up opens a list,
// as Alt+Down does, rather than changing its entry unseen.
#pragma once

#include <QObject>

namespace zelt {

// Watches the whole application once installed: every list (QComboBox) and spin box polished
// afterwards no longer takes focus from the wheel, and a wheel event reaching one without
// focus goes on to its parent instead (a scroll area still scrolls).
class WheelGuard : public QObject {
    Q_OBJECT
  public:
    explicit WheelGuard(QObject* parent = nullptr);
    ~WheelGuard() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zelt
