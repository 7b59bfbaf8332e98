#include "app/settings.h"

#include "app/appstate.h"
#include "files/inifile.h"
#include "model/codeplug.h"

#include <QSettings>

#include <clocale>
#include <optional>

namespace zelt {

namespace {

const QString kSection = QStringLiteral("language");
const QString kIsFirstRun = QStringLiteral("IsFirstRun");
const QString kComPort = QStringLiteral("comPort");
const QString kHandshaking = QStringLiteral("Handshaking");
const QString kStopBit = QStringLiteral("StopBit");
const QString kCurrentLanguage = QStringLiteral("CurrentLanguage");

// Port numbers the platform can name (COM1 .. COM255); 0 = none chosen.
constexpr int kMaxComPort = 255;

// The key's value as a whole number; false when the key is missing or not a number.
bool readInt(const IniFile& ini, const QString& key, int* out) {
    const std::optional<QString> v = ini.value(kSection, key);
    if (!v) return false;
    bool ok = false;
    const int n = v->toInt(&ok);
    if (ok) *out = n;
    return ok;
}

QSettings userStore() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, kAppTitle, kAppTitle);
}

}  // namespace

void LoadSettings(AppState& app) {
    app.ComPort = 1;
    app.LangIndex = 1;
    app.PrevLangIndex = 1;
    app.EnglishOnly = 1;
    app.msgQueue.clear();

    IniFile ini(app.SettingsFilePath());
    int firstRun = 0;
    const bool haveFirstRun = readInt(ini, kIsFirstRun, &firstRun);

    Codeplug& cp = app.doc.cp;
    cp.ModelTitle = kModelText;
    cp.ModelSign = kModelText;
    cp.RadioSet.WorkMode = 1;
    cp.CurDataVer = kDataVersion;

    int port = 1, handshaking = 0, stopBit = 1, language = 1;
    const bool havePort = readInt(ini, kComPort, &port) && port >= 0 && port <= kMaxComPort;
    const bool haveHandshaking = readInt(ini, kHandshaking, &handshaking);
    const bool haveStopBit = readInt(ini, kStopBit, &stopBit);
    if (havePort) app.ComPort = port;

    // A missing file, key or number: the start-up values stay and the file is written anew
    // with all five keys, so the next start finds it complete.
    const bool rewrite = !haveFirstRun || !havePort || !haveHandshaking || !haveStopBit ||
                         !readInt(ini, kCurrentLanguage, &language);
    if (rewrite || firstRun != 0) ini.setValue(kSection, kIsFirstRun, QStringLiteral("0"));
    ini.setValue(kSection, kComPort, QString::number(app.ComPort));
    if (rewrite) {
        ini.setValue(kSection, kHandshaking, QString::number(haveHandshaking ? handshaking : 0));
        ini.setValue(kSection, kStopBit, QString::number(haveStopBit ? stopBit : 1));
    }
    ini.setValue(kSection, kCurrentLanguage, QString::number(app.LangIndex));
    ini.save();

    cp.SetBandRange(1);  // "28.0000 - 29.6950 MHz" and its limits
}

bool WriteSetting(const AppState& app, const QString& key, int value) {
    IniFile ini(app.SettingsFilePath());
    ini.setValue(kSection, key, QString::number(value));
    return ini.save();
}

WindowGeometry LoadWindowGeometry() {
    QSettings s = userStore();
    s.beginGroup(QStringLiteral("Settings"));
    const auto read = [&s](const char* key, int def, bool positive) {
        bool ok = false;
        const int v = s.value(QLatin1String(key)).toString().trimmed().toInt(&ok);
        return ok && (!positive || v > 0) ? v : def;
    };
    WindowGeometry g;
    const WindowGeometry def;
    g.left = read("MainLeft", def.left, false);
    g.top = read("MainTop", def.top, false);
    g.width = read("MainWidth", def.width, true);
    g.height = read("MainHeight", def.height, true);
    return g;
}

void SaveWindowGeometry(const WindowGeometry& g) {
    QSettings s = userStore();
    s.beginGroup(QStringLiteral("Settings"));
    s.setValue(QStringLiteral("MainLeft"), g.left);
    s.setValue(QStringLiteral("MainTop"), g.top);
    s.setValue(QStringLiteral("MainWidth"), g.width);
    s.setValue(QStringLiteral("MainHeight"), g.height);
    s.endGroup();
    s.sync();
}

void FixDecimalPoint() {
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace zelt
