#include "app/ui/readingorder.h"

#include "app/ui/editorhost.h"

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

namespace zelt {

namespace {

// The window a control belongs to for this purpose: its nearest ancestor that is a window or a
// document window.
QWidget* OwnerOf(QWidget* w) {
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (p->isWindow() || qobject_cast<DocumentWindow*>(p)) return p;
    return nullptr;
}

// The program's own dialogs and the document windows; Qt's file dialog keeps its own order.
bool Watched(QObject* o) {
    return (qobject_cast<QDialog*>(o) && !qobject_cast<QFileDialog*>(o)) ||
           qobject_cast<DocumentWindow*>(o);
}

}  // namespace

bool SameRow(const QRect& a, const QRect& b) {
    return qAbs(a.center().y() - b.center().y()) <= qMin(a.height(), b.height()) / 2;
}

bool ChangesOnArrowKeys(const QWidget* w) {
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractSlider*>(w);
}

QWidgetList ReadingOrder(QWidget* window) {
    struct Placed {
        QWidget* w;
        QRect r;
    };
    std::vector<Placed> controls;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || OwnerOf(w) != window) continue;
        // A control inside another one (a list's line edit, a spin box's editor) goes with it.
        bool inner = false;
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (ChangesOnArrowKeys(p) || p->focusProxy() == w) inner = true;
        if (inner) continue;
        controls.push_back({w, QRect(w->mapTo(window, QPoint(0, 0)), w->size())});
    }
    std::stable_sort(controls.begin(), controls.end(), [](const Placed& a, const Placed& b) {
        return a.r.top() != b.r.top() ? a.r.top() < b.r.top() : a.r.left() < b.r.left();
    });
    // Rows: a control joins the row of the one above it in this order when their middles lie
    // within half the smaller height of each other (a tall list beside a column of small
    // controls is a row of its own).
    QWidgetList order;
    std::size_t i = 0;
    while (i < controls.size()) {
        std::size_t end = i + 1;
        while (end < controls.size() && SameRow(controls[i].r, controls[end].r)) ++end;
        std::stable_sort(controls.begin() + long(i), controls.begin() + long(end),
                         [](const Placed& a, const Placed& b) { return a.r.left() < b.r.left(); });
        for (std::size_t k = i; k < end; ++k) order << controls[k].w;
        i = end;
    }
    return order;
}

void OrderTabsByPlace(QWidget* window) {
    const QWidgetList order = ReadingOrder(window);
    for (int k = 1; k < order.size(); ++k) QWidget::setTabOrder(order[k - 1], order[k]);
}

ReadingOrderGuard::ReadingOrderGuard(QObject* parent) : QObject(parent) {
    if (qApp) qApp->installEventFilter(this);
}

ReadingOrderGuard::~ReadingOrderGuard() {
    if (qApp) qApp->removeEventFilter(this);
}

bool ReadingOrderGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !Watched(watched))
        return QObject::eventFilter(watched, event);
    auto* window = static_cast<QWidget*>(watched);
    OrderTabsByPlace(window);
    QWidget* focus = window->focusWidget();
    if (focus && focus != window && !ChangesOnArrowKeys(focus))
        return QObject::eventFilter(watched, event);
    // Where the keyboard starts: a dialog's default button, else the first control in reading
    // order when it is no list, else the window itself (Tab then enters its controls).
    QWidget* start = nullptr;
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisibleTo(window) && b->isEnabled()) start = b;
    const QWidgetList order = ReadingOrder(window);
    if (!start)
        for (QWidget* w : order) {
            if (!w->isVisibleTo(window) || !w->isEnabled()) continue;
            if (!ChangesOnArrowKeys(w)) start = w;
            break;
        }
    if (!start) {
        if (window->focusPolicy() == Qt::NoFocus) window->setFocusPolicy(Qt::ClickFocus);
        if (!order.isEmpty()) QWidget::setTabOrder(window, order.first());
        start = window;
    }
    start->setFocus(Qt::OtherFocusReason);
    return QObject::eventFilter(watched, event);
}

}  // namespace zelt
