// The Edit menu's entries over the channel window's selection: Cut, Copy, Paste, Move Up, Move
// Down, Insert Channel and Sort by Frequency. They act on the channel window while it is open
// and are disabled otherwise; their texts and keys are the menu table's.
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
    // Enables the entries when the channel window is open.
    void updateEnabled();

  private:
    QAction* makeEntry(const char* control, SelectionEdit edit);

    EditorHost& host_;
    QList<QAction*> actions_;
    QPointer<QWidget> followed_;  // the channel window whose closing disables the entries
};

}  // namespace zelt
