// The document is never lost by a command that fails or replaces it: a refused Open keeps the
// document, its name and its windows; New and Initial Setting ask about unsaved changes first;
// lists never change under a passing mouse wheel.
#include "files/datacompare.h"
#include "files/datafile.h"
#include "test_shell_fixture.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>

using namespace zelt;
using namespace zelt::test;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString kModified = QStringLiteral("File has been modify,save it now?");

// One notch of a real mouse wheel over the middle of w, down or up (a spontaneous event, so
// the application's focus rules apply as they do for the user's mouse).
void wheelOver(QWidget* w, bool down = true) {
    const QPointF local = QRectF(w->rect()).center();
    QWheelEvent e(local, w->mapToGlobal(local), QPoint(), QPoint(0, down ? -120 : 120),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::sendEvent(w, &e);
}

// The main file the document saves to right now.
QByteArray mainFileOf(const Codeplug& cp) {
    Codeplug staged = cp;
    staged.CopyToFileBuf();
    return EncodeRadioSet(staged.FileRadioSet);
}

}  // namespace

class ShellSafety : public ShellFixture {
  protected:
    QString radio;
    QByteArray savedMain, savedChannels;

    // Starts the program with a document saved as radio.dat and an unsaved edit.
    void startWithEditedFile() {
        start();
        radio = path(QStringLiteral("radio.dat"));
        files.saveAnswers.push_back(radio);
        main->menuAction("mnuFileSaveAs")->trigger();
        savedMain = readAll(radio);
        savedChannels = readAll(ChannelFileName(radio));
        ASSERT_EQ(savedMain.size(), kMainFileSize);
        app.doc.cp.RadioSet.Opt.BeepTone = 1;
        ASSERT_TRUE(IsDocModified(app.doc.cp));
        prompter.clear();
    }
    bool fileUnchanged() const {
        return readAll(radio) == savedMain && readAll(ChannelFileName(radio)) == savedChannels;
    }
};

TEST_F(ShellSafety, ARefusedFileLeavesTheDocumentItsNameAndItsWindows) {
    struct Refused {
        const char* name;
        std::function<void(const QString& dat)> make;
        QString message;
    };
    const QByteArray good = [this] {
        start();
        const QString p = path(QStringLiteral("good.dat"));
        files.saveAnswers.push_back(p);
        main->menuAction("mnuFileSaveAs")->trigger();
        return readAll(p);
    }();
    const QByteArray goodChannels = readAll(path(QStringLiteral("good.fre")));
    ASSERT_FALSE(goodChannels.isEmpty());
    auto write = [](const QString& p, const QByteArray& bytes) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const Refused cases[] = {
        {"other data version",
         [&](const QString& dat) {
             write(dat, QByteArray("V999") + good.mid(4));
             write(ChannelFileName(dat), goodChannels);
         },
         QString()},
        {"count 41",
         [&](const QString& dat) {
             RadioSetRec rs;
             ASSERT_TRUE(DecodeRadioSet(good, rs));
             rs.ChCount[0][1] = 41;
             write(dat, EncodeRadioSet(rs));
             write(ChannelFileName(dat), goodChannels);
         },
         QStringLiteral("file error.")},
        {"short channel file",
         [&](const QString& dat) {
             write(dat, good);
             write(ChannelFileName(dat), goodChannels.chopped(1));
         },
         QStringLiteral("file error.")},
        {"picture named .dat",
         [&](const QString& dat) {
             write(dat, readAll(QStringLiteral(ZELT_ROOT_DIR) + "/V100/PIC/BK_1.jpg"));
         },
         QString()},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        main.reset();
        files = ScriptedFileChooser();
        startWithEditedFile();
        main->menuAction("mnuTVChannel")->trigger();
        main->menuAction("mnuOptFeature")->trigger();
        const QStringList windows = openTitles();
        const QString caption = main->windowTitle();
        const Codeplug before = app.doc.cp;

        const QString refused = path(QStringLiteral("refused.dat"));
        c.make(refused);
        const QByteArray refusedMain = readAll(refused);
        const QByteArray refusedChannels = readAll(ChannelFileName(refused));
        prompter.answers = {MsgAnswer::No, MsgAnswer::No};  // keep the edit; no other version
        files.openAnswers.push_back(refused);
        main->menuAction("mnuFileOpen")->trigger();
        ASSERT_GE(prompter.shown.size(), 2);
        EXPECT_EQ(prompter.shown[0].text, kModified);
        if (!c.message.isEmpty()) {
            // "file error." goes on with the file and the reason on a second line.
            EXPECT_EQ(prompter.shown.last().text.section(QLatin1Char('\n'), 0, 0), c.message);
        }

        EXPECT_EQ(app.doc.DocFileName, radio);
        EXPECT_EQ(app.doc.DocUntitled, 0);
        EXPECT_EQ(main->windowTitle(), caption);
        EXPECT_EQ(openTitles(), windows);
        EXPECT_EQ(mainFileOf(app.doc.cp), mainFileOf(before));
        EXPECT_TRUE(IsDocModified(app.doc.cp));

        // Save goes to the document's own file; the refused file stays as it was.
        prompter.clear();
        prompter.answers = {MsgAnswer::Ok};
        main->menuAction("mnuFileSave")->trigger();
        EXPECT_EQ(prompter.texts(), QStringList({"\"radio.dat\"file will be Overwrite,Continue?"}));
        EXPECT_EQ(readAll(radio), mainFileOf(before));
        EXPECT_EQ(readAll(refused), refusedMain);
        EXPECT_EQ(readAll(ChannelFileName(refused)), refusedChannels);

        // So does Exit > Yes.
        app.doc.cp.RadioSet.Opt.BeepTone = 2;
        const QByteArray exitSave = mainFileOf(app.doc.cp);
        prompter.answers = {MsgAnswer::Yes};
        EXPECT_TRUE(main->close());
        EXPECT_EQ(readAll(radio), exitSave);
        EXPECT_EQ(readAll(refused), refusedMain);
        EXPECT_EQ(readAll(ChannelFileName(refused)), refusedChannels);
    }
}

