#include "app/ui/editmenu.h"

#include "app/mainwindow_texts.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace zelt {

ChannelEditActions::ChannelEditActions(EditorHost& host, QMdiArea& area, QObject* parent)
    : QObject(parent), host_(host), area_(area) {
    makeEntry("mnuEditCut", SelectionEdit::Cut);
    makeEntry("mnuEditCopy", SelectionEdit::Copy);
    makeEntry("mnuEditPaste", SelectionEdit::Paste);
    makeEntry("mnuEditMoveUp", SelectionEdit::MoveUp);
    makeEntry("mnuEditMoveDown", SelectionEdit::MoveDown);
    makeEntry("mnuEditInsertChannel", SelectionEdit::Insert);
    makeEntry("mnuEditSort", SelectionEdit::Sort);
    // A window opened, brought forward or closed changes what the entries can act on.
    connect(&area, &QMdiArea::subWindowActivated, this, &ChannelEditActions::updateEnabled);
    // The focus moves to a window's control after it became current (and a window opened
    // as the document loads becomes current before the main window knows it).
    connect(qApp, &QApplication::focusChanged, this, &ChannelEditActions::updateEnabled);
    updateEnabled();
}

QAction* ChannelEditActions::makeEntry(const char* control, SelectionEdit edit) {
    auto* action = new QAction(this);
    action->setObjectName(QLatin1String(control));
    for (const txt::mainwin::MenuText& m : txt::mainwin::Menus())
        if (qstrcmp(m.control, control) == 0 && *m.shortcut)
            action->setShortcut(QKeySequence(QLatin1String(m.shortcut)));
    // The key belongs to the widgets the entry is added to: the menu, and the channel grid.
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, [this, edit] {
        if (DocumentWindow* w = host_.openWindow(DocKind::ChannelInfo)) w->editSelection(edit);
    });
    actions_ << action;
    return action;
}

void ChannelEditActions::addTo(QMenu* menu, QAction* before) {
    // Cut, Copy, Paste | Move Up, Move Down, Insert Channel, Sort by Frequency |
    for (int i = 0; i < actions_.size(); ++i) {
        menu->insertAction(before, actions_[i]);
        if (i == 2 || i == actions_.size() - 1) menu->insertSeparator(before);
    }
    connect(menu, &QMenu::aboutToShow, this, &ChannelEditActions::updateEnabled);
}

void ChannelEditActions::updateEnabled() {
    DocumentWindow* w = host_.openWindow(DocKind::ChannelInfo);
    if (w && w != followed_) {
        followed_ = w;
        // Closing the window disables the entries, whichever window is active then.
        connect(w, &QObject::destroyed, this, &ChannelEditActions::updateEnabled,
                Qt::QueuedConnection);
        if (QWidget* view = w->selectionView()) view->addActions(actions_);
    }
    const QMdiSubWindow* current = area_.currentSubWindow();
    const bool active = w && current && current->widget() == w;
    for (QAction* a : std::as_const(actions_)) a->setEnabled(active);
}

}  // namespace zelt
