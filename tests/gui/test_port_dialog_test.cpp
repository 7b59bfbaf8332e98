// The port dialog's Test against the virtual radio: the radio's model, firmware and features,
// or the port doctor's answer, shown below the list (and pictured for the documentation when
// ZELT_SCREENSHOT_DIR names a folder).
#include "app/ui/frmcomset.h"
#include "test_shell_radio_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace zelt;
using namespace zelt::test;

class PortDialogTest : public ShellRadioTest {
  protected:
    void beforeStart() override {
        // A cable as the system lists it, ahead of a built-in port.
        SerialPortEntry usb =
            MakePortEntry(QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0"));
        usb.usb = true;
        usb.description = QStringLiteral("USB serial CH340 (1a86:7523)");
        usb.text += QStringLiteral(" — ") + usb.description;
        usb.stableId = QStringLiteral("usb-1a86_USB_Serial-if00-port0");
        ports.list = {MakePortEntry(QStringLiteral("ttyS0"), QStringLiteral("/dev/ttyS0")), usb};
    }
    // Runs Test in a fresh dialog and returns the answer shown in it.
    QString test(FrmComSet& dialog) {
        prompter.clear();
        dialog.testButton()->click();
        EXPECT_TRUE(waitUntil([&] { return !prompter.shown.isEmpty(); }, 10000));
        EXPECT_TRUE(dialog.testResult()->isVisible());
        return dialog.testResult()->text();
    }
};

TEST_F(PortDialogTest, ShowsTheRadioOrTheDoctorsAnswerInBothLanguages) {
    const QString dir = qEnvironmentVariable("ZELT_SCREENSHOT_DIR");
    struct Case {
        int lang;
        QString found;
        QString cannotOpen;
        QString missing;
    };
    for (const Case& c : {Case{1, "Radio TAVOUL, firmware V100, features 0x03",
                               "Cannot Open Communication Port.", "was the cable unplugged?"},
                          Case{2, "对讲机 TAVOUL，固件 V100，功能 0x03", "无法打开通信端口。",
                               "连接线是否已拔出？"}}) {
        app.LangIndex = c.lang;
        app.ComPort = 101;
        app.PortPath = install.dir.filePath(QStringLiteral("ttyUSB9"));
        {
            FrmComSet dialog(app, ports, main.get());
            dialog.show();
            // USB devices first.
            EXPECT_EQ(dialog.combo()->itemText(0),
                      QStringLiteral("COM101 (ttyUSB0) — USB serial CH340 (1a86:7523)"));
            const QString answer = test(dialog);
            EXPECT_TRUE(answer.startsWith(c.cannotOpen)) << answer.toStdString();
            EXPECT_TRUE(answer.contains(app.PortPath)) << answer.toStdString();
            EXPECT_TRUE(answer.contains(c.missing)) << answer.toStdString();
            EXPECT_EQ(prompter.texts(), QStringList({answer}));
        }
        app.PortPath = radio.devicePath();
        FrmComSet dialog(app, ports, main.get());
        dialog.show();
        EXPECT_EQ(test(dialog), c.found);
        EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Information);
        if (!dir.isEmpty()) {
            QApplication::processEvents();
            const QString name = c.lang == 1 ? QStringLiteral("comset_test_en.png")
                                             : QStringLiteral("comset_test_zh.png");
            EXPECT_TRUE(dialog.grab().save(QDir(dir).filePath(name)));
        }
    }
}

// The status bar names the device given with --port, and the number again without it.
TEST_F(PortDialogTest, StatusBarShowsThePortReallyUsed) {
    app.PortPath = radio.devicePath();
    EXPECT_TRUE(waitUntil(
        [&] { return main->statusPanel(3)->text() == "COM " + radio.devicePath(); }, 3000));
    app.PortPath.clear();
    app.ComPort = 102;
    EXPECT_TRUE(waitUntil([&] { return main->statusPanel(3)->text() == "COM102"; }, 3000));
}

// The saved cable is chosen under the number it has now; OK keeps its stable identity beside
// its number.
TEST_F(PortDialogTest, SavedCableIsChosenAndOkStoresItsIdentity) {
    app.ComPort = 103;  // saved when the cable was ttyUSB2
    app.PortStableId = QStringLiteral("usb-1a86_USB_Serial-if00-port0");
    FrmComSet dialog(app, ports, main.get());
    EXPECT_EQ(dialog.combo()->currentText(),
              QStringLiteral("COM101 (ttyUSB0) — USB serial CH340 (1a86:7523)"));
    dialog.okButton()->click();
    EXPECT_EQ(app.PortStableId, QStringLiteral("usb-1a86_USB_Serial-if00-port0"));
    const QString text = settingsText();
    EXPECT_TRUE(text.contains(QStringLiteral("comPort=101"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("comPortId=usb-1a86_USB_Serial-if00-port0")))
        << text.toStdString();
}
