// The File menu's print entries in the real main window: the print dialog and the preview
// through an injected chooser, and the PDF export through the save dialog. A Qt without
// printer support (the Windows build) has the PDF export alone.
#include "app/ui/printmenu.h"
#include "test_shell_fixture.h"

#include <QMenu>
#include <QProcess>
#include <QStandardPaths>

#ifdef ZELT_HAVE_PRINTSUPPORT
#include <QPrinter>
#endif

using namespace zelt;
using namespace zelt::test;

namespace {

#ifdef ZELT_HAVE_PRINTSUPPORT
// Stands in for the print and preview dialogs: both send the pages into a PDF file.
class PdfPrintChooser : public PrintChooser {
  public:
    QString pdf;
    bool accept = true;
    int dialogs = 0, previews = 0;

    bool choosePrinter(QWidget*, QPrinter& printer) override {
        ++dialogs;
        toPdf(printer);
        return accept;
    }
    void preview(QWidget*, QPrinter& printer,
                 const std::function<void(QPrinter&)>& paint) override {
        ++previews;
        toPdf(printer);
        paint(printer);
    }

  private:
    void toPdf(QPrinter& printer) const {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    }
};
#endif

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString PdfText(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The letter after "&" in a menu text, or a null character when it has none.
QChar AccessKey(const QString& text) {
    const int at = int(text.indexOf(QLatin1Char('&')));
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1).toUpper() : QChar();
}

}  // namespace

class PrintMenu : public ShellFixture {
  protected:
#ifdef ZELT_HAVE_PRINTSUPPORT
    PdfPrintChooser chooser;

    void startWithChooser() {
        start();
        chooser.pdf = path(QStringLiteral("printed.pdf"));
        main->findChild<PrintCommands*>()->setChooser(&chooser);
    }
#endif
    // The texts of the File menu's print entries, in their order.
    QStringList entryTexts() const {
        QStringList texts;
        for (QAction* a : main->menu("mnuFile")->actions())
            if (a->objectName().startsWith(QLatin1String("mnuFilePrint")) ||
                a->objectName() == QLatin1String("mnuFileExportPdf"))
                texts << a->text();
        return texts;
    }
    QAction* entry(const char* name) const {
        for (QAction* a : main->menu("mnuFile")->actions())
            if (a->objectName() == QLatin1String(name)) return a;
        ADD_FAILURE() << name;
        return nullptr;
    }
};

TEST_F(PrintMenu, EntriesInBothLanguagesWithTheirOwnAccessKeys) {
    start();
#ifdef ZELT_HAVE_PRINTSUPPORT
    EXPECT_EQ(entry("mnuFilePrint")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    const QStringList expected[] = {
        {},
        {"&Print...", "Print Pre&view...", "Export P&DF..."},
        {QStringLiteral("打印(&P)..."), QStringLiteral("打印预览(&V)..."),
         QStringLiteral("导出 PDF(&D)...")}};
#else
    const QStringList expected[] = {{}, {"Export P&DF..."}, {QStringLiteral("导出 PDF(&D)...")}};
    EXPECT_EQ(main->menuAction(QStringLiteral("mnuFilePrint")), nullptr);
#endif
    for (int lang : {1, 2}) {
        app.LangIndex = lang;
        main->Activate();
        EXPECT_EQ(entryTexts(), expected[lang]);
        // No two entries of the File menu share an access key.
        QHash<QChar, QString> keys;
        for (QAction* a : main->menu("mnuFile")->actions()) {
            const QChar key = AccessKey(a->text());
            if (key.isNull()) continue;
            EXPECT_FALSE(keys.contains(key))
                << a->text().toStdString() << " / " << keys.value(key).toStdString();
            keys.insert(key, a->text());
        }
    }
}

#ifdef ZELT_HAVE_PRINTSUPPORT
TEST_F(PrintMenu, PrintAndPreviewDrawThePagesOnTheChosenPrinter) {
    startWithChooser();
    // Cancelling the print dialog prints nothing.
    chooser.accept = false;
    entry("mnuFilePrint")->trigger();
    EXPECT_EQ(chooser.dialogs, 1);
    EXPECT_FALSE(QFile::exists(chooser.pdf));

    chooser.accept = true;
    entry("mnuFilePrint")->trigger();
    ASSERT_TRUE(readAll(chooser.pdf).startsWith("%PDF"));
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        const QString text = PdfText(chooser.pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("Channel Information")));
        EXPECT_TRUE(text.contains(QStringLiteral("File Name: new.dat")));
        EXPECT_TRUE(text.contains(QStringLiteral("Page 1 of ")));
    }
    QFile::remove(chooser.pdf);
    entry("mnuFilePrintPreview")->trigger();
    EXPECT_EQ(chooser.previews, 1);
    EXPECT_TRUE(readAll(chooser.pdf).startsWith("%PDF"));
    EXPECT_TRUE(prompter.shown.isEmpty());
}
#endif

TEST_F(PrintMenu, ExportPdfWritesTheChosenFileInTheLanguageAndAsksBeforeReplacing) {
    start();
    app.LangIndex = 2;
    main->Activate();
    const QString out = path(QStringLiteral("channels.pdf"));
    files.saveAnswers = {out};
    entry("mnuFileExportPdf")->trigger();
    EXPECT_EQ(files.proposed, QStringList({"new.pdf"}));
    ASSERT_TRUE(readAll(out).startsWith("%PDF"));
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        EXPECT_TRUE(PdfText(out).contains(QStringLiteral("信道信息")));
    }
    EXPECT_TRUE(prompter.shown.isEmpty());

    // An existing file is replaced only when the user agrees; a cancelled dialog writes nothing.
    QFile keep(out);
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly | QIODevice::Truncate));
    keep.write("keep");
    keep.close();
    prompter.answers = {MsgAnswer::Cancel};
    files.saveAnswers = {out};
    entry("mnuFileExportPdf")->trigger();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].id, Msg::FileOverwrite);
    EXPECT_EQ(readAll(out), "keep");
    entry("mnuFileExportPdf")->trigger();  // no answer queued: the dialog is cancelled
    EXPECT_EQ(readAll(out), "keep");
}
