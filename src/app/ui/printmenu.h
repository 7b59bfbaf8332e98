// The File menu's print entries: "Print..." (Qt's print dialog, then the printer), "Print
// Preview..." (Qt's preview window) and "Export PDF..." (a PDF file chosen with the save
// dialog). Each prints the whole codeplug in the interface's language. A Qt without printer
// support (the Windows build) has the PDF export alone.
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

#ifdef ZELT_HAVE_PRINTSUPPORT
// QPrintDialog and QPrintPreviewDialog.
class QtPrintChooser : public PrintChooser {
  public:
    bool choosePrinter(QWidget* parent, QPrinter& printer) override;
    void preview(QWidget* parent, QPrinter& printer,
                 const std::function<void(QPrinter&)>& paint) override;
};
#endif

class PrintCommands : public QObject {
    Q_OBJECT

  public:
    PrintCommands(AppState& app, EditHistory& history, FileChooser& files, QWidget* window);
    ~PrintCommands() override;
    // Puts the entries into menu before the entry before (at the end when null).
    void addTo(QMenu* menu, QAction* before);
    void retranslate();
    // Null without printer support.
    QAction* printAction() const { return print_; }
    QAction* previewAction() const { return preview_; }
    QAction* exportPdfAction() const { return exportPdf_; }

#ifdef ZELT_HAVE_PRINTSUPPORT
    // Replaces the printer dialogs (tests); null restores Qt's.
    void setChooser(PrintChooser* chooser);
    void print();
    void printPreview();
#endif
    void exportPdf();

  private:
    AppState& app_;
    EditHistory& history_;
    FileChooser& files_;
    QWidget* window_;
    std::unique_ptr<PrintChooser> ownChooser_;
    PrintChooser* chooser_ = nullptr;
    QAction* print_ = nullptr;
    QAction* preview_ = nullptr;
    QAction* exportPdf_;
};

}  // namespace zelt
