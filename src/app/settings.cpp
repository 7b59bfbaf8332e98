#include "app/settings.h"

#include "app/appstate.h"
#include "app/settingsstore.h"
#include "files/inifile.h"
#include "link/serialport.h"
#include "model/codeplug.h"

#include <QSettings>

#include <clocale>
#include <optional>

namespace zelt {

namespace {

const QString kSection = QStringLiteral("language");
const QString kIsFirstRun = QStringLiteral("IsFirstRun");
const QString kComPort = QStringLiteral("comPort");
const QString kComPortId = QStringLiteral("comPortId");
const QString kHandshaking = QStringLiteral("Handshaking");
const QString kStopBit = QStringLiteral("StopBit");
const QString kCurrentLanguage = QStringLiteral("CurrentLanguage");

// The key's value as a whole number; false when the key is missing or not a number.
bool readInt(const SettingsStore& ini, const QString& key, int* out) {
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

    SettingsStore ini(app.settingsLocation());
    int firstRun = 0;
    const bool haveFirstRun = readInt(ini, kIsFirstRun, &firstRun);

    Codeplug& cp = app.doc.cp;
    cp.ModelTitle = kModelText;
    cp.ModelSign = kModelText;
    cp.RadioSet.WorkMode = 1;
    cp.CurDataVer = kDataVersion;

    int port = 1, handshaking = 0, stopBit = 1, language = 1;
    const bool havePort = readInt(ini, kComPort, &port) && port >= 0 && port <= kMaxPortNumber;
    const bool haveHandshaking = readInt(ini, kHandshaking, &handshaking);
    const bool haveStopBit = readInt(ini, kStopBit, &stopBit);
    if (havePort) app.ComPort = port;
    app.PortStableId = ini.value(kSection, kComPortId).value_or(QString()).trimmed();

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

bool WriteSetting(const SettingsLocation& where, const QString& key, int value) {
    SettingsStore ini(where);
    ini.setValue(kSection, key, QString::number(value));
    return ini.save();
}

bool WritePortSetting(const SettingsLocation& where, int number, const QString& stableId) {
    SettingsStore ini(where);
    ini.setValue(kSection, kComPort, QString::number(number));
    ini.setValue(kSection, kComPortId, stableId);
    return ini.save();
}

namespace {

// The store's keys, in group "Settings" of the per-user store.
const char* const kGeometryKeys[4] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};

}  // namespace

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
    g.left = read(kGeometryKeys[0], def.left, false);
    g.top = read(kGeometryKeys[1], def.top, false);
    g.width = read(kGeometryKeys[2], def.width, true);
    g.height = read(kGeometryKeys[3], def.height, true);
    return g;
}

bool SaveWindowGeometry(const WindowGeometry& g) {
    const int values[4] = {g.left, g.top, g.width, g.height};
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // Here the store is an INI file; QSettings would replace it through a bare QSaveFile,
    // which can leave it empty on a full disk. It is written through SafeWriter instead,
    // keeping every other line of it.
    IniFile store(userStore().fileName());
    for (int i = 0; i < 4; ++i)
        store.setValue(QStringLiteral("Settings"), QLatin1String(kGeometryKeys[i]),
                       QString::number(values[i]));
    return store.save();
#else
    QSettings s = userStore();
    s.beginGroup(QStringLiteral("Settings"));
    for (int i = 0; i < 4; ++i) s.setValue(QLatin1String(kGeometryKeys[i]), values[i]);
    s.endGroup();
    s.sync();
    return s.status() == QSettings::NoError;
#endif
}

void FixDecimalPoint() {
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace zelt
