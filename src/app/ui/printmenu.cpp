/*
 * Provides the File menu's Print, Print Preview and Export PDF actions. The two print actions are
 * built only with ZELT_HAVE_PRINTSUPPORT; every loop skips entries that were not made. Each
 * command first runs the edit history's takeOverPendingEdits hook when one is set, so the output
 * includes edits still in progress. It then builds a PrintDocument from the codeplug, language,
 * file name and current time, and paints it to a printer or writes it as a PDF. Dialogs go through
 * a PrintChooser, which setChooser can replace.
 */
#include "app/ui/printmenu.h"

#include "app/appstate.h"
#include "app/commands/edithistory.h"
#include "app/edit_texts.h"
#include "app/mainwindow_texts.h"
#include "app/print_texts.h"
#include "app/ui/filechooser.h"
#include "model/bandplan.h"
#include "print/printcontent.h"
#include "print/printpainter.h"

#include <QAction>
#include <QDateTime>
#include <QLocale>
#include <QMenu>
#include <QWidget>

#ifdef ZELT_HAVE_PRINTSUPPORT
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#endif

namespace zelt {

namespace {

// The order matches the action arrays in the constructor and retranslate; index i ties each action
// to its control name.
const char* const kControls[] = {"mnuFilePrint", "mnuFilePrintPreview", "mnuFileExportPdf"};

QString PrintDate() {
    // The C locale keeps this fixed pattern and its plain digits whatever the user's locale.
    return QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd HH:mm"));
}

PrintDocument DocumentOf(const AppState& app) {
    return BuildPrintDocument(app.doc.cp, app.LangIndex, FileNameOf(app.doc.DocFileName),
                              PrintDate());
}

#ifdef ZELT_HAVE_PRINTSUPPORT
// A printer on the paper of the user's locale.
void SetUpPrinter(QPrinter& printer) {
    printer.setPageSize(QPageSize(DefaultPageSize(QLocale())));
    // The margins are in QMarginsF order (left, top, right, bottom): 15 mm at the sides, 12 mm at
    // the top and bottom.
    printer.setPageMargins(QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter);
}
#endif

}  // namespace

#ifdef ZELT_HAVE_PRINTSUPPORT
bool QtPrintChooser::choosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    // The dialog writes the user's choices into printer; only acceptance lets printing go on.
    return dialog.exec() == QDialog::Accepted;
}

void QtPrintChooser::preview(QWidget* parent, QPrinter& printer,
                             const std::function<void(QPrinter&)>& paint) {
    QPrintPreviewDialog dialog(&printer, parent);
    // paint runs on every repaint request, not just once. It is captured by reference, which holds
    // because exec returns before preview does.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paint](QPrinter* p) { paint(*p); });
    dialog.exec();
}
#endif

PrintCommands::PrintCommands(AppState& app, EditHistory& history, FileChooser& files,
                             QWidget* window)
    : QObject(window),
      app_(app),
      history_(history),
      files_(files),
      window_(window),
      exportPdf_(new QAction(this)) {
#ifdef ZELT_HAVE_PRINTSUPPORT
    // The built-in chooser is owned here; setChooser can put another in its place.
    ownChooser_ = std::make_unique<QtPrintChooser>();
    chooser_ = ownChooser_.get();
    print_ = new QAction(this);
    preview_ = new QAction(this);
    connect(print_, &QAction::triggered, this, &PrintCommands::print);
    connect(preview_, &QAction::triggered, this, &PrintCommands::printPreview);
#endif
    connect(exportPdf_, &QAction::triggered, this, &PrintCommands::exportPdf);
    QAction* actions[] = {print_, preview_, exportPdf_};
    for (int i = 0; i < 3; ++i) {
        QAction* a = actions[i];
        if (!a) continue;
        a->setObjectName(QLatin1String(kControls[i]));
        // The shortcut comes from the menu table row with the same control name; an empty shortcut
        // string leaves the action without one.
        for (const txt::mainwin::MenuText& m : txt::mainwin::Menus())
            if (qstrcmp(m.control, kControls[i]) == 0 && *m.shortcut)
                a->setShortcut(QKeySequence(QLatin1String(m.shortcut)));
    }
    retranslate();
}

PrintCommands::~PrintCommands() = default;

void PrintCommands::addTo(QMenu* menu, QAction* before) {
    // The separator and then each action go in just before `before`, so the actions follow the
    // separator in order.
    menu->insertSeparator(before);
    for (QAction* a : {print_, preview_, exportPdf_})
        if (a) menu->insertAction(before, a);
}

void PrintCommands::retranslate() {
    QAction* actions[] = {print_, preview_, exportPdf_};
    for (int i = 0; i < 3; ++i)
        if (actions[i])
            actions[i]->setText(
                txt::mainwin::MenuCaption(QLatin1String(kControls[i]), app_.LangIndex));
}

#ifdef ZELT_HAVE_PRINTSUPPORT
void PrintCommands::setChooser(PrintChooser* chooser) {
    // Passing null brings back the built-in chooser.
    chooser_ = chooser ? chooser : ownChooser_.get();
}

void PrintCommands::print() {
    if (history_.takeOverPendingEdits) history_.takeOverPendingEdits();
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    printer.setDocName(FileNameOf(app_.doc.DocFileName));
    // A cancelled printer dialog ends the command with no message.
    if (!chooser_->choosePrinter(window_, printer)) return;
    // A result of 0 from PaintPrintout is reported as a failed print.
    if (PaintPrintout(DocumentOf(app_), printer) == 0)
        app_.tell(txt::print::PrintFailed(app_.LangIndex), MsgIcon::Error);
}

void PrintCommands::printPreview() {
    if (history_.takeOverPendingEdits) history_.takeOverPendingEdits();
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    // The document is built once, so every repaint of the preview shows the same data and date;
    // doc outlives the call because preview returns only after its dialog closes.
    const PrintDocument doc = DocumentOf(app_);
    chooser_->preview(window_, printer, [&doc](QPrinter& p) { PaintPrintout(doc, p); });
}
#endif

void PrintCommands::exportPdf() {
    if (history_.takeOverPendingEdits) history_.takeOverPendingEdits();
    const int lang = app_.LangIndex;
    const QString path = ChooseFileToWrite(app_, files_, window_, txt::print::PdfDialogTitle(lang),
                                           QStringLiteral(".pdf"), txt::print::PdfFilter(lang),
                                           txt::print::PdfOntoDataFile);
    // An empty path ends the command with nothing written.
    if (path.isEmpty()) return;
    QString error;
    // The message is the file name line, then the writer's error text on a line of its own.
    if (!WritePrintPdf(DocumentOf(app_), path, DefaultPageSize(QLocale()), &error))
        app_.tell(txt::edit::CannotWrite(FileNameOf(path), lang) + QLatin1Char('\n') + error,
                  MsgIcon::Error);
}

}  // namespace zelt
