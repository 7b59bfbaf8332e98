// The port dialog's selection rules against a fake port list, and the language dialog.
#include "app/ui/frmcomset.h"
#include "app/ui/frmsetlanguage.h"
#include "test_shell_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace zelt;
using namespace zelt::test;

// Each dialog is built directly on an AppState whose program folder is a scratch install, with a
// scripted prompter and a fake port list in place of the main window; SetUp seeds the settings
// file so each test can tell whether a dialog rewrote it.
class ShellDialogs : public ::testing::Test {
  protected:
    ScratchInstall install;
    ScriptedPrompter prompter;
    FakePortLister ports;
    AppState app;

    void SetUp() override {
        app.programDir = install.programDir();
        app.prompter = &prompter;
        install.writeFile(QStringLiteral("language/mysetup.ini"),
                          "[language]\nIsFirstRun=0\ncomPort=5\nHandshaking=0\nStopBit=1\n"
                          "CurrentLanguage=1\n");
    }
    // Reads the settings file back whole; a file that cannot be opened gives an empty string, so
    // before-and-after comparisons still hold.
    QString settings() const {
        QFile f(install.dir.filePath(QStringLiteral("language/mysetup.ini")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(ShellDialogs, PortDialogSelectsTheStoredPortOrTheFirstAndStoresTheChoice) {
    // The stored port 5 is not among the listed ports 1 and 3, so the dialog falls back to the
    // first entry, COM1.
    app.ComPort = 5;
    ports.set({1, 3});
    FrmComSet dlg(app, ports, nullptr);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Communication Port"));
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("COM"));
    EXPECT_EQ(dlg.okButton()->text(), QStringLiteral("&OK"));
    EXPECT_EQ(dlg.cancelButton()->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(dlg.combo()->count(), 2);
    EXPECT_EQ(dlg.combo()->currentText(), QStringLiteral("COM1"));
    EXPECT_EQ(dlg.PortID(), 1);
    // While the dialog is open, its list is refreshed once a second; OK and Cancel both stop the
    // timer.
    EXPECT_TRUE(dlg.refreshTimer()->isActive());
    EXPECT_EQ(dlg.refreshTimer()->interval(), 1000);
    // OK stores the chosen port both in the app state and in the settings file.
    dlg.okButton()->click();
    EXPECT_EQ(app.ComPort, 1);
    EXPECT_TRUE(settings().contains(QStringLiteral("comPort=1")));
    EXPECT_FALSE(dlg.refreshTimer()->isActive());
}

TEST_F(ShellDialogs, PortListFollowsPortsPluggedInAndOut) {
    app.ComPort = 3;
    ports.set({1, 3});
    FrmComSet dlg(app, ports, nullptr);
    EXPECT_EQ(dlg.combo()->currentText(), QStringLiteral("COM3"));

    ports.set({1, 3, 12});  // plugged in: listed, the choice stays
    dlg.ReShowComPorts();
    EXPECT_EQ(dlg.combo()->count(), 3);
    EXPECT_EQ(dlg.combo()->currentText(), QStringLiteral("COM3"));

    dlg.combo()->setCurrentIndex(2);  // the user picks COM12
    // setCurrentIndex alone does not emit activated, so the test emits it itself to stand for the
    // user's pick, which is what PortID follows.
    Q_EMIT dlg.combo()->activated(2);
    EXPECT_EQ(dlg.PortID(), 12);
    // COM12 stays chosen even though its place in the list moves from index 2 to index 1.
    ports.set({4, 12});
    dlg.ReShowComPorts();
    EXPECT_EQ(dlg.combo()->currentText(), QStringLiteral("COM12"));

    ports.set({4, 1});  // the chosen port is gone: the first remaining one
    dlg.ReShowComPorts();
    EXPECT_EQ(dlg.combo()->currentText(), QStringLiteral("COM4"));
    EXPECT_EQ(dlg.PortID(), 4);

    ports.set({});  // none left: nothing selected
    dlg.ReShowComPorts();
    EXPECT_EQ(dlg.combo()->count(), 0);
    EXPECT_EQ(dlg.combo()->currentIndex(), -1);
    EXPECT_EQ(dlg.PortID(), 0);

    // The dialog's own timer does the same within a second.
    ports.set({7});
    // The three-second wait leaves room for the one-second refresh interval.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.combo()->count() == 1; }, 3000));
    EXPECT_EQ(dlg.combo()->currentText(), QStringLiteral("COM7"));
}

TEST_F(ShellDialogs, PortDialogOkWithNothingAndCancelStoreNothing) {
    const QString before = settings();
    {
        // With no ports listed, OK sets ComPort to 0, yet the check at the end shows the settings
        // file was not rewritten.
        app.ComPort = 3;
        ports.set({});
        FrmComSet dlg(app, ports, nullptr);
        EXPECT_EQ(dlg.PortID(), 0);
        dlg.okButton()->click();
        EXPECT_EQ(app.ComPort, 0);
    }
    {
        app.ComPort = 3;
        ports.set({1, 3});
        FrmComSet dlg(app, ports, nullptr);
        // Picking COM1 and then cancelling must leave the stored port 3 untouched.
        dlg.combo()->setCurrentIndex(0);
        Q_EMIT dlg.combo()->activated(0);
        dlg.cancelButton()->click();
        EXPECT_EQ(app.ComPort, 3);
        EXPECT_FALSE(dlg.refreshTimer()->isActive());
    }
    EXPECT_EQ(settings(), before);
}

TEST_F(ShellDialogs, PortDialogInChineseAndLongDeviceNames) {
    app.LangIndex = 2;
    // The stored port 101 selects the ttyUSB0 entry, which is shown with its short name in
    // brackets after the number.
    app.ComPort = 101;
    ports.list = {MakePortEntry(QStringLiteral("ttyS0"), QStringLiteral("/dev/ttyS0")),
                  MakePortEntry(QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0"))};
    FrmComSet dlg(app, ports, nullptr);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("通信端口"));
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("通信口"));
    EXPECT_EQ(dlg.okButton()->text(), QStringLiteral("确定(&O)"));
    EXPECT_EQ(dlg.combo()->currentText(), QStringLiteral("COM101 (ttyUSB0)"));
    dlg.okButton()->click();
    EXPECT_EQ(app.ComPort, 101);
    EXPECT_TRUE(settings().contains(QStringLiteral("comPort=101")));
}

TEST_F(ShellDialogs, LanguageDialogOkAndCancel) {
    // English only: one entry, selected; OK writes "1" even when nothing changed.
    {
        // The fixture's app state is not switched out of English-only here, so the list offers
        // English alone.
        FrmSetLanguage dlg(app, nullptr);
        EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                  QStringLiteral("Language Mode"));
        EXPECT_EQ(dlg.combo()->count(), 1);
        EXPECT_EQ(dlg.combo()->currentText(), QStringLiteral("English"));
        EXPECT_EQ(dlg.cancelButton()->text(), QStringLiteral("&Cancel"));
        dlg.okButton()->click();
        EXPECT_EQ(app.LangIndex, 1);
        EXPECT_EQ(app.PrevLangIndex, 1);
        EXPECT_TRUE(settings().contains(QStringLiteral("CurrentLanguage=1")));
    }
    // Cancel after choosing Chinese changes nothing.
    app.EnglishOnly = 0;
    const QString before = settings();
    {
        FrmSetLanguage dlg(app, nullptr);
        dlg.combo()->setCurrentIndex(1);
        dlg.cancelButton()->click();
    }
    EXPECT_EQ(app.LangIndex, 1);
    EXPECT_EQ(settings(), before);
    // Enter in the list moves the focus on instead of closing the dialog.
    FrmSetLanguage dlg(app, nullptr);
    dlg.show();
    dlg.combo()->setFocus();
    // Because the dialog stays open, its result stays 0, the value a dialog holds before it is
    // accepted.
    QTest::keyClick(dlg.combo(), Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 0);
}
