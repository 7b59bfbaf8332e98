// The Help menu's support entries: "Save Support Bundle..." (the dialog listing what goes in,
// the save dialog, the zip file) and "Show Log Folder" (the file manager on the log folder).
#pragma once

#include "app/supportbundle.h"

#include <QObject>

#include <functional>
#include <memory>

class QWidget;

namespace zelt {

struct AppState;
class FileChooser;

// Opens a folder in the desktop's file manager, behind an interface so that tests never
// launch anything.
class FolderOpener {
  public:
    virtual ~FolderOpener() = default;
    // False when the desktop could not open it.
    virtual bool openFolder(const QString& path) = 0;
};

// QDesktopServices.
class DesktopFolderOpener : public FolderOpener {
  public:
    bool openFolder(const QString& path) override;
};

class SupportCommands : public QObject {
    Q_OBJECT

  public:
    // opener null: the desktop's. All must outlive the commands.
    SupportCommands(AppState& app, FileChooser& files, FolderOpener* opener, QWidget* window);
    ~SupportCommands() override;

    // Where the bundle's parts come from (tests); the program's own folders by default.
    void setSources(const SupportSources& sources) { sources_ = sources; }
    // Replaces the dialog (tests): gets the language and whether a backup exists, returns
    // false when cancelled, else fills the options.
    std::function<bool(int langIndex, bool haveBackup, SupportBundleOptions* options)> askOptions;

    void saveBundle();
    void showLogFolder();

  private:
    AppState& app_;
    FileChooser& files_;
    std::unique_ptr<FolderOpener> ownOpener_;
    FolderOpener* opener_;
    QWidget* window_;
    SupportSources sources_;
};

}  // namespace zelt
