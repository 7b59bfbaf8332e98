// The document commands of the main window: New, Open, Save, Save As, Exit, Initial Setting.
#include "editors/settings/ui/tvchannelwindow.h"
#include "files/datacompare.h"
#include "files/datafile.h"
#include "full_disk.h"
#include "test_shell_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

using namespace zelt;
using namespace zelt::test;

namespace {

// Reads a whole file into memory. A file that cannot be opened gives an empty array, so a
// comparison against a missing file sees zero bytes instead of aborting the test.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The unsaved-changes question. Open, Exit and Initial Setting compare their first box against it
// before anything is discarded.
const QString kModified = QStringLiteral("File has been modify,save it now?");

}  // namespace

// Adds helpers for the document-command tests on top of the fixture's started main window.
class ShellDocs : public ShellFixture {
  protected:
    // Saves the start-up document as name (through Save As) and returns its path.
    QString saveAs(const QString& name) {
        const QString p = path(name);
        // Queued before the trigger, so the scripted save dialog returns this path instead of
        // asking. With an empty queue it would return an empty string, which counts as cancelling.
        files.saveAnswers.push_back(p);
        main->menuAction("mnuFileSaveAs")->trigger();
        // Drops the boxes that Save As showed, so the caller's checks count only what its own
        // commands show.
        prompter.clear();
        return p;
    }
    // An edit that counts for the unsaved-changes test.
    void edit(int beepTone = 1) { app.doc.cp.RadioSet.Opt.BeepTone = Int(beepTone); }

    // Opens the weather window and types a new channel's frequency into its first free row,
    // without any of the editor's own commit triggers; returns that row (above the table when
    // there is none).
    int typeWeatherFrequencyWithoutCommit() {
        // Rows are 1-based. The loop stops at the first row whose Valid is not 1, or at
        // kWeatherChannels + 1 when every row is taken.
        int row = 1;
        while (row <= kWeatherChannels && app.doc.cp.RadioSet.TVCh[row].Valid == 1) ++row;
        // The menu entry opens the weather window. openWindow returns it as a DocumentWindow, and
        // it is cast to its concrete class to reach the cell editor.
        main->menuAction("mnuTVChannel")->trigger();
        auto* weather = static_cast<FrmTVCH*>(main->openWindow(DocKind::TVChannel));
        EXPECT_TRUE(weather);
        // Without a window or a free row, the helper returns a row past the table, which the
        // callers' ASSERT_LE rejects.
        if (!weather || row > kWeatherChannels) return kWeatherChannels + 1;
        // Opens the cell editor on column 1 of the free row. setText only changes the line edit,
        // so the codeplug learns of the value only when a document command takes it over.
        weather->openCellEditor(row, 1);
        weather->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("162.55"));
        return row;
    }
};

