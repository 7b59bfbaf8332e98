// The File menu's channel-list commands in the real main window: export writes the list, import
// is one undoable command and reports what it took and what it skipped.
#include "app/doccommands.h"
#include "app/doccontent.h"
#include "test_shell_fixture.h"

#include <QComboBox>
#include <QMenu>
#include <QTableView>

using namespace zelt;
using namespace zelt::test;

namespace {

// Returns an empty array when the file cannot be opened, so a path that was never written compares
// equal to an empty file.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE inside this void helper ends only the helper, not the calling test; the test goes on
// with the failure recorded.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A list from another program: no Band/Group/Channel columns, one row with a tone the radio
// lacks (69.3 Hz).
const QByteArray kForeignList =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode\r\n"
    "7,NET,28.300000,,0.000000,Tone,88.5,88.5,023,NN,FM\r\n"
    "8,ODD,28.410000,,0.000000,Tone,69.3,88.5,023,NN,FM\r\n";

}  // namespace

// Drives the real main window built by ShellFixture, and finds its menu actions by object name.
class CsvMenu : public ShellFixture {
  protected:
    QAction* undo() const { return main->menuAction("mnuEditUndo"); }
    QAction* redo() const { return main->menuAction("mnuEditRedo"); }
    // Scans only the File menu's own actions; a missing name records a non-fatal failure naming it
    // and yields nullptr.
    QAction* entry(const char* name) const {
        for (QAction* a : main->menu("mnuFile")->actions())
            if (a->objectName() == QLatin1String(name)) return a;
        ADD_FAILURE() << name;
        return nullptr;
    }
    // Reads column 0 of the channel-info window's grid at a 1-based row, so row 7 is model row 6.
    QString cell(int row) const {
        auto* grid = main->openWindow(DocKind::ChannelInfo)->findChild<QTableView*>("Grid1");
        return grid->model()->index(row - 1, 0).data().toString();
    }
};

TEST_F(CsvMenu, EntriesStandBeforeExitInBothLanguages) {
    start();
    EXPECT_EQ(EntryNames(main->menu("mnuFile")), FileMenuEntryNames());
    EXPECT_EQ(entry("mnuFileExportChannels")->text(), "&Export Channels...");
    EXPECT_EQ(entry("mnuFileImportChannels")->text(), "&Import Channels...");
    // LangIndex 2 is the Chinese interface, and Activate is called again so the entries take the
    // new texts.
    app.LangIndex = 2;
    main->Activate();
    EXPECT_EQ(entry("mnuFileExportChannels")->text(), QStringLiteral("导出信道(&E)..."));
    EXPECT_EQ(entry("mnuFileImportChannels")->text(), QStringLiteral("导入信道(&I)..."));
}

TEST_F(CsvMenu, ExportWritesEveryChannelAndAsksBeforeReplacingAFile) {
    start();
    const QString out = path(QStringLiteral("channels.csv"));
    // Each trigger takes one queued save-dialog answer, so the queue is filled again before the
    // second export.
    files.saveAnswers = {out};
    entry("mnuFileExportChannels")->trigger();
    const QByteArray text = readAll(out);
    EXPECT_TRUE(text.startsWith("Location,Name,Frequency,Duplex,Offset,Tone,"));
    // The path did not exist yet, so the only message is the count, with no overwrite question.
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(prompter.shown[0].text.endsWith(" channels exported"));

    // An existing file is replaced only when the user agrees.
    writeFile(out, "keep");
    prompter.clear();
    // Cancel refuses the overwrite question, and the file must still hold "keep".
    prompter.answers = {MsgAnswer::Cancel};
    files.saveAnswers = {out};
    entry("mnuFileExportChannels")->trigger();
    EXPECT_EQ(prompter.texts(), QStringList({"\"channels.csv\"file will be Overwrite,Continue?"}));
    EXPECT_EQ(readAll(out), "keep");
}

TEST_F(CsvMenu, ImportIsOneUndoableCommandWithItsSummary) {
    start();
    const QString list = path(QStringLiteral("foreign.csv"));
    writeFile(list, kForeignList);
    // Snapshots of the content and of the shown row 7, for checking that undo restores both.
    const DocContent before = DocContent::of(app.doc.cp);
    const QString cellBefore = cell(7);

    files.openAnswers = {list};
    entry("mnuFileImportChannels")->trigger();
    ASSERT_EQ(prompter.shown.size(), 1);
    const QStringList lines = prompter.shown[0].text.split('\n');
    EXPECT_EQ(lines.value(0), "1 channel imported, 1 skipped");
    EXPECT_TRUE(lines.value(1).startsWith("Line 3: ")) << lines.value(1).toStdString();
    // At least one row was taken, so the summary is informational; when none is taken it is a
    // warning, and a refused file is an error.
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Information);
    // The row went into the shown group as channel 7, and the window shows it.
    EXPECT_EQ(cell(7), "28.30000");
    // Content after the import, compared again once the command is redone.
    const DocContent after = DocContent::of(app.doc.cp);

    // The undo entry names the import, so one undo step reverts the whole import.
    EXPECT_EQ(undo()->text(), "&Undo Channel Import");
    undo()->trigger();
    EXPECT_TRUE(SameContent(before, app.doc.cp));
    EXPECT_EQ(cell(7), cellBefore);
    redo()->trigger();
    EXPECT_TRUE(SameContent(after, app.doc.cp));
    EXPECT_EQ(cell(7), "28.30000");
}

