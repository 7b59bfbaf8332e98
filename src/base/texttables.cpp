/*
 * Builds each shared English and Chinese text entry once, as a function-local static, and returns
 * it by reference. The list functions map a 1-based item number to one of their entries and choose
 * the language through TextEntry's operator[]. Item numbers outside a list give an empty text.
 */
#include "base/texttables.h"

namespace zelt::txt {

namespace {
// Uses the same layout as the catalogue entries: slot 0 empty, 1 English, 2 Chinese.
TextEntry E(const char* en, const char* zh) {
    return TextEntry{{QString(), QString::fromUtf8(en), QString::fromUtf8(zh)}};
}
// Any language index other than 1 or 2 yields an empty text.
QString pick(const TextEntry& e, int langIndex) {
    return e[langIndex];
}
}  // namespace

const TextEntry& FileName() {
    static const TextEntry e = E("File Name", "文件名");
    return e;
}
const TextEntry& Close() {
    static const TextEntry e = E("&Close", "关闭(&C)");
    return e;
}
const TextEntry& Retry() {
    static const TextEntry e = E("&Retry", "重试(&R)");
    return e;
}

const TextEntry& Help() {
    static const TextEntry e = E("He&lp", "帮助(&L)");
    return e;
}
const TextEntry& LangMode() {
    static const TextEntry e = E("Language Mode", "语言模式");
    return e;
}
const TextEntry& LangSetup() {
    static const TextEntry e = E("Language Setup", "语言设置");
    return e;
}
const TextEntry& CommPort() {
    static const TextEntry e = E("Communication Port", "通信端口");
    return e;
}
const TextEntry& Com() {
    static const TextEntry e = E("COM", "通信口");
    return e;
}

// An item outside 1..2 returns an empty text without looking at the language.
QString OffOn(int item, int langIndex) {
    static const TextEntry off = E("OFF", "关"), on = E("ON", "开");
    if (item == 1) return pick(off, langIndex);
    if (item == 2) return pick(on, langIndex);
    return QString();
}

QString RT(int item, int langIndex) {
    // R, T and R & T read the same in both languages, so only an invalid language index changes
    // the result.
    static const TextEntry r = E("R", "R"), t = E("T", "T"), rt = E("R & T", "R & T");
    if (item == 1) return pick(r, langIndex);
    if (item == 2) return pick(t, langIndex);
    if (item == 3) return pick(rt, langIndex);
    return QString();
}

// Item 2 gives "Chinese" with langIndex 1 and "中文" with langIndex 2.
QString LangName(int item, int langIndex) {
    static const TextEntry en = E("English", "英语"), zh = E("Chinese", "中文");
    if (item == 1) return pick(en, langIndex);
    if (item == 2) return pick(zh, langIndex);
    return QString();
}

}  // namespace zelt::txt
