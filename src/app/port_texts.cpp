/*
 * Turns a port diagnosis into advice for the user, and lays out the port list and the status-bar
 * text. Advice picks one text by the kind of trouble, then adds a paragraph each when brltty or
 * ModemManager is involved. Every helper builds its English or Chinese text through Pick.
 * ExplainPortFailure logs the advice in English and returns it in the user's language. PortList
 * pads a table to its widest cells.
 */
#include "app/port_texts.h"

#include "app/appstate.h"
#include "base/log.h"
#include "base/texttables.h"

namespace zelt::txt::ports {

namespace {

// Any index other than 1 or 2, including 0, gives a null string.
QString Pick(int langIndex, const char* en, const char* zh) {
    if (langIndex == 1) return QString::fromUtf8(en);
    if (langIndex == 2) return QString::fromUtf8(zh);
    return QString();
}

// The group a user may be told to join: one that may read and write the device, and neither
// root nor tty (whose members can write to other users' terminals).
bool joinable(const PortDiagnosis& d) {
    return d.groupReadWrite && !d.group.isEmpty() && d.group != QLatin1String("root") &&
           d.group != QLatin1String("tty");
}

// A joinable group returns here with only the usermod line, whose user is the literal "$USER" when
// the user's name is unknown. For example, group "dialout" with read and write access gives "sudo
// usermod -aG dialout <user>".
QString permission(const PortDiagnosis& d, int lang) {
    if (joinable(d))
        return Pick(lang,
                    "This user may not open %1: it belongs to the group \"%2\". Add the user to "
                    "that group:\n    sudo usermod -aG %2 %3\nthen log out and log in again: the "
                    "new group counts only from a new login.",
                    "当前用户无权打开 %1：该设备属于用户组“%2”。请把用户加入该组：\n    sudo "
                    "usermod -aG %2 %3\n然后注销并重新登录：新的用户组要在重新登录后才生效。")
            .arg(d.device, d.group, d.user.isEmpty() ? QStringLiteral("$USER") : d.user);
    QString text;
    // Reached only when no group can be joined: tty, no group or root, or a named group that lacks
    // read and write together.
    if (d.group == QLatin1String("tty"))
        text =
            Pick(lang,
                 "This user may not open %1. Its group \"tty\" is no group to join: its "
                 "members can write to other users' terminals.",
                 "当前用户无权打开 %1。不要加入它的用户组“tty”：该组成员可以向其他用户的终端写入。")
                .arg(d.device);
    else if (d.group.isEmpty() || d.group == QLatin1String("root"))
        text = Pick(lang, "This user may not open %1, and no group gives access to it.",
                    "当前用户无权打开 %1，也没有可加入的用户组。")
                   .arg(d.device);
    else
        text = Pick(lang,
                    "This user may not open %1: its group \"%2\" may not both read and write it, "
                    "so joining that group would not help.",
                    "当前用户无权打开 %1：它的用户组“%2”不能同时读写它，加入该组也没有用。")
                   .arg(d.device, d.group);
    text += QLatin1Char('\n');
    // The second paragraph depends on the cable: a USB cable with a known rule path names that
    // rule, a USB cable without one is told the rule is missing, and anything else is sent to the
    // administrator.
    if (d.usb && !d.rule.isEmpty())
        return text + Pick(lang,
                           "The udev rule %1, installed with this program, gives the user logged "
                           "in at this computer's seat access to the cable. Unplug the cable and "
                           "plug it in again. If it still cannot be opened, check that %1 lists "
                           "the cable's USB ids (lsusb shows them) and that this user is logged "
                           "in at the seat, not only over the network.",
                           "随本程序安装的 udev 规则 %1 让在这台电脑前登录的用户可以使用连接线。"
                           "请拔出连接线再重新插入。如果仍然无法打开，请检查 %1 是否列出了连接线"
                           "的 USB 编号（lsusb 可以显示），以及该用户是否在这台电脑前登录，而不只"
                           "是通过网络登录。")
                          .arg(d.rule);
    if (d.usb)
        return text + Pick(lang,
                           "This program's udev rule (70-zelt-cable.rules), which gives the user "
                           "logged in at the seat access to programming cables, is not installed. "
                           "Ask the administrator of this computer to install this program's "
                           "package or to give this user access to serial devices.",
                           "本程序的 udev 规则（70-zelt-cable.rules）没有安装，它让在电脑前登录的"
                           "用户可以使用编程线。请让这台电脑的管理员安装本程序的软件包，或给该用户"
                           "串口设备的使用权限。");
    return text + Pick(lang, "Ask the administrator of this computer for access to serial devices.",
                       "请向这台电脑的管理员申请串口设备的使用权限。");
}

QString notSerial(const PortDiagnosis& d, int lang) {
    return Pick(lang, "%1 is not a serial device: choose the port of the programming cable.",
                "%1 不是串口设备：请选择编程线的端口。")
        .arg(d.device);
}

QString busy(const PortDiagnosis& d, int lang) {
    // The first .arg fills %1 and %2 with the device and the process name ("?" when the name is
    // unknown); the second fills %3 with the pid. Without a pid above zero, only the generic text
    // is given.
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
    // Each device present now goes on its own line, indented by four spaces under the heading.
    return gone + QLatin1Char('\n') +
           Pick(lang, "Serial devices present now:", "现有的串口设备：") +
           QStringLiteral("\n    ") + d.present.join(QStringLiteral("\n    "));
}

QString modemManager(int lang) {
    return Pick(lang,
                "ModemManager is running and may be taking hold of USB serial devices such as "
                "this cable. This program's package installs a udev rule (70-zelt-cable.rules) "
                "that tells ModemManager to leave programming cables alone and gives the "
                "logged-in user access to them; it applies when the cable is plugged in again.",
                "ModemManager 正在运行，可能会占用本连接线这样的 USB 串口设备。本程序的安装包装有"
                "一条 udev 规则（70-zelt-cable.rules），让 ModemManager 不碰编程线，并让已登录的"
                "用户可以使用它；重新插入连接线后生效。");
}

QString brltty(const PortDiagnosis& d, int lang) {
    // Holds gets the "holds" sentence. Advice calls this only for a claim other than None, so any
    // other claim gets the "vanished" sentence.
    QString text =
        d.brltty == BrlttyClaim::Holds
            ? Pick(lang, "The braille display service (brltty) holds %1.",
                   "盲文显示器服务（brltty）占用了 %1。")
            : Pick(lang,
                   "The braille display service (brltty) started just now and took the cable's "
                   "USB serial device: %1 vanished.",
                   "盲文显示器服务（brltty）刚刚启动，并接管了连接线的 USB 串口设备：%1 消失了。");
    // The device is filled in before the unit sentence is appended, so that sentence's %1 is left
    // for the unit name.
    text = text.arg(d.device) + QLatin1Char(' ');
    // With no service unit found, only the administrator is named. With a unit, its name goes into
    // both the mask and the unmask command.
    if (d.brlttyUnit.isEmpty())
        return text + Pick(lang,
                           "Its service unit was not found on this system: ask the administrator "
                           "of this computer to keep it from taking the cable.",
                           "在本系统上找不到它的服务单元：请让这台电脑的管理员阻止它接管连接线。");
    return text + Pick(lang,
                       "To keep it from taking cables, mask the service unit that starts it:\n"
                       "    sudo systemctl mask %1\nthen unplug the cable and plug it in again. "
                       "This is undone with:\n    sudo systemctl unmask %1\nDo not take this "
                       "step if a braille display is used on this computer: the display would "
                       "stop working.",
                       "要阻止它接管连接线，请屏蔽启动它的服务单元：\n    sudo systemctl mask "
                       "%1\n然后拔出连接线再重新插入。撤销方法：\n    sudo systemctl unmask %1\n"
                       "如果这台电脑使用盲文显示器，请不要这样做：显示器会停止工作。")
                      .arg(d.brlttyUnit);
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
        case PortTrouble::NotSerial:
            text = notSerial(d, lang);
            break;
        case PortTrouble::Busy:
            text = busy(d, lang);
            break;
        case PortTrouble::Unknown:
            // Unknown leaves the text empty, so the brltty and ModemManager paragraphs may be all
            // there is. With neither of them, the advice is empty.
            break;
    }
    auto paragraph = [&text](const QString& more) {
        // The newline goes only between paragraphs, so the text never starts with a blank line.
        if (!text.isEmpty()) text += QLatin1Char('\n');
        text += more;
    };
    if (d.brltty != BrlttyClaim::None) paragraph(brltty(d, lang));
    if (d.modemManager) paragraph(modemManager(lang));
    return text;
}

QString PortTested(const QString& portName, const QString& device, int langIndex) {
    QString port = PortEntryText(portName);
    // The device is added only when it differs from the port name. "COM3" with device "COM3" stays
    // "Port tested: COM3".
    if (!device.isEmpty() && device != portName) port += QStringLiteral(", ") + device;
    return Pick(langIndex, "Port tested: %1", "测试的端口：%1").arg(port);
}

QString NoPorts(int langIndex) {
    return Pick(langIndex, "No serial ports found.", "未找到串口。");
}

QString PortState(const std::optional<ProcessFacts>& holder, int langIndex) {
    if (!holder) return Pick(langIndex, "free", "空闲");
    if (holder->name.isEmpty())
        return Pick(langIndex, "in use by process %1", "被进程 %1 占用").arg(holder->pid);
    return Pick(langIndex, "in use by %1 (%2)", "被 %1（%2）占用")
        .arg(holder->name)
        .arg(holder->pid);
}

QString PortList(const QList<SerialPortEntry>& ports, const PortHolderOf& holder, int langIndex) {
    // An empty list also ends in a newline, like each line of a table.
    if (ports.isEmpty()) return NoPorts(langIndex) + QLatin1Char('\n');
    QList<QStringList> rows{{Pick(langIndex, "Port", "端口"), Pick(langIndex, "Device", "设备"),
                             Pick(langIndex, "Identity", "标识"),
                             Pick(langIndex, "Description", "说明"),
                             Pick(langIndex, "State", "状态")}};
    const QString none = QStringLiteral("-");
    for (const SerialPortEntry& e : ports) {
        const QString device = e.systemLocation.isEmpty() ? e.portName : e.systemLocation;
        rows.append({PortEntryText(e.portName), device, e.stableId.isEmpty() ? none : e.stableId,
                     e.description.isEmpty() ? none : e.description,
                     PortState(holder ? holder(e) : std::nullopt, langIndex)});
    }
    // Columns padded to their widest cell, two spaces apart; the last one is not padded.
    QList<int> widths(rows[0].size(), 0);
    // Widths are measured over the header too. For example, header "Port" (4) and cell "COM101
    // (ttyUSB0)" (16) make the first column 16 wide, followed by two spaces.
    for (const QStringList& row : rows)
        for (int c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], int(row[c].size()));
    QString out;
    for (const QStringList& row : rows) {
        // The loop stops before the last column, which is appended unpadded, so lines carry no
        // trailing spaces.
        for (int c = 0; c + 1 < row.size(); ++c)
            out += row[c].leftJustified(widths[c]) + QStringLiteral("  ");
        out += row.last() + QLatin1Char('\n');
    }
    return out;
}

}  // namespace zelt::txt::ports

namespace zelt {

QString ExplainPortFailure(const AppState& app, const QString& device) {
    HostSystemFacts host;
    // Without facts on the app state, the real system's facts are read through a local object that
    // lives only for this call.
    const SystemFacts& facts = app.systemFacts ? *app.systemFacts : host;
    const PortDiagnosis diagnosis = DiagnosePort(device, facts);
    // The log always gets the English advice (index 1), whatever the interface language. The user
    // gets the advice in app.LangIndex.
    qCWarning(lcPort).noquote() << "cannot open" << device << "-"
                                << txt::ports::Advice(diagnosis, 1);
    return txt::ports::Advice(diagnosis, app.LangIndex);
}

QString PortStatusText(const AppState& app) {
    const QString com = txt::Com()[app.LangIndex];
    // A set PortPath gives "COM" plus a space and the resolved device. Otherwise the number
    // follows directly, as in "COM1".
    if (!app.PortPath.isEmpty())
        return com + QLatin1Char(' ') + ResolvePortDevice(app.PortPath, app.portLister);
    return com + QString::number(app.ComPort);
}

}  // namespace zelt
