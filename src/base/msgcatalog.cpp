/*
 * Keeps the English and Chinese texts of the Msg catalogue in a table that is built on first use
 * and indexed by the enumeration, and looks them up by id and language index. MsgEntry checks the
 * id range and TextEntry's operator[] checks the language index, so a value out of range gives an
 * empty text instead of reading past the table. MsgQueue gathers texts raised while an operation
 * runs, and ShowQueuedMsgs later hands them to a Prompter one box at a time.
 */
#include "base/msgcatalog.h"

#include "base/prompter.h"

#include <array>

namespace zelt {

namespace {

// Slot 0 is left empty so that language indices 1 and 2 address English and Chinese directly.
TextEntry E(const char* en, const char* zh) {
    return TextEntry{{QString(), QString::fromUtf8(en), QString::fromUtf8(zh)}};
}

// Lookup is by position, so the initializers must stay in the order of the Msg enumerators before
// Count_.
const std::array<TextEntry, int(Msg::Count_)>& catalogue() {
    // In the order of the Msg enumeration.
    static const std::array<TextEntry, int(Msg::Count_)> entries = {
        E("All data will be cleared.", "所有数据将被清空。"),
        E("Data File", "数据文件"),
        E("file error.", "文件错误。"),
        E("Cannot Open Communication Port.", "无法打开通信端口。"),
        E("Read data from radio.\r\nDo you wish continue?", "从对讲机读取数据。\r\n是否继续？"),
        E("Write data to radio.\r\nDo you wish continue?", "向对讲机写入数据。\r\n是否继续？"),
        E("File has been modify,save it now?", "当前文件已被修改，是否现在保存？"),
        E("file will be Overwrite,Continue?", "文件将被覆盖，是否继续？"),
        E("Check Connection. Retry or Cancel?", "检测连接。重试或取消？"),
        E("Read Data Completed.", "读取数据完成。"),
        E("Write Data Completed.", "写入数据完成。"),
        E("Model type is wrong.", "机型类型错误。"),
        E("Frequency is out of range.", "频率超出范围。"),
        E("&OK", "确定(&O)"),
        E("&Cancel", "取消(&C)"),
        E("Firmware version is", "固件版本为"),
        E("programming software is", "写频软件版本为"),
        E("incompatible version. It may cause unknown error.To start the corresponding software "
          "version, or not?",
          "版本不兼容，有可能引起未知错误，是否启动对应版本软件？"),
        E("Fail to start the software. This version does not exist.",
          "未能启动，不存在此版本软件！"),
        E("DataFile version is", "数据文件版本为"),
        E("Unknown version Of DataFile!", "未能识别的数据版本!"),
        E("Read failed.", "读取失败。"),
        E("Write failed.", "写入失败。"),
        E("The write was interrupted. The radio may now hold part of the new data: write again "
          "before you use it.",
          "写入中断。电台中可能只有部分新数据：使用前请重新写入。"),
    };
    return entries;
}

}  // namespace

// Only 1 and 2 reach the array. Index 0, negative values and 3 all return the shared empty string,
// even though slot 0 exists.
const QString& TextEntry::operator[](int langIndex) const {
    static const QString empty;
    return (langIndex == 1 || langIndex == 2) ? t[langIndex] : empty;
}

const TextEntry& MsgEntry(Msg m) {
    static const TextEntry none;
    // Msg::None (-1) and the ids after Count_, such as Verified, fall outside the table and get
    // the default entry, which is empty in every language.
    if (int(m) < 0 || int(m) >= int(Msg::Count_)) return none;
    return catalogue()[std::size_t(m)];
}

QString MsgText(Msg m, int langIndex) {
    return MsgEntry(m)[langIndex];
}

// Kind 1 maps to CompletedRead and kind 2 to CompletedWrite; any other kind gives an empty text.
QString MsgCompleted(int kind, int langIndex) {
    if (kind == 1) return MsgText(Msg::CompletedRead, langIndex);
    if (kind == 2) return MsgText(Msg::CompletedWrite, langIndex);
    return QString();
}

QString DataFileFilter(int langIndex) {
    // With langIndex 1 this gives "Data File (*.dat)|*.dat". With an unknown language index the
    // name part is empty.
    return MsgText(Msg::DataFile, langIndex) + QStringLiteral(" (*.dat)|*.dat");
}

void MsgQueue::QueueMsg(const QString& text) {
    // Once kCapacity (1001) texts are waiting, later texts are dropped and the earliest ones are
    // kept.
    if (texts_.size() < kCapacity) texts_.append(text);
}

QStringList MsgQueue::take() {
    QStringList out;
    // The swap leaves texts_ empty, so a second take with nothing queued in between returns an
    // empty list.
    out.swap(texts_);
    return out;
}

void ShowQueuedMsgs(MsgQueue& queue, Prompter& prompter) {
    // The queue is emptied before any box is shown, so a text queued while a box is open waits for
    // the next call and is not shown by this loop.
    const QStringList texts = queue.take();
    for (const QString& t : texts) prompter.tell(t);
}

}  // namespace zelt