TEST_F(ShellDocs, SaveOfAnUntitledDocumentActsAsSaveAsThenAsksBeforeOverwriting) {
    start();
    const QString radio = path(QStringLiteral("radio.dat"));
    // An untitled Save goes through the save dialog. The dialog proposes new.dat and takes this
    // queued answer.
    files.saveAnswers.push_back(radio);
    main->menuAction("mnuFileSave")->trigger();
    EXPECT_EQ(files.saveCalls, 1);
    EXPECT_EQ(files.proposed, QStringList({"new.dat"}));
    // No box at all, because the chosen target did not exist before.
    EXPECT_TRUE(prompter.shown.isEmpty());
    // The main file has the fixed size kMainFileSize. A companion .fre file with the same base
    // name is written beside it.
    EXPECT_EQ(readAll(radio).size(), kMainFileSize);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("radio.fre"))));
    // DocUntitled starts at -1 for the start-up document and becomes 0 once the document has a
    // file name.
    EXPECT_EQ(app.doc.DocUntitled, 0);
    EXPECT_EQ(app.doc.DocFileName, radio);
    EXPECT_EQ(main->windowTitle(),
              QStringLiteral("TAVOUL[28.0000 - 29.6950 MHz][File Name:radio.dat]"));

    // A titled document: Save asks, with the quoted name right before the message.
    const QByteArray saved = readAll(radio);
    edit();
    // Cancel on the overwrite question must leave the file bytes and the modified state as they
    // were.
    prompter.answers = {MsgAnswer::Cancel};
    main->menuAction("mnuFileSave")->trigger();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text,
              QStringLiteral("\"radio.dat\"file will be Overwrite,Continue?"));
    EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Question);
    EXPECT_EQ(readAll(radio), saved);
    EXPECT_TRUE(IsDocModified(app.doc.cp));

    prompter.clear();
    // The toolbar key runs the same titled Save. It shows one question again, writes new bytes and
    // clears the modified flag. saveCalls stays 1 because a titled Save opens no dialog.
    main->toolButton("保存")->trigger();  // answered OK
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_NE(readAll(radio), saved);
    EXPECT_FALSE(IsDocModified(app.doc.cp));
    EXPECT_EQ(files.saveCalls, 1);

    // Save As onto another existing file asks the same question; Cancel keeps the name.
    const QString other = saveAs(QStringLiteral("other.dat"));
    // Puts the earlier name back, so the check after Cancel can tell whether Save As kept it or
    // took the new one.
    app.doc.DocFileName = radio;
    files.saveAnswers.push_back(other);
    prompter.answers = {MsgAnswer::Cancel};
    main->menuAction("mnuFileSaveAs")->trigger();
    EXPECT_EQ(prompter.texts(), QStringList({"\"other.dat\"file will be Overwrite,Continue?"}));
    EXPECT_EQ(app.doc.DocFileName, radio);
}

TEST_F(ShellDocs, SaveAsIntoAFolderThatCannotBeWrittenKeepsTheDocumentAsItWas) {
    start();
    // Neither folder level exists and nothing creates them, so writing under them fails.
    const QString target = path(QStringLiteral("missing/folder/radio.dat"));
    files.saveAnswers.push_back(target);
    main->menuAction("mnuFileSaveAs")->trigger();
    // The box holds the fixed heading, a newline, then the target in native separators followed by
    // the reason.
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("file error.\n%1: The folder no longer "
                                                           "exists.")
                                                .arg(QDir::toNativeSeparators(target))});
    // After the failed write, the document keeps its untitled start-up state: the default name
    // new.dat and DocUntitled -1.
    EXPECT_EQ(app.doc.DocFileName, QStringLiteral("new.dat"));
    EXPECT_EQ(app.doc.DocUntitled, -1);
}

// Save on a full disk: "file error.", the old files as they were and the document still
// modified, so Exit still offers to save it.
TEST_F(ShellDocs, SaveOnAFullDiskReportsTheErrorAndKeepsTheDocumentModified) {
    // Runs the same scenario twice, once on a real tmpfs and once with an injected write failure.
    // Each pass builds a new main window and file chooser, so call counts and queues start fresh.
    for (const DiskFault kind : {DiskFault::Tmpfs, DiskFault::Injected}) {
        SCOPED_TRACE(DiskFaultName(kind));
        FullDisk disk(kind);
        if (!disk.ready()) continue;  // no tmpfs here: the injected failure still runs
        // Destroys the window left by the previous pass before start() builds a new one.
        main.reset();
        files = ScriptedFileChooser();
        start();
        const QString radio = disk.path(QStringLiteral("radio.dat"));
        files.saveAnswers.push_back(radio);
        main->menuAction("mnuFileSaveAs")->trigger();
        ASSERT_EQ(app.doc.DocFileName, radio);
        // Both files are joined, so one comparison covers the main file and its .fre companion.
        const QByteArray saved = readAll(radio) + readAll(disk.path(QStringLiteral("radio.fre")));
        edit();
        prompter.clear();
        // Fills the disk only after the first save, so only the second write meets the full disk.
        disk.fill(4096);
        main->menuAction("mnuFileSave")->trigger();  // the question answered OK
        // Box 0 is the overwrite question and box 1 the error. The error's first line is the fixed
        // heading, and the rest carries the system's message. value(1) yields an empty string when
        // fewer boxes appeared, so the check fails instead of crashing.
        EXPECT_EQ(prompter.texts().value(1).section(QLatin1Char('\n'), 0, 0), "file error.");
        EXPECT_TRUE(prompter.texts().value(1).contains(QStringLiteral("No space left on device")))
            << prompter.texts().value(1).toStdString();
        EXPECT_EQ(readAll(radio) + readAll(disk.path(QStringLiteral("radio.fre"))), saved);
        EXPECT_TRUE(IsDocModified(app.doc.cp));
        // The window of this pass is destroyed while the FullDisk of the same pass is still in
        // scope.
        main.reset();
    }
}

