/*
 * Builds the status-bar refusal texts and the paste notes. Each function picks the English or
 * Chinese text by langIndex through LangPick and then fills its placeholders, so numbers and names
 * are inserted the same way in both languages.
 */
#include "app/refusal_texts.h"

#include "base/langpick.h"

namespace zelt::txt::refusal {

// arg() with two strings fills %1 with mode and %2 with groupName in one pass, so a group name
// that itself holds "%2" is not replaced a second time.
QString InsertFull(const QString& mode, const QString& groupName, int langIndex) {
    return LangPick(langIndex, "Channel not inserted: %1 group %2 already holds 40 channels.",
                    "未插入信道：%1 组 %2 已有 40 个信道。")
        .arg(mode, groupName);
}

// chNo is the first number that would have to move up; the text names the range from chNo to 40.
QString InsertNoFreeNumber(int chNo, int langIndex) {
    return LangPick(langIndex,
                    "Channel not inserted: no channel number from %1 to 40 is free to move the "
                    "channels up to.",
                    "未插入信道：从 %1 到 40 没有空闲的信道号可供后面的信道上移。")
        .arg(chNo);
}

QString MoveAtFirst(int langIndex) {
    return LangPick(langIndex, "Not moved up: channel 1 is the first channel.",
                    "未上移：信道 1 已是第一个信道。");
}

QString MoveAtLast(int langIndex) {
    return LangPick(langIndex, "Not moved down: channel 40 is the last channel.",
                    "未下移：信道 40 已是最后一个信道。");
}

QString LastChannelKept(int chNo, int langIndex) {
    return LangPick(langIndex,
                    "Channel %1 kept: the last channel of the last group in use cannot be removed.",
                    "信道 %1 已保留：最后一个使用中的组的最后一个信道不能删除。")
        .arg(chNo);
}

QString ClipboardEmpty(int langIndex) {
    return LangPick(langIndex, "Nothing pasted: the clipboard holds no text.",
                    "未粘贴：剪贴板中没有文字。");
}

// The reason is inserted as given, after the fixed prefix.
QString NothingPasted(const QString& reason, int langIndex) {
    return LangPick(langIndex, "Nothing pasted: %1", "未粘贴：%1").arg(reason);
}

QString HeaderOnly(int langIndex) {
    return LangPick(langIndex,
                    "Nothing pasted: the clipboard holds only a header line, no channels.",
                    "未粘贴：剪贴板中只有标题行，没有信道。");
}

QString ColumnLeftOut(const QString& name, int langIndex) {
    return LangPick(langIndex, "Column '%1' is not a channel field; left out",
                    "列 '%1' 不是信道的字段；未使用")
        .arg(name);
}

}  // namespace zelt::txt::refusal