TEST_F(CsvMenu, ImportOfNothingUsableChangesNothingAndRecordsNothing) {
    start();
    app.LangIndex = 2;
    main->Activate();
    const QString list = path(QStringLiteral("odd.csv"));
    // Its only row uses the missing tone, so nothing is usable even though Location and Frequency
    // are present.
    writeFile(list,
              "Location,Frequency,Tone,rToneFreq\n"
              "1,28.300000,Tone,69.3\n");
    const DocContent before = DocContent::of(app.doc.cp);
    files.openAnswers = {list};
    entry("mnuFileImportChannels")->trigger();
    ASSERT_EQ(prompter.shown.size(), 1);
    // The reason too is in the interface's language.
    EXPECT_EQ(prompter.shown[0].text,
              QStringLiteral("已导入 0 个信道，跳过 1 个\n第 2 行：对讲机没有 CTCSS 亚音 69.3 Hz"));
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Warning);
    EXPECT_TRUE(SameContent(before, app.doc.cp));
    // Undo stays disabled: an import that takes nothing records no command.
    EXPECT_FALSE(undo()->isEnabled());

    // A file that is not a channel list is refused with the reason.
    writeFile(list, "");
    prompter.clear();
    files.openAnswers = {list};
    entry("mnuFileImportChannels")->trigger();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Error);
    EXPECT_FALSE(undo()->isEnabled());
}

// Neither export (channel list, PDF) replaces the open data file or its channel file, even when
// the user would agree to replace the file: refused before the question.
TEST_F(CsvMenu, ExportsNeverReplaceTheOpenDataFileOrItsChannelFile) {
    start();
    app.doc.DocFileName = path(QStringLiteral("doc.dat"));
    ASSERT_TRUE(WriteDocFiles(app));
    const QByteArray main = readAll(path(QStringLiteral("doc.dat")));
    const QByteArray channels = readAll(path(QStringLiteral("doc.fre")));
    // Each export entry, paired with the noun its refusal message uses.
    const struct {
        const char* entry;
        const char* what;
    } exports[] = {{"mnuFileExportChannels", "the channel list"},
                   {"mnuFileExportPdf", "the printout"}};
    for (const auto& e : exports) {
        for (const char* name : {"doc.dat", "doc.fre"}) {
            SCOPED_TRACE(std::string(e.entry) + " " + name);
            prompter.clear();
            // Two Ok answers are queued so any overwrite question would be agreed to; the refusal
            // must still be the single message shown.
            prompter.answers = {MsgAnswer::Ok, MsgAnswer::Ok};  // even if asked to overwrite
            files.saveAnswers = {path(QLatin1String(name))};
            entry(e.entry)->trigger();
            ASSERT_EQ(prompter.shown.size(), 1);
            EXPECT_EQ(prompter.shown[0].text,
                      QStringLiteral("\"%1\" is the open data file or its channel file; %2 is "
                                     "not written there.")
                          .arg(QLatin1String(name), QLatin1String(e.what)));
            EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Error);
        }
    }
    // After all four attempts, both files are byte for byte as written.
    EXPECT_EQ(readAll(path(QStringLiteral("doc.dat"))), main);
    EXPECT_EQ(readAll(path(QStringLiteral("doc.fre"))), channels);
}

TEST_F(CsvMenu, ImportReportsARepeatedChannelAndCountsItOnce) {
    start();
    const QString list = path(QStringLiteral("twice.csv"));
    // Two rows for location 7: the later frequency wins, the channel counts once, and neither row
    // counts as skipped.
    writeFile(list,
              "Location,Frequency\n"
              "7,28.300000\n"
              "7,28.310000\n");
    files.openAnswers = {list};
    entry("mnuFileImportChannels")->trigger();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text.split('\n'),
              QStringList({"1 channel imported, 0 skipped",
                           "line 3: channel 7 again, the later row is used"}));
    EXPECT_EQ(cell(7), "28.31000");
}