// Toolbar New, menu New and Initial Setting replace the document: with unsaved changes each
// asks first, as Open does.
TEST_F(ShellSafety, CommandsThatReplaceTheDocumentAskAboutUnsavedChanges) {
    struct Command {
        const char* name;
        std::function<void(FrmMain&)> run;
        bool asksToClear;  // menu New: "All data will be cleared." follows
    };
    const Command commands[] = {
        {"toolbar New", [](FrmMain& m) { m.toolButton("新建")->trigger(); }, false},
        {"menu New", [](FrmMain& m) { m.menuAction("mnuFileNew")->trigger(); }, true},
        {"Initial Setting", [](FrmMain& m) { m.menuAction("MnuInitial")->trigger(); }, false},
    };
    for (const Command& c : commands) {
        for (MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::No, MsgAnswer::Yes}) {
            SCOPED_TRACE(
                QStringLiteral("%1, answer %2").arg(c.name).arg(int(answer)).toStdString());
            main.reset();
            files = ScriptedFileChooser();
            startWithEditedFile();
            main->menuAction("mnuOptFeature")->trigger();
            const QByteArray edited = mainFileOf(app.doc.cp);
            prompter.answers = {answer, MsgAnswer::Ok};
            c.run(*main);

            ASSERT_FALSE(prompter.shown.isEmpty());
            EXPECT_EQ(prompter.shown[0].text, kModified);
            EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::YesNoCancel);
            EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Warning);
            const bool goesOn = answer != MsgAnswer::Cancel;
            QStringList expected{kModified};
            if (c.asksToClear && goesOn) expected << QStringLiteral("All data will be cleared.");
            EXPECT_EQ(prompter.texts(), expected);
            if (answer == MsgAnswer::Yes) {
                EXPECT_EQ(readAll(radio), edited);  // saved before it was replaced
            } else {
                EXPECT_TRUE(fileUnchanged());
            }
            EXPECT_EQ(app.doc.cp.RadioSet.Opt.BeepTone, goesOn ? 0 : 1);
            EXPECT_EQ(openCount(), goesOn ? 1 : 2);
        }
    }
    // An unchanged document is replaced without the question.
    main.reset();
    prompter.clear();
    start();
    main->toolButton("新建")->trigger();
    main->menuAction("MnuInitial")->trigger();
    EXPECT_TRUE(prompter.shown.isEmpty());
}

