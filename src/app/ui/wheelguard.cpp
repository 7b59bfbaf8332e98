#include "app/ui/wheelguard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>

namespace zelt {

namespace {

bool guarded(QObject* o) {
    return qobject_cast<QComboBox*>(o) || qobject_cast<QAbstractSpinBox*>(o);
}

}  // namespace

WheelGuard::WheelGuard(QObject* parent) : QObject(parent) {
    if (qApp) qApp->installEventFilter(this);
}

WheelGuard::~WheelGuard() {
    if (qApp) qApp->removeEventFilter(this);
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Polish:
            if (guarded(watched)) {
                // The wheel would give focus before any filter sees it: keep click and Tab.
                auto* w = static_cast<QWidget*>(watched);
                if ((w->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
                    w->setFocusPolicy(Qt::StrongFocus);
            }
            break;
        case QEvent::Wheel:
            if (guarded(watched) && !static_cast<QWidget*>(watched)->hasFocus()) {
                // Not taken here: the application passes it on to the parent.
                event->ignore();
                return true;
            }
            break;
        case QEvent::KeyPress: {
            // Alt+Up opens a list as Alt+Down does (Qt would step the list up and store the
            // entry above without showing the choices).
            auto* list = qobject_cast<QComboBox*>(watched);
            const auto* key = static_cast<QKeyEvent*>(event);
            if (list && key->key() == Qt::Key_Up && key->modifiers() == Qt::AltModifier) {
                list->showPopup();
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zelt
