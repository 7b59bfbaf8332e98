// The File menu's print entries: "Print..." (Qt's print dialog, then the printer), "Print
// Preview..." (Qt's preview window) and "Export PDF..." (a PDF file chosen with the save
// dialog). Each prints the whole codeplug in the interface's language.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPrinter;
class QWidget;

namespace zelt {

struct AppState;
class EditHistory;
class FileChooser;

// The printer dialogs, behind an interface so that tests print without a dialog.
class PrintChooser {
  public:
    virtual ~PrintChooser() = default;
    // Lets the user set up printer; true when the pages are to be printed.
    virtual bool choosePrinter(QWidget* parent, QPrinter& printer) = 0;
    // Shows the pages, drawn by paint on the preview's printer, until the user closes it.
    virtual void preview(QWidget* parent, QPrinter& printer,
                         const std::function<void(QPrinter&)>& paint) = 0;
};

// QPrintDialog and QPrintPreviewDialog.
class QtPrintChooser : public PrintChooser {
  public:
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    void preview(QWidget* parent, QPrinter& printer,
                 const std::function<void(QPrinter&)>& paint) override;
};

class PrintCommands : public QObject {
    Q_OBJECT

  public:
    PrintCommands(AppState& app, EditHistory& history, FileChooser& files, QWidget* window);
    ~PrintCommands() override;
    // Puts the three entries into menu before the entry before (at the end when null).
    void addTo(QMenu* menu, QAction* before);
    void retranslate();
    // Replaces the printer dialogs (tests); null restores Qt's.
    void setChooser(PrintChooser* chooser);
    QAction* printAction() const { return print_; }
    QAction* previewAction() const { return preview_; }
    QAction* exportPdfAction() const { return exportPdf_; }

    void print();
    void printPreview();
    void exportPdf();

  private:
    AppState& app_;
    EditHistory& history_;
    FileChooser& files_;
    QWidget* window_;
    std::unique_ptr<PrintChooser> ownChooser_;
    PrintChooser* chooser_;
    QAction* print_;
    QAction* preview_;
    QAction* exportPdf_;
};

}  // namespace zelt
