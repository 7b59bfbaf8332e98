// The main window's radio commands against a scripted radio behind a fake port whose replies
// arrive from the event loop: cancelling a read or a write from the progress window, and
// starting the program version for the radio's firmware with a modified document.
#include "../core/test_link_fakes.h"
#include "app/doccommands.h"
#include "app/ui/frmprogress.h"
#include "app/ui/radiosafety.h"
#include "files/backups.h"
#include "files/datacompare.h"
#include "files/datafile.h"
#include "test_shell_fixture.h"

#include <QPushButton>

#include <algorithm>

using namespace zelt;
using namespace zelt::test;

namespace {

const QString kInterrupted = QStringLiteral(
    "The write was interrupted. The radio may now hold part of the new data: write again before "
    "you use it.");
const QString kModified = QStringLiteral("File has been modify,save it now?");

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class ShellRadioCancel : public ShellFixture {
  protected:
    FakePort port;
    FakeRadio radio;
    FakeLauncher launcher;
    QTimer pump;
    // Runs before each reply is handed over; returns false to hand over nothing this turn.
    std::function<bool()> beforeReply;

    void SetUp() override {
        ShellFixture::SetUp();
        linkPort = &port;
        app.launcher = &launcher;
        port.responder = [this](const QByteArray& f) { return radio.answer(f); };
        // One reply per turn of the event loop, as a serial line delivers them; the engine's
        // real 300 ms reply timer never runs out meanwhile.
        pump.setInterval(0);
        QObject::connect(&pump, &QTimer::timeout, &pump, [this] {
            if (!beforeReply || beforeReply()) port.deliverOne();
        });
        start();
        pump.start();
    }
    void TearDown() override {
        pump.stop();
        ShellFixture::TearDown();
    }
    int blocksSent() const {
        int n = 0;
        for (const QByteArray& f : port.frames) n += FrameAddr(f) >= 0 ? 1 : 0;
        return n;
    }
    // A titled document on disk, then edited: modified.
    QString savedAndEdited() {
        app.doc.DocFileName = path(QStringLiteral("mine.dat"));
        EXPECT_TRUE(WriteDocFiles(app));
        app.doc.cp.RadioSet.Opt.MonLevel = Int(app.doc.cp.RadioSet.Opt.MonLevel == 3 ? 4 : 3);
        EXPECT_TRUE(IsDocModified(app.doc.cp));
        return app.doc.DocFileName;
    }
    bool writeFromMenu() {
        main->menuAction("mnuWriteToRadio")->trigger();
        return waitUntil([&] { return !prompter.shown.isEmpty() && !main->engine().busy(); },
                         30000);
    }
};

// Cancel and Escape end a read or a write half-way as a failure: the port closes, nothing of a
// read is kept (document, name, modified state, no backup), and a write says it was
// interrupted.
TEST_F(ShellRadioCancel, CancelOrEscapeEndsATransferAndKeepsNothing) {
    FrmProgress* progress = main->progressWindow();
    ASSERT_NE(progress->cancelButton(), nullptr);
    const QString name = savedAndEdited();
    const QByteArray onDisk = fileBytes(name);
    Codeplug inRadio = app.doc.cp;
    inRadio.RadioSet.Opt.BeepTone = Int(1 - inRadio.RadioSet.Opt.BeepTone);
    ClearImage(radio.memory);
    PackImage(inRadio, radio.memory);
    const Codeplug before = app.doc.cp;

    for (bool write : {false, true}) {
        for (bool escape : {false, true}) {
            SCOPED_TRACE(std::string(write ? "write" : "read") +
                         (escape ? ", Escape" : ", Cancel"));
            prompter.clear();
            port.frames.clear();
            // The read's own question about the modified document: not saved.
            prompter.answers = write ? std::deque<MsgAnswer>{MsgAnswer::Ok}
                                     : std::deque<MsgAnswer>{MsgAnswer::No, MsgAnswer::Ok};
            int sentAtCancel = -1;
            beforeReply = [&] {
                if (sentAtCancel >= 0 || blocksSent() < 40) return true;
                sentAtCancel = int(port.frames.size());
                EXPECT_TRUE(progress->isVisible());
                EXPECT_EQ(progress->cancelButton()->text(), QStringLiteral("&Cancel"));
                if (escape)
                    QTest::keyClick(progress, Qt::Key_Escape);
                else
                    QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
                return false;
            };
            // Every message after the cancel comes once the progress window has gone.
            prompter.onShow = [&](const ScriptedPrompter::Shown&) {
                if (sentAtCancel >= 0) {
                    EXPECT_FALSE(progress->isVisible());
                }
            };
            if (write) {
                ASSERT_TRUE(writeFromMenu());
            } else {
                runRadioCommand(main->menuAction("mnuReadFromRadio"));
            }
            beforeReply = nullptr;
            prompter.onShow = nullptr;
            ASSERT_GT(sentAtCancel, 0);
            EXPECT_EQ(int(port.frames.size()), sentAtCancel);  // nothing more went out
            EXPECT_FALSE(port.isOpen());
            EXPECT_FALSE(progress->isVisible());
            EXPECT_FALSE(main->engine().busy());
            QStringList texts = prompter.texts();
            if (!write) texts.removeFirst();  // the modified document
            EXPECT_EQ(texts.mid(1), write ? QStringList{kInterrupted} : QStringList{});
            if (write) {
                EXPECT_EQ(prompter.shown.last().icon, MsgIcon::Warning);
            }

            EXPECT_TRUE(EncodeRadioSet(app.doc.cp.RadioSet) == EncodeRadioSet(before.RadioSet));
            EXPECT_EQ(app.doc.DocFileName, name);
            EXPECT_EQ(app.doc.DocUntitled, 0);
            EXPECT_TRUE(IsDocModified(app.doc.cp));
            EXPECT_EQ(fileBytes(name), onDisk);
            EXPECT_TRUE(BackupStore(BackupStore::DefaultFolder()).list().isEmpty());
        }
    }
}

// With Verify after Write on, a write that completed and a read-back the user cancels (Cancel,
// Escape, or Cancel to "Check Connection" when the radio stops answering) is no failed verify:
// the write's completion, then that the radio was not checked, with a warning icon, in the
// current language.
TEST_F(ShellRadioCancel, ACancelledReadBackSaysTheWriteCompletedAndTheRadioWasNotChecked) {
    FrmProgress* progress = main->progressWindow();
    main->menuAction("mnuVerifyAfterWrite")->trigger();
    ASSERT_TRUE(main->safety().verifyAfterWrite());
    enum class Way { CancelButton, Escape, RadioStops };
    struct Case {
        const char* name;
        Way way;
        int lang;
        const char* expected;
    };
    const Case cases[] = {
        {"Cancel", Way::CancelButton, 1,
         "Write Data Completed.\nThe radio was not checked: the read-back was cancelled."},
        {"Escape", Way::Escape, 2, "写入数据完成。\n未校验对讲机数据：读回已取消。"},
        {"Check Connection, Cancel", Way::RadioStops, 1,
         "Write Data Completed.\nThe radio was not checked: the read-back was cancelled."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.LangIndex = c.lang;
        main->Change_Language();
        prompter.clear();
        port.frames.clear();
        // The confirmation; then, where the radio stops, Cancel to "Check Connection".
        prompter.answers = {MsgAnswer::Ok, MsgAnswer::Cancel};
        bool cancelled = false;
        beforeReply = [&] {
            // The radio that stops hands over nothing more: the 300 ms reply timer runs out.
            if (cancelled) return c.way != Way::RadioStops;
            const bool verifying = main->engine().OpKind() == LinkEngine::kOpRead;
            if (!verifying || main->engine().LastPercent() < 10) return true;
            cancelled = true;
            if (c.way == Way::RadioStops) return false;
            EXPECT_TRUE(progress->isVisible());
            if (c.way == Way::Escape)
                QTest::keyClick(progress, Qt::Key_Escape);
            else
                QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
            return false;
        };
        ASSERT_TRUE(writeFromMenu());
        ASSERT_TRUE(
            waitUntil([&] { return !main->engine().busy() && prompter.shown.size() >= 2; }, 30000));
        beforeReply = nullptr;
        EXPECT_TRUE(cancelled);
        const auto written = std::count_if(port.frames.begin(), port.frames.end(), [](auto& f) {
            return FrameAddr(f) >= 0 && static_cast<unsigned char>(f.at(0)) == proto::kBlockMark;
        });
        EXPECT_EQ(written, 1012);
        QStringList texts = prompter.texts();
        if (c.way == Way::RadioStops) {
            ASSERT_GE(texts.size(), 3);
            EXPECT_EQ(prompter.shown[1].id, Msg::CheckConnection);
            texts.removeAt(1);
        }
        ASSERT_EQ(texts.size(), 2) << texts.join('|').toStdString();
        EXPECT_EQ(texts[1], QString::fromUtf8(c.expected));
        EXPECT_EQ(prompter.shown.last().icon, MsgIcon::Warning);
        EXPECT_FALSE(port.isOpen());
        EXPECT_FALSE(progress->isVisible());
    }
}

// Yes to the program version for the radio's firmware, with a modified document: asked as the
// other replacing commands ask. Yes saves before the other program starts (a save that does not
// happen starts nothing), No starts it without saving, Cancel starts nothing and lets the radio
// have its "END".
TEST_F(ShellRadioCancel, StartingAnotherVersionAsksToSaveFirst) {
    app.versions.VersionPairs = QStringList{"V100", "V100", "V102", "V101"};
    radio.version = "V101";
    struct Case {
        const char* name;
        bool modified;
        bool untitled;  // Yes then needs Save As, which the user cancels
        MsgAnswer answer;
        bool starts;
        bool saved;
    };
    const Case cases[] = {
        {"Yes", true, false, MsgAnswer::Yes, true, true},
        {"Yes, Save As cancelled", true, true, MsgAnswer::Yes, false, false},
        {"No", true, false, MsgAnswer::No, true, false},
        {"Cancel", true, false, MsgAnswer::Cancel, false, false},
        {"not modified", false, false, MsgAnswer::Ok, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        launcher.started.clear();
        port.frames.clear();
        const QString name = savedAndEdited();
        const QByteArray onDisk = fileBytes(name);
        if (c.untitled) app.doc.DocUntitled = -1;
        if (!c.modified) {
            ASSERT_TRUE(WriteDocFiles(app));
        }
        const QByteArray expectedOnDisk = c.modified ? onDisk : fileBytes(name);
        bool modifiedAtStart = true;
        launcher.onStart = [&] { modifiedAtStart = IsDocModified(app.doc.cp); };
        prompter.clear();
        prompter.answers = {MsgAnswer::Ok, MsgAnswer::Yes, c.answer};
        ASSERT_TRUE(writeFromMenu());

        const QStringList texts = prompter.texts();
        ASSERT_GE(texts.size(), 2);
        EXPECT_EQ(texts[1], VerMismatchText("V100", "V101", 0, 1));
        const bool asked = texts.size() > 2 && texts[2] == kModified;
        EXPECT_EQ(asked, c.modified);
        if (asked) {
            EXPECT_EQ(prompter.shown[2].buttons, MsgButtons::YesNoCancel);
        }
        EXPECT_EQ(launcher.started.size(), c.starts ? 1 : 0);
        if (c.starts) {
            EXPECT_EQ(modifiedAtStart, c.modified && !c.saved);
        }
        EXPECT_EQ(IsDocModified(app.doc.cp), c.modified && !c.saved);
        EXPECT_EQ(fileBytes(name) != expectedOnDisk, c.saved);
        // Kept: the radio is told the exchange is over. Started: the port was let go first.
        EXPECT_EQ(port.frames.last(), c.starts ? IdentityRequestFrame() : EndFrame());
        EXPECT_EQ(blocksSent(), 0);
        EXPECT_FALSE(port.isOpen());
        EXPECT_FALSE(texts.contains(kInterrupted));
    }
}
