// The program's own message boxes and file dialogs, driven through the keyboard and their
// widgets instead of the scripted stand-ins the other shell tests use.
#include "app/ui/filechooser.h"
#include "app/ui/qtprompter.h"
#include "files/datacompare.h"
#include "test_shell_fixture.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace zelt;
using namespace zelt::test;

namespace {

// Hands every modal window that opens while it lives to `handle`, one after the other, and
// keeps their titles and texts. A window the handler leaves open is not handed over again.
class ModalDriver {
  public:
    explicit ModalDriver(std::function<void(QWidget*)> handle) : handle_(std::move(handle)) {
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w == last_) return;
            last_ = w;
            auto* box = qobject_cast<QMessageBox*>(w);
            seen << (box ? box->text() : w->metaObject()->className());
            handle_(w);
        });
        timer_.start(5);
    }
    QStringList seen;

  private:
    std::function<void(QWidget*)> handle_;
    QTimer timer_;
    QPointer<QWidget> last_;
};

}  // namespace

class ShellQtDialogs : public ShellFixture {};

// Escape on the unsaved-changes question is Cancel: New does nothing, the edit stays, nothing is
// asked or saved after it. (A box answered otherwise would lead to a second box, also escaped,
// so a wrong answer fails here instead of blocking.)
TEST_F(ShellQtDialogs, EscapeOnTheUnsavedChangesQuestionCancelsTheCommand) {
    start();
    main->menuAction("mnuOptFeature")->trigger();
    const Int beepTone = Int(1 - app.doc.cp.RadioSet.Opt.BeepTone);
    app.doc.cp.RadioSet.Opt.BeepTone = beepTone;  // an edit not yet saved
    ASSERT_TRUE(IsDocModified(app.doc.cp));
    const QString caption = main->windowTitle();

    QtPrompter real(main.get());
    real.setLanguage([this] { return app.LangIndex; });
    app.prompter = &real;
    ModalDriver escape([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    for (const char* command : {"mnuFileNew", "mnuFileOpen", "MnuInitial"}) {
        SCOPED_TRACE(command);
        escape.seen.clear();
        main->menuAction(command)->trigger();
        EXPECT_EQ(escape.seen, QStringList{QStringLiteral("File has been modify,save it now?")});
        EXPECT_EQ(app.doc.cp.RadioSet.Opt.BeepTone, beepTone);
        EXPECT_TRUE(IsDocModified(app.doc.cp));
        EXPECT_EQ(openCount(), 2);
        EXPECT_EQ(main->windowTitle(), caption);
    }
    EXPECT_EQ(files.openCalls, 0);
    EXPECT_EQ(files.saveCalls, 0);
    app.prompter = &prompter;
}

// The save dialog gives the typed name the filter's extension and replaces an existing file
// without asking (the document commands ask that themselves); the open dialog gives the chosen
// file; either dialog cancelled gives nothing.
TEST_F(ShellQtDialogs, FileDialogsGiveTheChosenPath) {
    start();
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("old.dat"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString dataFilter = main->dataFileFilter();
    const QString csvFilter = QStringLiteral("CSV File (*.csv)|*.csv");
    QtFileChooser chooser;
    QString typed;
    QSet<QWidget*> accepted;
    ModalDriver fill([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog) {
            QTest::keyClick(w, Qt::Key_Escape);  // an unexpected question
            return;
        }
        // Cancelled on purpose, or shown again after an accept that did not close it.
        if (typed.isEmpty() || accepted.contains(dialog)) {
            dialog->reject();
            return;
        }
        accepted.insert(dialog);
        dialog->setDirectory(dir.path());
        dialog->selectFile(typed);
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog hides it; it still runs
    });
    struct Case {
        const char* typed;
        const QString& filter;
        const char* expected;
    };
    for (const Case& c :
         {Case{"radio", dataFilter, "radio.dat"}, Case{"channels", csvFilter, "channels.csv"},
          Case{"radio.bak", dataFilter, "radio.bak"}, Case{"old", dataFilter, "old.dat"}}) {
        SCOPED_TRACE(c.typed);
        fill.seen.clear();
        accepted.clear();
        typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(chooser.saveFile(main.get(), QStringLiteral("new.dat"), c.filter, QString()),
                  dir.filePath(QString::fromLatin1(c.expected)));
        EXPECT_EQ(fill.seen, QStringList{QStringLiteral("QFileDialog")});
    }

    typed = QStringLiteral("old.dat");
    accepted.clear();
    EXPECT_EQ(chooser.openFile(main.get(), dataFilter), existing);
    typed.clear();
    EXPECT_TRUE(chooser.openFile(main.get(), dataFilter).isEmpty());
    EXPECT_TRUE(
        chooser.saveFile(main.get(), QStringLiteral("new.dat"), dataFilter, QString()).isEmpty());
}
