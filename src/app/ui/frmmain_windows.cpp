// frmMain: the document windows inside the frame (opening, raising, closing, cascading and the
// Window menu's list).
#include "app/appstate.h"
#include "app/ui/editmenu.h"
#include "app/ui/frmmain.h"
#include "app/ui/programicon.h"
#include "app/ui/undoresult.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTitleBar>

namespace zelt {

// ---- document windows ---------------------------------------------------------------------

DocumentWindow* FrmMain::openWindow(DocKind kind) const {
    const auto it = children_.find(kind);
    if (it == children_.end() || !it->second) return nullptr;
    return static_cast<DocumentWindow*>(it->second->widget());
}

QMdiSubWindow* FrmMain::openChild(DocKind kind) {
    if (auto it = children_.find(kind); it != children_.end() && it->second) return it->second;
    DocumentWindow* w = nullptr;
    switch (kind) {
        case DocKind::ChannelInfo:
            w = createChannelWindow(app_.editorContext(), *this);
            break;
        case DocKind::OptFeatures:
            w = createOptFeaturesWindow(app_.editorContext(), *this);
            break;
        case DocKind::ToneTips:
            w = createToneTipsWindow(app_.editorContext(), *this);
            break;
        case DocKind::TVChannel:
            w = createTVChannelWindow(app_.editorContext(), *this);
            break;
    }
    if (!w) return nullptr;
    QMdiSubWindow* sub = mdiArea_->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(w->windowIcon().isNull() ? ProgramIcon() : w->windowIcon());
    children_[kind] = sub;
    // The frame opens around the whole content.
    sub->resize(sub->sizeHint());
    sub->show();
    channelEdits_->updateEnabled();  // the Edit menu's channel entries follow the open windows
    return sub;
}

void FrmMain::showChildWindow(DocKind kind) {
    if (auto it = children_.find(kind); it != children_.end() && it->second) {
        mdiArea_->setActiveSubWindow(it->second);
        it->second->raise();
        it->second->widget()->setFocus();
        return;
    }
    if (openChild(kind)) Cascade();
}

void FrmMain::showStatus(const std::function<QString(int)>& text) {
    undoResult_->showNote(text);
}

void FrmMain::CloseChildWindows() {
    // Each window closes (and takes its leave of the shared state) before the next command
    // goes on, so no old window outlives a replaced codeplug.
    const auto children = std::exchange(children_, {});
    for (const auto& [kind, sub] : children) {
        if (!sub) continue;
        sub->close();
        delete sub.data();
    }
    // Windows not opened through showChildWindow, if any.
    for (QMdiSubWindow* sub : mdiArea_->subWindowList()) {
        sub->close();
        delete sub;
    }
}

void FrmMain::Cascade() {
    // Each window goes one title bar down and right of the one before and keeps its size: the
    // MDI area's own cascade gives every window its preferred size, dropping the size the user
    // gave it.
    QList<QMdiSubWindow*> subs;
    for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->isHidden() || sub->isMinimized()) continue;
        if (sub->isMaximized()) sub->showNormal();
        subs.append(sub);
    }
    if (subs.isEmpty()) return;
    QStyleOptionTitleBar option;
    option.initFrom(subs.first());
    const int step = qMax(
        1, subs.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, subs.first()));
    // A step that would push a window past the workspace's right or bottom edge stops there,
    // so every window's buttons stay inside the workspace.
    const QSize room = mdiArea_->viewport()->size();
    int offset = 0;
    for (QMdiSubWindow* sub : subs) {
        const int x = qMax(0, qMin(offset, room.width() - sub->width()));
        const int y = qMax(0, qMin(offset, room.height() - sub->height()));
        sub->move(x, y);
        offset += step;
    }
}

void FrmMain::rebuildWindowMenu() {
    QMenu* window = menus_.value(QStringLiteral("mnuWindow"));
    for (QAction* a : std::exchange(windowListActions_, {})) {
        window->removeAction(a);
        a->deleteLater();
    }
    const QList<QMdiSubWindow*> subs = mdiArea_->subWindowList();
    if (subs.isEmpty()) return;
    windowListActions_.append(window->addSeparator());
    int n = 1;
    for (QMdiSubWindow* sub : subs) {
        QAction* a = window->addAction(QStringLiteral("&%1 %2").arg(n++).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == mdiArea_->activeSubWindow());
        QPointer<QMdiSubWindow> target = sub;
        connect(a, &QAction::triggered, this, [this, target] {
            if (target) mdiArea_->setActiveSubWindow(target);
        });
        windowListActions_.append(a);
    }
}

}  // namespace zelt