TEST_F(ShellDocs, OpenWithUnsavedChangesAsksFirst) {
    // Each case pairs an answer to the unsaved-changes question with the number of open dialogs
    // expected and the BeepTone value afterwards.
    struct Case {
        MsgAnswer answer;
        int openCalls;
        int beepToneAfter;  // 0: the file as first saved, 1: the edit
    };
    // Cancel stops before the dialog. No discards the edit and reloads the saved file, giving
    // BeepTone 0. Yes saves the edit first, so reloading the same file brings BeepTone 1 back.
    for (const Case& c :
         {Case{MsgAnswer::Cancel, 0, 1}, Case{MsgAnswer::No, 1, 0}, Case{MsgAnswer::Yes, 1, 1}}) {
        SCOPED_TRACE(int(c.answer));
        main.reset();
        files = ScriptedFileChooser();
        start();
        const QString radio = saveAs(QStringLiteral("radio.dat"));
        // Opens a second window. Two windows then show a cancelled Open, and one window a
        // completed Open.
        main->menuAction("mnuOptFeature")->trigger();
        edit();
        prompter.answers = {c.answer};
        // Used only if the open dialog appears. In the Cancel case it stays queued, and the next
        // pass replaces the chooser.
        files.openAnswers.push_back(radio);
        main->menuAction("mnuFileOpen")->trigger();
        ASSERT_FALSE(prompter.shown.isEmpty());
        EXPECT_EQ(prompter.shown[0].text, kModified);
        EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Warning);
        EXPECT_EQ(files.openCalls, c.openCalls);
        EXPECT_EQ(app.doc.cp.RadioSet.Opt.BeepTone, c.beepToneAfter);
        if (c.openCalls) {
            // The document is replaced: only the channel window, not modified, titled.
            EXPECT_EQ(openCount(), 1);
            EXPECT_TRUE(main->openWindow(DocKind::ChannelInfo));
            EXPECT_FALSE(IsDocModified(app.doc.cp));
            EXPECT_EQ(app.doc.DocUntitled, 0);
            EXPECT_EQ(main->windowTitle(),
                      QStringLiteral("TAVOUL[28.0000 - 29.6950 MHz][File Name:radio.dat]"));
        } else {
            EXPECT_EQ(openCount(), 2);
        }
    }
}

TEST_F(ShellDocs, AFrequencyStillInItsEditorCountsBeforeExitAndOpenAsk) {
    // Runs the same check for Exit and for Open. Cancel keeps the program running and opens no
    // dialog.
    for (const char* command : {"mnuFileExit", "mnuFileOpen"}) {
        SCOPED_TRACE(command);
        main.reset();
        start();
        saveAs(QStringLiteral("radio.dat"));
        // The typed frequency is the only change since radio.dat was saved. The question therefore
        // appears only if the command first takes the editor's text into the codeplug.
        const int row = typeWeatherFrequencyWithoutCommit();
        ASSERT_LE(row, kWeatherChannels);
        prompter.answers = {MsgAnswer::Cancel};
        main->menuAction(command)->trigger();
        EXPECT_EQ(prompter.texts().value(0), kModified);
        // Valid is already 1 after Cancel: the value was committed before the question, and
        // cancelling does not undo that.
        EXPECT_EQ(app.doc.cp.RadioSet.TVCh[row].Valid, 1);
        // In the Exit pass, the window stays shown because Cancel refused the close.
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(files.openCalls, 0);
    }
}

