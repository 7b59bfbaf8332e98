// Read from Radio and Write to Radio from the main window, against the virtual radio on a
// pseudo-terminal, with the progress window driven by the link engine.
#include "app/commands/edithistory.h"
#include "app/ui/frmprogress.h"
#include "files/datacompare.h"
#include "files/datafile.h"
#include "model/image.h"
#include "test_shell_radio_fixture.h"

#include <QLabel>
#include <QProgressBar>
#include <QThread>

#include <algorithm>

using namespace zelt;
using namespace zelt::test;

namespace {

const QString kReadConfirm = QStringLiteral("Read data from radio.\r\nDo you wish continue?");
const QString kWriteConfirm = QStringLiteral("Write data to radio.\r\nDo you wish continue?");

}  // namespace

class ShellRadio : public ShellRadioTest {};

TEST_F(ShellRadio, ReadsAndWritesTheRadioFromTheMenus) {
    // The radio holds a codeplug that differs from the program's in one option.
    Codeplug inRadio = app.doc.cp;
    inRadio.RadioSet.Opt.BeepTone = 1;
    radio.setMemory(packed(inRadio));
    main->menuAction("mnuOptFeature")->trigger();
    ASSERT_EQ(openCount(), 2);

    runRadioCommand(main->menuAction("mnuReadFromRadio"));
    EXPECT_EQ(WithoutRetries(prompter.texts()),
              QStringList({kReadConfirm, "Read Data Completed."}));
    EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::OkCancel);
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.BeepTone, 1);
    const RadioImage sent = packed(inRadio), readBack = packed(app.doc.cp);
    EXPECT_TRUE(std::equal(sent.begin(), sent.begin() + kImageWriteEnd + 1, readBack.begin()));
    EXPECT_FALSE(main->engine().busy());
    EXPECT_EQ(openCount(), 1);
    EXPECT_TRUE(main->openWindow(DocKind::ChannelInfo));
    EXPECT_EQ(app.doc.DocFileName, QStringLiteral("new.dat"));
    EXPECT_EQ(app.doc.DocUntitled, -1);
    EXPECT_TRUE(IsDocModified(app.doc.cp));
    EXPECT_EQ(main->windowTitle(),
              QStringLiteral("ZELT[28.0000 - 29.6950 MHz][File Name:new.dat]"));
    FrmProgress* progress = main->progressWindow();
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(progress->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("Read data from radio"));
    EXPECT_EQ(progress->captionLabel()->text(), QStringLiteral("Completion percentage:"));
    EXPECT_EQ(progress->bar()->value(), 100);
    EXPECT_EQ(progress->percentLabel()->text(), QStringLiteral("100%"));
    // Label1 ends just left of Label2.
    EXPECT_LE(progress->captionLabel()->geometry().right(), progress->percentLabel()->x());

    // Write an edited codeplug back; the toolbar button starts it after a short delay.
    prompter.clear();
    app.doc.cp.RadioSet.Opt.BeepTone = 0;
    app.doc.cp.RadioSet.Opt.MonLevel = 3;
    const RadioImage expected = packed(app.doc.cp);
    main->toolButton("WriteRadio")->trigger();
    EXPECT_TRUE(prompter.shown.isEmpty());
    ASSERT_TRUE(
        waitUntil([&] { return !prompter.shown.isEmpty() && !main->engine().busy(); }, 30000));
    EXPECT_EQ(WithoutRetries(prompter.texts()),
              QStringList({kWriteConfirm, "Write Data Completed."}));
    EXPECT_EQ(progress->windowTitle(), QStringLiteral("Write data to radio"));
    const sim::Memory written = radio.memory();
    EXPECT_TRUE(
        std::equal(expected.begin(), expected.begin() + kImageWriteEnd + 1, written.begin()));
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.MonLevel, 3);  // a write leaves the codeplug alone
    EXPECT_EQ(openCount(), 1);
}

