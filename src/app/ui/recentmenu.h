// The recent files in the File menu: numbered entries above a given entry (Exit), followed by a
// separator, rebuilt from the stored list whenever the menu opens or the list changes.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QMenu;

namespace zelt {

class RecentFilesMenu : public QObject {
    Q_OBJECT

  public:
    // Entries go into menu right above before; picking one calls open with its path.
    RecentFilesMenu(QMenu* menu, QAction* before, std::function<void(const QString&)> open);

    // Rebuilds the entries from the stored list.
    void refresh();
    // The entries, most recent first (for tests).
    const QList<QAction*>& entries() const { return entries_; }

  private:
    QMenu* menu_;
    QAction* before_;
    std::function<void(const QString&)> open_;
    QList<QAction*> entries_;
    QAction* separator_ = nullptr;
};

}  // namespace zelt