TEST_F(ShellDocs, SaveTakesOverAFrequencyStillInItsEditor) {
    start();
    saveAs(QStringLiteral("radio.dat"));
    const int row = typeWeatherFrequencyWithoutCommit();
    ASSERT_LE(row, kWeatherChannels);
    // This time the commit happens on Save. The row becomes valid, and the written file leaves
    // nothing modified.
    prompter.answers = {MsgAnswer::Ok};  // overwrite radio.dat
    main->menuAction("mnuFileSave")->trigger();
    EXPECT_EQ(app.doc.cp.RadioSet.TVCh[row].Valid, 1);
    EXPECT_FALSE(IsDocModified(app.doc.cp));
}

TEST_F(ShellDocs, UnsavedUntitledDocumentIsSavedAsBeforeOpenAndKeptWhenThatIsCancelled) {
    start();
    edit();
    // Yes on an untitled document leads to the save dialog. The save queue is empty, so the dialog
    // returns no name. That cancels the save, and Open stops before its own dialog with the edit
    // kept.
    prompter.answers = {MsgAnswer::Yes};
    main->menuAction("mnuFileOpen")->trigger();
    EXPECT_EQ(files.saveCalls, 1);  // asked for a name; cancelled
    EXPECT_EQ(files.openCalls, 0);
    EXPECT_TRUE(IsDocModified(app.doc.cp));
}

TEST_F(ShellDocs, OpenOfADamagedFileTellsAndLeavesTheCodeplug) {
    start();
    // One byte short of kMainFileSize. Only a four-character prefix is written, and the rest is
    // zero.
    QByteArray bytes(kMainFileSize - 1, '\0');
    bytes.replace(0, 4, "V100");
    install.writeFile(QStringLiteral("short.dat"), bytes);
    // A value unlike both the default 0 and edit()'s 1, so the check after the failed load shows
    // the codeplug untouched.
    edit(3);
    // No discards the edit in principle and lets Open go on to its dialog and the load attempt.
    prompter.answers = {MsgAnswer::No};
    files.openAnswers.push_back(path(QStringLiteral("short.dat")));
    main->menuAction("mnuFileOpen")->trigger();
    // The last box reports the rejected file. The document then stays untitled with the edited
    // codeplug.
    EXPECT_EQ(prompter.texts().last(),
              QStringLiteral("Fail to start the software. This version does not exist."));
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.BeepTone, 3);
    EXPECT_EQ(app.doc.DocUntitled, -1);
}