// The read runs from the main loop: the command returns at once with the transfer under way and
// the progress window up, events are handled by the main loop meanwhile (none inside the
// command), and the document is replaced only at the engine's end, once the last block is in
// and the progress window has closed.
TEST_F(ShellRadio, AReadRunsFromTheMainLoopAndReplacesTheDocumentAtItsEnd) {
    Codeplug inRadio = app.doc.cp;
    inRadio.RadioSet.Opt.MonLevel = 3;
    radio.setMemory(packed(inRadio));
    const Int monLevel = app.doc.cp.RadioSet.Opt.MonLevel;
    ASSERT_NE(monLevel, 3);
    FrmProgress* progress = main->progressWindow();
    int percentAtReplace = -1;
    bool progressUpAtReplace = true;
    QObject::connect(&app.notifier, &DocNotifier::documentReplaced, main.get(), [&] {
        percentAtReplace = main->engine().LastPercent();
        progressUpAtReplace = progress->isVisible();
    });
    int levelOfPosted = -1;
    bool busyAtPosted = false;
    QTimer::singleShot(0, main.get(), [&] {
        levelOfPosted = QThread::currentThread()->loopLevel();
        busyAtPosted = main->engine().busy();
    });

    main->menuAction("mnuReadFromRadio")->trigger();
    EXPECT_EQ(levelOfPosted, -1);  // nothing was handled inside the command
    EXPECT_TRUE(main->engine().busy());
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.MonLevel, monLevel);

    ASSERT_TRUE(waitUntil([&] { return !main->engine().busy(); }, 60000));
    EXPECT_EQ(levelOfPosted, 1);  // the test's wait, standing for the main loop
    EXPECT_TRUE(busyAtPosted);
    EXPECT_EQ(percentAtReplace, 100);
    EXPECT_FALSE(progressUpAtReplace);
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.MonLevel, 3);
    EXPECT_EQ(WithoutRetries(prompter.texts()),
              QStringList({kReadConfirm, "Read Data Completed."}));
}

TEST_F(ShellRadio, ClosingTheProgressWindowEndsTheReadAsAFailure) {
    main->menuAction("mnuToneTips")->trigger();
    const Int beepTone = app.doc.cp.RadioSet.Opt.BeepTone;
    radio.setPaced(true);  // about 28 s for a whole read: plenty of time to close the window
    FrmProgress* progress = main->progressWindow();
    bool closed = false;
    auto* poll = new QTimer(main.get());
    QObject::connect(poll, &QTimer::timeout, poll, [&] {
        if (progress->isVisible() && progress->bar()->value() >= 1) {
            poll->stop();
            closed = static_cast<QWidget*>(progress)->close();  // as by the window frame
        }
    });
    poll->start(10);
    runRadioCommand(main->menuAction("mnuReadFromRadio"));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(main->engine().busy());
    EXPECT_EQ(WithoutRetries(prompter.texts()), QStringList({kReadConfirm}));  // no completion
    EXPECT_EQ(app.doc.cp.RadioSet.Opt.BeepTone, beepTone);
    EXPECT_EQ(openCount(), 2);

    // The port was closed: the next read opens it again and completes.
    radio.setPaced(false);
    prompter.clear();
    runRadioCommand(main->menuAction("mnuReadFromRadio"));
    EXPECT_EQ(WithoutRetries(prompter.texts()),
              QStringList({kReadConfirm, "Read Data Completed."}));
    const RadioImage read = main->engine().image();
    const sim::Memory inRadio = radio.memory();
    EXPECT_TRUE(std::equal(read.begin(), read.end(), inRadio.begin()));
}

