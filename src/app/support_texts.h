// Texts of the support bundle (Help > Save Support Bundle...) and of Help > Show Log Folder, in
// English and Chinese (the menu captions are in the menu table).
#pragma once

#include <QString>
#include <QStringList>

namespace zelt::txt::support {

// The dialog's caption: "Save Support Bundle".
QString Title(int langIndex);
// The line above the list: "The support bundle holds:".
QString Intro(int langIndex);
// The items that always go in, one line each.
QStringList FixedItems(int langIndex);
// The two items the user may tick.
QString DocumentItem(int langIndex);
QString BackupItem(int langIndex);
// The line below the list: nothing else goes in.
QString NothingElse(int langIndex);
// The dialog's button that asks for the file: "Save...".
QString SaveButton(int langIndex);
// File chooser filter: "Zip Archive (*.zip)|*.zip".
QString ZipFilter(int langIndex);
// After saving: "The support bundle was saved:\n<file>".
QString Saved(const QString& file, int langIndex);
// The bundle could not be written: "The support bundle cannot be saved:\n<file>\n<reason>".
QString SaveFailed(const QString& file, const QString& reason, int langIndex);
// The chosen file is the open data file or its channel file.
QString OntoDataFile(const QString& file, int langIndex);
// The file manager did not open the folder: "The log folder cannot be shown:\n<folder>".
QString FolderNotShown(const QString& folder, int langIndex);

}  // namespace zelt::txt::support
