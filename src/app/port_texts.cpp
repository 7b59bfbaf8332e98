#include "app/port_texts.h"

#include "app/appstate.h"
#include "base/log.h"
#include "base/texttables.h"

namespace zelt::txt::ports {

namespace {

QString Pick(int langIndex, const char* en, const char* zh) {
    if (langIndex == 1) return QString::fromUtf8(en);
    if (langIndex == 2) return QString::fromUtf8(zh);
    return QString();
}

QString permission(const PortDiagnosis& d, int lang) {
    // A device of group root is no group to join: membership of it is not advised.
    if (d.group.isEmpty() || d.group == QLatin1String("root"))
        return Pick(lang,
                    "This user may not open %1, and no group gives access to it. Ask the "
                    "administrator of this computer for access to serial devices.",
                    "当前用户无权打开 %1，也没有可加入的用户组。请向这台电脑的管理员申请串口设备的"
                    "使用权限。")
            .arg(d.device);
    return Pick(lang,
                "This user may not open %1: it belongs to the group \"%2\". Add the user to that "
                "group:\n    sudo usermod -aG %2 %3\nthen log out and log in again: the new group "
                "counts only from a new login.",
                "当前用户无权打开 %1：该设备属于用户组“%2”。请把用户加入该组：\n    sudo usermod "
                "-aG %2 %3\n然后注销并重新登录：新的用户组要在重新登录后才生效。")
        .arg(d.device, d.group, d.user.isEmpty() ? QStringLiteral("$USER") : d.user);
}

QString busy(const PortDiagnosis& d, int lang) {
    if (d.holderPid > 0)
        return Pick(lang, "%1 is in use by %2 (process %3). Close that program and try again.",
                    "%1 正被 %2（进程 %3）占用。请关闭该程序后再试。")
            .arg(d.device, d.holderName.isEmpty() ? QStringLiteral("?") : d.holderName)
            .arg(d.holderPid);
    return Pick(lang, "%1 is in use: another program holds it. Close that program and try again.",
                "%1 正在使用中：另一个程序占用了它。请关闭该程序后再试。")
        .arg(d.device);
}

QString missing(const PortDiagnosis& d, int lang) {
    const QString gone =
        Pick(lang, "%1 is not there: was the cable unplugged?", "%1 不存在：连接线是否已拔出？")
            .arg(d.device);
    if (d.present.isEmpty())
        return gone + QLatin1Char('\n') +
               Pick(lang, "No serial devices are present now.", "现在没有任何串口设备。");
    return gone + QLatin1Char('\n') +
           Pick(lang, "Serial devices present now:", "现有的串口设备：") +
           QStringLiteral("\n    ") + d.present.join(QStringLiteral("\n    "));
}

QString grabber(const PortDiagnosis& d, int lang) {
    QString text =
        Pick(lang,
             "%1 is running and may be taking hold of USB serial devices such as this cable. "
             "This program's package installs a udev rule (70-zelt-cable.rules) that tells "
             "ModemManager to leave programming cables alone and gives the logged-in user access "
             "to them; it applies when the cable is plugged in again.",
             "%1 正在运行，可能会占用本连接线这样的 USB 串口设备。本程序的安装包装有一条 udev 规则"
             "（70-zelt-cable.rules），让 ModemManager 不碰编程线，并让已登录的用户可以使用它；"
             "重新插入连接线后生效。")
            .arg(d.grabber);
    if (d.grabber == QLatin1String("brltty"))
        text += QLatin1Char(' ') +
                Pick(lang,
                     "The rule does not hold brltty back: if no braille display is used, "
                     "stop or remove brltty.",
                     "该规则管不到 brltty：如果不使用盲文显示器，请停止或卸载 brltty。");
    return text;
}

}  // namespace

QString Advice(const PortDiagnosis& d, int lang) {
    QString text;
    switch (d.trouble) {
        case PortTrouble::Missing:
            text = missing(d, lang);
            break;
        case PortTrouble::Permission:
            text = permission(d, lang);
            break;
        case PortTrouble::Busy:
            text = busy(d, lang);
            break;
        case PortTrouble::Unknown:
            break;
    }
    if (!d.grabber.isEmpty()) {
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += grabber(d, lang);
    }
    return text;
}

QString NoPorts(int langIndex) {
    return Pick(langIndex, "No serial ports found.", "未找到串口。");
}

QString PortLine(const SerialPortEntry& e, bool inUse, int langIndex) {
    QStringList parts{PortEntryText(e.portName)};
    parts << (e.stableId.isEmpty() ? QStringLiteral("-") : e.stableId);
    if (!e.description.isEmpty()) parts << e.description;
    if (inUse) parts << Pick(langIndex, "in use", "使用中");
    return parts.join(QStringLiteral("  "));
}

QString PortList(const QList<SerialPortEntry>& ports,
                 const std::function<bool(const SerialPortEntry&)>& inUse, int langIndex) {
    if (ports.isEmpty()) return NoPorts(langIndex) + QLatin1Char('\n');
    QString out;
    for (const SerialPortEntry& e : ports)
        out += PortLine(e, inUse && inUse(e), langIndex) + QLatin1Char('\n');
    return out;
}

}  // namespace zelt::txt::ports

namespace zelt {

QString ExplainPortFailure(const AppState& app, const QString& device) {
    HostSystemFacts host;
    const SystemFacts& facts = app.systemFacts ? *app.systemFacts : host;
    const PortDiagnosis diagnosis = DiagnosePort(device, facts);
    qCWarning(lcPort).noquote() << "cannot open" << device << "-"
                                << txt::ports::Advice(diagnosis, 1);
    return txt::ports::Advice(diagnosis, app.LangIndex);
}

QString PortStatusText(const AppState& app) {
    const QString com = txt::Com()[app.LangIndex];
    if (!app.PortPath.isEmpty()) return com + QLatin1Char(' ') + app.PortPath;
    return com + QString::number(app.ComPort);
}

}  // namespace zelt
