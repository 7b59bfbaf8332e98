// The Edit menu's entries over the channel window's selection: Cut, Copy, Paste, Move Up, Move
// Down, Insert Channel and Sort by Frequency. They act on the channel window while it is the
// active window and are disabled otherwise; their texts and keys are the menu table's. The keys
// work only while the channel grid has the focus: elsewhere a text box or a list keeps its own
// meaning of Ctrl+X, Alt+Down or Insert.
#pragma once

#include "app/ui/editorhost.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QMdiArea;
class QMenu;

namespace zelt {

class ChannelEditActions : public QObject {
    Q_OBJECT

  public:
    ChannelEditActions(EditorHost& host, QMdiArea& area, QObject* parent);
    // Puts the entries into menu before the entry before (at the end when null), in two groups
    // each followed by a separator.
    void addTo(QMenu* menu, QAction* before);
    // The entries, each named by its control ("mnuEditCopy"...).
    const QList<QAction*>& actions() const { return actions_; }
    // Enables the entries when the channel window is the active window.
    void updateEnabled();

  private:
    QAction* makeEntry(const char* control, SelectionEdit edit);

    EditorHost& host_;
    QMdiArea& area_;
    QList<QAction*> actions_;
    QPointer<QWidget> followed_;  // the channel window whose closing disables the entries
};

}  // namespace zelt
