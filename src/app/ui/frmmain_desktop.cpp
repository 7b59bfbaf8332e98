// frmMain's ways of opening a file besides the Open dialog: a dropped file and the recent
// files of the File menu.
#include "app/appstate.h"
#include "app/desktop_texts.h"
#include "app/recentfiles.h"
#include "app/ui/frmmain.h"
#include "app/ui/recentmenu.h"

#include <QDir>
#include <QFileInfo>

namespace zelt {

bool FrmMain::OpenDroppedFile(const QString& path) {
    return askToKeepChanges() && OpenDocumentFile(path);
}

bool FrmMain::OpenRecentFile(const QString& path) {
    if (!QFileInfo::exists(path)) {
        // Checked before the unsaved-changes question: nothing is asked for a file that
        // cannot be opened anyway.
        RecentFiles::remove(path);
        recentMenu_->refresh();
        app_.tell(txt::desktop::RecentFileMissing(QDir::toNativeSeparators(path), app_.LangIndex),
                  MsgIcon::Warning);
        return false;
    }
    return askToKeepChanges() && OpenDocumentFile(path);
}

void FrmMain::noteRecentFile(const QString& path) {
    RecentFiles::add(path);
    recentMenu_->refresh();
}

}  // namespace zelt
