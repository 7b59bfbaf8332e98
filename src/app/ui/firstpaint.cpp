#include "app/ui/firstpaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace zelt {

AfterFirstPaint::AfterFirstPaint(QWidget* widget, std::function<void()> f)
    : QObject(widget), f_(std::move(f)) {
    widget->installEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !fired_) {
        fired_ = true;
        watched->removeEventFilter(this);
        // Queued: the children are painted and the picture is flushed in this same pass.
        QTimer::singleShot(0, this, [this] {
            f_();
            deleteLater();
        });
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zelt
