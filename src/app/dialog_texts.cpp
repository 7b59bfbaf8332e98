/*
 * Supplies the fixed captions of the progress window, the About windows and the trailer of long
 * reports. The progress texts follow the index scheme of 1 English and 2 Chinese and are empty
 * otherwise. Each About text set is built once into a function-local static and returned by
 * reference, so callers can keep that reference.
 */
#include "app/dialog_texts.h"

namespace zelt::txt {

namespace progress {

QString Title(int opKind, int langIndex) {
    const bool zh = langIndex == 2;
    // Unknown languages are turned away first, so the checks below only choose between the two
    // literals; an operation kind other than 1 or 2 also gives an empty text.
    if (langIndex != 1 && !zh) return QString();
    if (opKind == 1)
        return zh ? QStringLiteral("从对讲机读取数据") : QStringLiteral("Read data from radio");
    if (opKind == 2)
        return zh ? QStringLiteral("向对讲机写入数据") : QStringLiteral("Write data to radio");
    return QString();
}

QString Label1(int langIndex) {
    if (langIndex == 1) return QStringLiteral("Completion percentage:");
    if (langIndex == 2) return QStringLiteral("完成进度:");
    return QString();
}

// With the access key of the program's other Cancel buttons, so that Alt+C works here too.
QString Cancel(int langIndex) {
    if (langIndex == 1) return QStringLiteral("&Cancel");
    if (langIndex == 2) return QStringLiteral("取消(&C)");
    return QString();
}

}  // namespace progress

namespace about {

QString VersionNumber() {
    // Joins the build's three version numbers with dots: 1, 0 and 3 give 1.0.3.
    return QStringLiteral("%1.%2.%3").arg(kMajor).arg(kMinor).arg(kRevision);
}

const AboutTexts& English() {
    // The English set leaves sysInfo empty, so that window has no system-information button.
    static const AboutTexts t{
        QStringLiteral("About ZELT"),
        QStringLiteral("Version "),
        QStringLiteral("ZELT RADIO PROGRAMMING SOFTWARE"),
        QStringLiteral("FOR ZELT RADIO"),
        QStringLiteral("&OK"),
        QString(),
    };
    return t;
}

const AboutTexts& Chinese() {
    static const AboutTexts t{
        QStringLiteral("关于 TAVO"),
        QStringLiteral("版本 "),
        QStringLiteral("TAVO 对讲机编程软件 "),
        QStringLiteral("用于 TAVO 机型"),
        QStringLiteral("确定(&O)"),
        QStringLiteral("系统信息(&S)..."),
    };
    return t;
}

QString SysInfoUnavailable() {
    return QStringLiteral("此时系统信息不可用");
}

}  // namespace about

namespace report {

QString MoreLines(int count, int langIndex) {
    // Only index 2 picks Chinese; every other index, 0 included, falls back to English rather than
    // to an empty text.
    if (langIndex == 2) return QStringLiteral("……另有 %1 行（详细信息中列出全部）").arg(count);
    return QStringLiteral("... and %1 more lines (the details list them all)").arg(count);
}

}  // namespace report

}  // namespace zelt::txt
