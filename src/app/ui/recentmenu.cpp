/*
 * Keeps a numbered list of recent files in a menu. The constructor ties refresh to the menu's
 * aboutToShow, and each refresh first takes out the entries and separator of the last one, then
 * inserts one action per stored path right above before_, followed by a single separator.
 */
#include "app/ui/recentmenu.h"

#include "app/recentfiles.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace zelt {

RecentFilesMenu::RecentFilesMenu(QMenu* menu, QAction* before,
                                 std::function<void(const QString&)> open)
    : QObject(menu), menu_(menu), before_(before), open_(std::move(open)) {
    connect(menu_, &QMenu::aboutToShow, this, &RecentFilesMenu::refresh);
}

void RecentFilesMenu::refresh() {
    // std::exchange empties entries_ before the loop, so the list never holds removed actions, and
    // deleteLater puts off each deletion until the event loop.
    for (QAction* a : std::exchange(entries_, {})) {
        menu_->removeAction(a);
        a->deleteLater();
    }
    if (separator_) {
        menu_->removeAction(separator_);
        separator_->deleteLater();
        separator_ = nullptr;
    }
    const QStringList files = RecentFiles::load();
    // With no stored files, neither entries nor a separator are put back, so the menu shows no
    // trace of the list.
    if (files.isEmpty()) return;
    int n = 1;
    for (const QString& path : files) {
        // A "&" in a folder name would otherwise become an access key.
        QString shown = QDir::toNativeSeparators(path);
        shown.replace(QLatin1Char('&'), QLatin1String("&&"));
        // Entry 2 for a stored path reads, for example, "&2 C:\data\a.dat", while setData and the
        // triggered handler keep the path unescaped.
        auto* a = new QAction(QStringLiteral("&%1 %2").arg(n).arg(shown), menu_);
        a->setObjectName(QStringLiteral("mnuRecentFile%1").arg(n));
        a->setData(path);
        connect(a, &QAction::triggered, this, [this, path] { open_(path); });
        menu_->insertAction(before_, a);
        entries_ << a;
        ++n;
    }
    separator_ = menu_->insertSeparator(before_);
}

}  // namespace zelt