TEST_F(ShellDocs, ExitAsksAboutUnsavedChanges) {
    // closes is what close() must return, and also whether the window ends up hidden. written
    // tells whether radio.dat's bytes must differ afterwards.
    struct Case {
        MsgAnswer answer;
        bool untitled;
        bool closes;
        bool written;
    };
    // Cancel keeps the window. No closes without writing. Yes on a titled document saves and
    // closes. Yes on an untitled one opens the save dialog, whose empty queue cancels, so the
    // window stays and nothing is written.
    for (const Case& c :
         {Case{MsgAnswer::Cancel, false, false, false}, Case{MsgAnswer::No, false, true, false},
          Case{MsgAnswer::Yes, false, true, true}, Case{MsgAnswer::Yes, true, false, false}}) {
        SCOPED_TRACE(QStringLiteral("answer %1 untitled %2")
                         .arg(int(c.answer))
                         .arg(c.untitled)
                         .toStdString());
        main.reset();
        files = ScriptedFileChooser();
        start();
        const QString radio = saveAs(QStringLiteral("radio.dat"));
        const QByteArray saved = readAll(radio);
        // Makes the document untitled again while radio.dat already exists. An unchanged radio.dat
        // then proves that nothing was saved over it.
        if (c.untitled) {
            app.doc.DocUntitled = -1;
            app.doc.DocFileName = QStringLiteral("new.dat");
        }
        // Gives the window a known size, so the stored width can be checked in twips below.
        main->resize(640, 480);
        edit();
        prompter.answers = {c.answer};
        EXPECT_EQ(main->close(), c.closes);
        EXPECT_EQ(prompter.texts().value(0), kModified);
        EXPECT_EQ(main->isVisible(), !c.closes);
        EXPECT_EQ(readAll(radio) != saved, c.written);
        // The geometry is stored whatever the answer.
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("ZELT"),
                    QStringLiteral("ZELT"));
        // The store keeps the width in twips, converted from the 640 pixels set above, even when
        // the close was refused.
        EXPECT_EQ(s.value(QStringLiteral("Settings/MainWidth")).toInt(), main->pixelsToTwips(640));
    }
    // Nothing changed: no question at all.
    main.reset();
    prompter.clear();
    start();
    EXPECT_FALSE(IsDocModified(app.doc.cp));
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(ShellDocs, NewAsksAndKeepsTheFileName) {
    start();
    const QString radio = saveAs(QStringLiteral("radio.dat"));
    // Both indices are set to 2, so the boxes and the title that follow come out in the second
    // language.
    app.LangIndex = app.PrevLangIndex = 2;
    edit();
    // The first answer goes to the unsaved-changes question. The second cancels the clearing
    // warning, so BeepTone keeps the edit.
    prompter.answers = {MsgAnswer::No, MsgAnswer::Cancel};  // unsaved changes: go on
    main->menuAction("mnuFileNew")->trigger();
    ASSERT_EQ(prompter.shown.size(), 2);
    EXPECT_EQ(prompter.shown[1].text, QStringLiteral("所有数据将被清空。"));
    EXPECT_EQ(prompter.shown[1].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(prompter.shown[1].icon, MsgIcon::Warning);
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.BeepTone, 1);

    // Opens a second window, so the count below shows that New leaves only the channel window.
    main->menuAction("mnuTVChannel")->trigger();
    // No again for the unsaved edit, which is still present because the first New was cancelled.
    prompter.answers = {MsgAnswer::No};
    main->menuAction("mnuFileNew")->trigger();  // then answered OK
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.BeepTone, 0);
    // New resets the codeplug to defaults but keeps DocFileName, and the title still shows that
    // name.
    EXPECT_EQ(app.doc.DocFileName, radio);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("ZELT[28.0000 - 29.6950 MHz][文件名:radio.dat]"));
    EXPECT_EQ(openCount(), 1);

    // A following Save offers to overwrite the file opened before.
    prompter.clear();
    prompter.answers = {MsgAnswer::Cancel};
    main->menuAction("mnuFileSave")->trigger();
    EXPECT_EQ(prompter.texts(), QStringList({"\"radio.dat\"文件将被覆盖，是否继续？"}));
}

TEST_F(ShellDocs, InitialSettingLoadsTheFactoryFileAndReopensTheChannelWindow) {
    start();
    // Opens the option window, so the checks can see Initial Setting leave only the channel
    // window.
    main->menuAction("mnuOptFeature")->trigger();
    edit(2);
    prompter.answers = {MsgAnswer::No};  // unsaved changes: go on
    // Loads the factory data, which resets BeepTone to 0. The unsaved-changes question is the only
    // box shown.
    main->menuAction("MnuInitial")->trigger();
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.BeepTone, 0);
    EXPECT_EQ(openCount(), 1);
    EXPECT_TRUE(main->openWindow(DocKind::ChannelInfo));
    EXPECT_EQ(prompter.texts(), QStringList{kModified});
}
