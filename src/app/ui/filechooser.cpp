/*
 * Implements the file chooser interface with Qt's own open and save dialogs, and checks a path
 * chosen for an export before it is returned. Filters arrive in the catalogue's two-part form:
 * qtFilter gives the dialogs the part before the bar, and the save dialog takes its default suffix
 * from the part after it. ChooseFileToWrite proposes a name, runs saveFile, then refuses or
 * questions the result; at each step an empty text ends it as a cancel would.
 */
#include "app/ui/filechooser.h"

#include "app/appstate.h"
#include "app/edit_texts.h"
#include "files/datafile.h"
#include "files/fileguard.h"
#include "model/bandplan.h"

#include <QFileDialog>
#include <QFileInfo>

namespace zelt {

// The text before '|' is what the dialog shows; the pattern after it is not used here. A filter
// without a bar is passed as it stands.
QString QtFileChooser::qtFilter(const QString& filter) {
    const int bar = filter.indexOf(QLatin1Char('|'));
    return bar < 0 ? filter : filter.left(bar);
}

QString QtFileChooser::openFile(QWidget* parent, const QString& filter) {
    QFileDialog dlg(parent, QString(), QString(), qtFilter(filter));
    // Qt's own dialog speaks the interface language; a desktop's native one would not.
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
    // Cancelling, or accepting with nothing selected, gives an empty text, which callers read as a
    // cancel.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
    return dlg.selectedFiles().constFirst();
}

QString QtFileChooser::saveFile(QWidget* parent, const QString& proposed, const QString& filter,
                                const QString& title) {
    QFileDialog dlg(parent, title, QString(), qtFilter(filter));
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
    // The dialog asks nothing before replacing a file, because ChooseFileToWrite asks with the
    // program's own message.
    dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    // A name typed without an extension gets the filter's ("*.dat" -> "dat", "*.csv" -> "csv").
    const QString pattern = filter.section(QLatin1Char('|'), 1);
    // A filter with no '|', or whose pattern is not of the form "*.ext", falls back to "dat".
    dlg.setDefaultSuffix(pattern.startsWith(QLatin1String("*.")) ? pattern.mid(2)
                                                                 : QStringLiteral("dat"));
    dlg.selectFile(proposed);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
    return dlg.selectedFiles().constFirst();
}

QString ChooseFileToWrite(const AppState& app, FileChooser& files, QWidget* parent,
                          const QString& title, const QString& extension, const QString& filter,
                          QString (*ontoDocument)(const QString& file, int langIndex)) {
    // completeBaseName drops only the last suffix: "radio.dat" with ".pdf" proposes "radio.pdf",
    // and "a.b.dat" proposes "a.b.pdf".
    const QString proposed =
        QFileInfo(FileNameOf(app.doc.DocFileName)).completeBaseName() + extension;
    const QString path = files.saveFile(parent, proposed, filter, title);
    if (path.isEmpty()) return path;
    const QString docPath = app.doc.DocFileName;
    // The comparison runs only when DocUntitled is 0. Both the data file and its channel file are
    // checked.
    if (app.doc.DocUntitled == 0 &&
        (SameFile(path, docPath) || SameFile(path, ChannelFileName(docPath)))) {
        app.tell(ontoDocument(FileNameOf(path), app.LangIndex), MsgIcon::Error);
        return QString();
    }
    if (IsSpecialFile(path)) {
        app.tell(txt::edit::CannotWrite(FileNameOf(path), app.LangIndex), MsgIcon::Error);
        return QString();
    }
    // A path that does not exist yet is returned without a question. For one that exists, only an
    // Ok answer returns it.
    if (!QFileInfo::exists(path)) return path;
    const QString question =
        QLatin1Char('"') + FileNameOf(path) + QLatin1Char('"') + app.msg(Msg::FileOverwrite);
    if (app.user().ask(Msg::FileOverwrite, question, MsgButtons::OkCancel, MsgIcon::Question) !=
        MsgAnswer::Ok)
        return QString();
    return path;
}

}  // namespace zelt
