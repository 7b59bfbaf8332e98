#include <QApplication>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
    // The per-user data folder (backups, log, traces) of this process and of every program it
    // starts is a scratch folder: the tests never write into the real home folder.
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    // GUI tests run without a display: the offscreen platform unless one was chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's own screen (800 x 600) is smaller than the main window opens:
    // the tests get a desktop screen of 1920 x 1200 unless they name a screen of their own.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" ZELT_TEST_DIR "/gui/offscreen-1920x1200.json");
#ifdef Q_OS_WIN
    // On Windows the offscreen platform reads its fonts from one folder, by default one beside
    // Qt that holds none: it is given the system's fonts folder.
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", qgetenv("WINDIR") + "\\Fonts");
#endif
    QApplication app(argc, argv);
#ifdef Q_OS_WIN
    // Text measured as on the Linux test machines, whose font configuration hints vertically
    // only (widths follow the font's design, not a pixel grid).
    QFont font = QApplication::font();
    font.setHintingPreference(QFont::PreferVerticalHinting);
    QApplication::setFont(font);
#endif
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