TEST_F(ShellRadio, APortThatCannotBeOpenedIsReportedAndNothingRuns) {
    app.PortPath = install.dir.filePath(QStringLiteral("no-such-device"));
    runRadioCommand(main->toolButton("ReadRadio"));
    // One box: the catalogue message, then why (the device is not there).
    ASSERT_EQ(prompter.shown.size(), 1);
    const QString text = prompter.shown[0].text;
    EXPECT_TRUE(
        text.startsWith("Cannot Open Communication Port.\n\n" + app.PortPath + " is not there"))
        << text.toStdString();
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Error);
    EXPECT_FALSE(main->engine().busy());
    EXPECT_FALSE(main->progressWindow()->isVisible());
}

// A read replaces the document: unsaved changes are asked about first, as Open does.
TEST_F(ShellRadio, ReadAsksAboutUnsavedChangesFirst) {
    const QString kModified = QStringLiteral("File has been modify,save it now?");
    const Int monLevel = app.doc.cp.RadioSet.Opt.MonLevel;
    ASSERT_NE(monLevel, 3);
    Codeplug inRadio = app.doc.cp;
    inRadio.RadioSet.Opt.MonLevel = 3;
    radio.setMemory(packed(inRadio));
    const QString saved = path(QStringLiteral("radio.dat"));
    auto bytes = [](const QString& p) {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    ASSERT_NE(inRadio.RadioSet.Opt.BeepTone, 1);
    for (MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::No, MsgAnswer::Yes}) {
        SCOPED_TRACE(int(answer));
        app.doc.cp.RadioSet.Opt.BeepTone = inRadio.RadioSet.Opt.BeepTone;
        files.saveAnswers.push_back(saved);
        main->menuAction("mnuFileSaveAs")->trigger();
        const QByteArray main0 = bytes(saved), channels0 = bytes(ChannelFileName(saved));
        app.doc.cp.RadioSet.Opt.BeepTone = 1;
        Codeplug staged = app.doc.cp;
        staged.CopyToFileBuf();
        const QByteArray edited = EncodeRadioSet(staged.FileRadioSet);
        prompter.clear();
        prompter.answers = {answer, MsgAnswer::Ok};
        runRadioCommand(main->menuAction("mnuReadFromRadio"));

        const bool reads = answer != MsgAnswer::Cancel;
        QStringList expected{kModified};
        if (reads) expected << kReadConfirm << QStringLiteral("Read Data Completed.");
        EXPECT_EQ(WithoutRetries(prompter.texts()), expected);
        EXPECT_EQ(bytes(saved), answer == MsgAnswer::Yes ? edited : main0);
        EXPECT_EQ(bytes(ChannelFileName(saved)), channels0);
        EXPECT_EQ(app.doc.cp.RadioSet.Opt.MonLevel, reads ? 3 : monLevel);
        EXPECT_EQ(app.doc.cp.RadioSet.Opt.BeepTone, reads ? inRadio.RadioSet.Opt.BeepTone : 1);
        // Back to a titled, edited document for the next answer.
        app.doc.cp.RadioSet.Opt.MonLevel = monLevel;
    }
}

TEST_F(ShellRadio, AReadFromTheRadioClearsTheUndoHistory) {
    radio.setMemory(packed(app.doc.cp));
    main->history().push(
        new SetSettingsCommand(app.doc, EditKind::OptionFeatures, EditPlace{},
                               {{[](RadioSetRec& r) -> Int& { return r.Opt.BeepTone; },
                                 1 - app.doc.cp.RadioSet.Opt.BeepTone}}));
    ASSERT_TRUE(main->menuAction("mnuEditUndo")->isEnabled());
    prompter.answers = {MsgAnswer::No, MsgAnswer::Ok};  // unsaved changes: not saved
    runRadioCommand(main->menuAction("mnuReadFromRadio"));
    ASSERT_TRUE(prompter.texts().contains(QStringLiteral("Read Data Completed.")));
    EXPECT_FALSE(main->menuAction("mnuEditUndo")->isEnabled());
    EXPECT_FALSE(main->menuAction("mnuEditRedo")->isEnabled());
}
