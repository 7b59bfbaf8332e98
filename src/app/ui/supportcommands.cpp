/*
 * Carries out the two support commands for an AppState. saveBundle gets the bundle's options,
 * through askOptions when it is set and else through the dialog, then a zip path, and writes the
 * bundle, telling the user whether it was saved. showLogFolder makes the log folder and opens it
 * through a FolderOpener, either the caller's or one owned here.
 */
#include "app/ui/supportcommands.h"

#include "app/appstate.h"
#include "app/support_texts.h"
#include "app/ui/filechooser.h"
#include "app/ui/frmsupport.h"
#include "base/log.h"
#include "files/backups.h"
#include "zip/zipfile.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace zelt {

bool DesktopFolderOpener::openFolder(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

SupportCommands::SupportCommands(AppState& app, FileChooser& files, FolderOpener* opener,
                                 QWidget* window)
    : QObject(window), app_(app), files_(files), opener_(opener), window_(window) {
    // A null opener is replaced by a DesktopFolderOpener, which ownOpener_ keeps alive for as long
    // as the commands live.
    if (!opener_) {
        ownOpener_ = std::make_unique<DesktopFolderOpener>();
        opener_ = ownOpener_.get();
    }
}

SupportCommands::~SupportCommands() = default;

void SupportCommands::saveBundle() {
    const int lang = app_.LangIndex;
    const QString backups =
        sources_.backupFolder.isEmpty() ? BackupStore::DefaultFolder() : sources_.backupFolder;
    // haveBackup tells the options step whether any backup is listed in the folder the bundle
    // would draw from.
    const bool haveBackup = !BackupStore(backups).list().isEmpty();
    SupportBundleOptions options;
    if (askOptions) {
        if (!askOptions(lang, haveBackup, &options)) return;
    } else {
        FrmSupportBundle dialog(lang, haveBackup, window_);
        if (dialog.exec() != QDialog::Accepted) return;
        options = dialog.options();
    }
    const QString path =
        ChooseFileToWrite(app_, files_, window_, txt::support::Title(lang), QStringLiteral(".zip"),
                          txt::support::ZipFilter(lang), &txt::support::OntoDataFile);
    // An empty path ends the command without writing or telling anything.
    if (path.isEmpty()) return;
    QString error;
    const QString shown = QDir::toNativeSeparators(path);
    if (SaveSupportBundle(app_, options, path, &MakeZip, &error, sources_))
        app_.tell(txt::support::Saved(shown, lang), MsgIcon::Information);
    else
        app_.tell(txt::support::SaveFailed(shown, error, lang), MsgIcon::Error);
}

void SupportCommands::showLogFolder() {
    // sources_ replaces the program's log folder only when its logFolder is set.
    const QString folder = sources_.logFolder.isEmpty() ? LogFolder() : sources_.logFolder;
    // The folder is made if nothing was logged yet, so the file manager has something to show.
    QDir().mkpath(folder);
    qCInfo(lcUi) << "log folder shown";
    if (!opener_->openFolder(folder))
        app_.tell(txt::support::FolderNotShown(QDir::toNativeSeparators(folder), app_.LangIndex),
                  MsgIcon::Error);
}

}  // namespace zelt
