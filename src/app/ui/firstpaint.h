// Calls a function once, right after a widget's first paint: how start-up time is measured from
// outside (the program leaves as soon as its window has been drawn) and how work that need not
// hold up the first picture is put after it.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace zelt {

class AfterFirstPaint : public QObject {
    Q_OBJECT

  public:
    // f runs from the event loop once widget has painted for the first time; the watcher then
    // deletes itself.
    AfterFirstPaint(QWidget* widget, std::function<void()> f);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> f_;
    bool fired_ = false;
};

}  // namespace zelt
