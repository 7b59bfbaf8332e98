// The open and save dialogs of the document commands, behind an interface so that tests
// choose paths without a dialog.
#pragma once

#include <QString>

class QWidget;

namespace zelt {

struct AppState;

class FileChooser {
  public:
    virtual ~FileChooser() = default;
    // filter is the catalogue's form "Data File (*.dat)|*.dat"; title is the dialog's (empty:
    // the toolkit's own). An empty result means the user cancelled.
    virtual QString openFile(QWidget* parent, const QString& filter) = 0;
    virtual QString saveFile(QWidget* parent, const QString& proposed, const QString& filter,
                             const QString& title) = 0;
};

// QFileDialog. The save dialog does not ask before replacing a file (the document commands
// ask that question themselves) and adds the filter's extension (".dat" unless the filter names
// another) to a name typed without one.
class QtFileChooser : public FileChooser {
  public:
    QString openFile(QWidget* parent, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& proposed, const QString& filter,
                     const QString& title) override;
    // "Data File (*.dat)|*.dat" -> "Data File (*.dat)".
    static QString qtFilter(const QString& filter);
};

// The save dialog, proposing the document's name with the extension (".pdf"), then, for a
// file that exists, the question whether to replace it (MsgFileOverwrite). Before that
// question, a path that is the open document's data file or its channel file (compared as
// files) is refused with ontoDocument(file name, language), and a folder, FIFO, device or socket
// with "Cannot write FILE.": an export never replaces the document it was made from. The chosen
// path, or an empty text when the user cancelled or the path was refused.
QString ChooseFileToWrite(const AppState& app, FileChooser& files, QWidget* parent,
                          const QString& title, const QString& extension, const QString& filter,
                          QString (*ontoDocument)(const QString& file, int langIndex));

}  // namespace zelt