// Every list in every window ignores a wheel turned over it until it has the keyboard focus.
TEST_F(ShellSafety, ListsTakeTheWheelOnlyWithKeyboardFocus) {
    ShellOptions options;
    options.allLanguages = true;  // the language list then has two entries
    start(options);
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    for (const char* window : {"mnuOptFeature", "mnuToneTips", "mnuTVChannel"})
        main->menuAction(window)->trigger();
    ASSERT_EQ(openCount(), 4);
    const QByteArray before = mainFileOf(app.doc.cp);
    auto wheelAll = [](QWidget* root) {
        int turned = 0;
        for (QComboBox* list : root->findChildren<QComboBox*>()) {
            if (!list->isVisible() || !list->isEnabled() || list->count() < 2) continue;
            const int index = list->currentIndex();
            wheelOver(list, index < list->count() - 1);  // towards an item that exists
            EXPECT_EQ(list->currentIndex(), index) << list->objectName().toStdString();
            EXPECT_FALSE(list->hasFocus()) << list->objectName().toStdString();
            ++turned;
        }
        for (QAbstractSpinBox* box : root->findChildren<QAbstractSpinBox*>()) {
            if (!box->isVisible()) continue;
            const QString text = box->text();
            wheelOver(box);
            EXPECT_EQ(box->text(), text) << box->objectName().toStdString();
            ++turned;
        }
        return turned;
    };
    EXPECT_GT(wheelAll(main.get()), 10);
    EXPECT_EQ(mainFileOf(app.doc.cp), before);
    EXPECT_FALSE(IsDocModified(app.doc.cp));

    // The settings dialogs' lists too.
    for (const char* dialog : {"mnuComm", "mnuLanguage"}) {
        SCOPED_TRACE(dialog);
        QAction* action = main->menuAction(dialog);
        ASSERT_TRUE(action);
        int turned = -1;
        whenModal([&](QWidget* w) {
            // The keyboard on a button, as after a click on it.
            if (auto* button = w->findChild<QPushButton*>()) button->setFocus();
            turned = wheelAll(w);
            static_cast<QDialog*>(w)->reject();
        });
        action->trigger();
        EXPECT_GT(turned, 0);
    }

    // With the keyboard focus a list takes the wheel as usual.
    auto* mode = main->findChild<QComboBox*>(QStringLiteral("Combo2"));
    ASSERT_TRUE(mode);
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    mode->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(mode->hasFocus());
    const int index = mode->currentIndex();
    wheelOver(mode, index == 0);
    EXPECT_EQ(mode->currentIndex(), 1 - index);
}

// Settings kept outside the option record and the work mode count as changes: Exit asks.
TEST_F(ShellSafety, EveryStoredSettingCountsAsAChange) {
    for (const char* name : {"Combo1_29", "Combo1_33", "Combo2"}) {
        SCOPED_TRACE(name);
        main.reset();
        prompter.clear();
        start();
        main->menuAction("mnuOptFeature")->trigger();
        auto* list = main->findChild<QComboBox*>(QString::fromLatin1(name));
        ASSERT_TRUE(list);
        ASSERT_FALSE(IsDocModified(app.doc.cp));
        // Picked from the list's pop-up with the keyboard, as a user does.
        const int index = list->currentIndex() == 0 ? 1 : 0;
        list->setFocus(Qt::MouseFocusReason);
        list->showPopup();
        QAbstractItemView* view = list->view();
        view->setCurrentIndex(view->model()->index(index, list->modelColumn()));
        QTest::keyClick(view, Qt::Key_Return);
        ASSERT_EQ(list->currentIndex(), index);

        prompter.answers = {MsgAnswer::Cancel};
        EXPECT_FALSE(main->close());
        EXPECT_EQ(prompter.texts(), QStringList{kModified});
    }
}
