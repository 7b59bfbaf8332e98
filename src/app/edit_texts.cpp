/*
 * Builds the Edit menu's undo and redo captions, the names of undo steps and the messages of the
 * channel CSV commands, in English or Chinese. Language index 2 chooses Chinese and any other
 * index English. The step names are built from pieces: GroupOf names the place, FieldOfChannel,
 * FieldOfChannels, FieldOfGroup, ChannelsChange and the others wrap that place, and KindWithItem
 * joins a kind's name with its item. EditKindName indexes a fixed table.
 */
#include "app/edit_texts.h"

#include "app/editkind.h"

namespace zelt::txt::edit {

namespace {
bool zh(int langIndex) {
    return langIndex == 2;
}
}  // namespace

QString Undo(int langIndex, const QString& action) {
    // The Chinese form puts the accelerator after the text, e.g. action 信道频率 gives 撤销信道频率(&U); an
    // empty action gives 撤销(&U).
    if (zh(langIndex)) return QStringLiteral("撤销%1(&U)").arg(action);
    // An empty action drops the trailing space and gives plain &Undo.
    return action.isEmpty() ? QStringLiteral("&Undo") : QStringLiteral("&Undo %1").arg(action);
}

QString Redo(int langIndex, const QString& action) {
    // "d" rather than "R": Roger Beep has R in the same menu.
    if (zh(langIndex)) return QStringLiteral("重做%1(&D)").arg(action);
    return action.isEmpty() ? QStringLiteral("Re&do") : QStringLiteral("Re&do %1").arg(action);
}

QString ExportChannels(int langIndex) {
    return zh(langIndex) ? QStringLiteral("导出信道(&E)...")
                         : QStringLiteral("&Export Channels...");
}

QString ImportChannels(int langIndex) {
    return zh(langIndex) ? QStringLiteral("导入信道(&I)...")
                         : QStringLiteral("&Import Channels...");
}

QString CsvFilter(int langIndex) {
    // Kept in the catalogue's label|pattern form, the label before the bar and the pattern after
    // it.
    return zh(langIndex) ? QStringLiteral("信道列表 (*.csv)|*.csv")
                         : QStringLiteral("Channel List (*.csv)|*.csv");
}

QString ImportSummary(int imported, int skipped, int langIndex) {
    if (zh(langIndex))
        return QStringLiteral("已导入 %1 个信道，跳过 %2 个").arg(imported).arg(skipped);
    // English takes the singular only when exactly 1 was imported, e.g. 1 channel imported, 3
    // skipped; 0 gives 0 channels imported. The skipped count has one form.
    return (imported == 1 ? QStringLiteral("%1 channel imported, %2 skipped")
                          : QStringLiteral("%1 channels imported, %2 skipped"))
        .arg(imported)
        .arg(skipped);
}

QString PasteSummary(int pasted, int skipped, int langIndex) {
    if (zh(langIndex))
        return QStringLiteral("已粘贴 %1 个信道，跳过 %2 个").arg(pasted).arg(skipped);
    // Same rule as ImportSummary: the singular only for exactly one pasted channel.
    return (pasted == 1 ? QStringLiteral("%1 channel pasted, %2 skipped")
                        : QStringLiteral("%1 channels pasted, %2 skipped"))
        .arg(pasted)
        .arg(skipped);
}

QString SkippedRow(int line, const QString& reason, int langIndex) {
    // line is printed as given, and reason is inserted unchanged.
    if (zh(langIndex)) return QStringLiteral("第 %1 行：%2").arg(line).arg(reason);
    return QStringLiteral("Line %1: %2").arg(line).arg(reason);
}

QString RepeatedRow(int line, int chNo, int langIndex) {
    if (zh(langIndex))
        return QStringLiteral("第 %1 行：信道 %2 重复，采用后面的行").arg(line).arg(chNo);
    // chNo is the repeated channel's number, and line is the row that repeats it.
    return QStringLiteral("line %1: channel %2 again, the later row is used").arg(line).arg(chNo);
}

QString ExportOntoDataFile(const QString& file, int langIndex) {
    if (zh(langIndex))
        return QStringLiteral("“%1”是打开的数据文件或其信道文件，信道列表不写入该文件。").arg(file);
    return QStringLiteral(
               "\"%1\" is the open data file or its channel file; the channel list is not "
               "written there.")
        .arg(file);
}

QString ExportSummary(int rows, int langIndex) {
    if (zh(langIndex)) return QStringLiteral("已导出 %1 个信道").arg(rows);
    return QStringLiteral("%1 channels exported").arg(rows);
}

QString CannotRead(const QString& file, int langIndex) {
    if (zh(langIndex)) return QStringLiteral("无法读取 %1。").arg(file);
    return QStringLiteral("Cannot read %1.").arg(file);
}

QString CannotWrite(const QString& file, int langIndex) {
    if (zh(langIndex)) return QStringLiteral("无法写入 %1。").arg(file);
    return QStringLiteral("Cannot write %1.").arg(file);
}

QString Undone(int langIndex, const QString& action) {
    if (zh(langIndex)) return QStringLiteral("已撤销：%1").arg(action);
    return QStringLiteral("Undone: %1").arg(action);
}

QString Redone(int langIndex, const QString& action) {
    if (zh(langIndex)) return QStringLiteral("已重做：%1").arg(action);
    return QStringLiteral("Redone: %1").arg(action);
}

QString GroupOf(int mode, const QString& band, int langIndex) {
    // Any mode other than 1 is named CB, out-of-range values included.
    const QString modeName = mode == 1 ? QStringLiteral("HF") : QStringLiteral("CB");
    // band is the group's label as given, e.g. mode 0 and L-B give CB group L-B.
    if (zh(langIndex)) return QStringLiteral("%1 组 %2").arg(modeName, band);
    return QStringLiteral("%1 group %2").arg(modeName, band);
}

QString FieldOfChannel(const QString& field, const QString& group, int chNo, int langIndex) {
    // The Chinese order puts the field last: field 频率, group CB 组 L-B and channel 7 give CB 组 L-B
    // 信道 7 的频率.
    if (zh(langIndex)) return QStringLiteral("%1 信道 %2 的%3").arg(group).arg(chNo).arg(field);
    // English puts the field first; the two-string arg fills %1 and %2 at once, then chNo fills
    // %3: frequency of CB group L-B channel 7.
    return QStringLiteral("%1 of %2 channel %3").arg(field, group).arg(chNo);
}

QString FieldOfChannels(const QString& field, int count, const QString& group, int langIndex) {
    // Chinese has no plural form, so every count is written as a number: 3 个信道的REP（CB 组 L-B）.
    if (zh(langIndex)) return QStringLiteral("%1 个信道的%2（%3）").arg(count).arg(field, group);
    // A count of exactly 1 gets the singular without a count placeholder; other counts, 0
    // included, use the plural line below.
    if (count == 1) return QStringLiteral("%1 of 1 channel (%2)").arg(field, group);
    return QStringLiteral("%1 of %2 channels (%3)").arg(field).arg(count).arg(group);
}

QString FieldOfGroup(const QString& field, const QString& group, int langIndex) {
    // Chinese puts the group first and joins it to the field with 的.
    if (zh(langIndex)) return QStringLiteral("%1 的%2").arg(group, field);
    return QStringLiteral("%1 of %2").arg(field, group);
}

QString ChannelsChange(ManyChannels change, int count, const QString& group, int langIndex) {
    if (zh(langIndex)) {
        // Any value other than Cut and Paste is named as a move; the verb is a UTF-16 literal
        // turned into a QString below.
        const char16_t* verb = change == ManyChannels::Cut     ? u"剪切"
                               : change == ManyChannels::Paste ? u"粘贴"
                                                               : u"移动";
        return QStringLiteral("%1 %2 个信道（%3）")
            .arg(QString::fromUtf16(verb))
            .arg(count)
            .arg(group);
    }
    const QString verb = change == ManyChannels::Cut     ? QStringLiteral("Cut")
                         : change == ManyChannels::Paste ? QStringLiteral("Paste")
                                                         : QStringLiteral("Move");
    // Singular only for exactly one channel, e.g. Move 1 channel (CB group L-B).
    return (count == 1 ? QStringLiteral("%1 %2 channel (%3)")
                       : QStringLiteral("%1 %2 channels (%3)"))
        .arg(verb)
        .arg(count)
        .arg(group);
}

QString DeleteChannel(int chNo, const QString& group, int langIndex) {
    if (zh(langIndex)) return QStringLiteral("删除信道 %1（%2）").arg(chNo).arg(group);
    return QStringLiteral("Delete channel %1 (%2)").arg(chNo).arg(group);
}

QString InsertChannel(int chNo, const QString& group, int langIndex) {
    if (zh(langIndex)) return QStringLiteral("插入信道 %1（%2）").arg(chNo).arg(group);
    return QStringLiteral("Insert channel %1 (%2)").arg(chNo).arg(group);
}

QString SortGroup(const QString& group, int langIndex) {
    if (zh(langIndex)) return QStringLiteral("按频率排序（%1）").arg(group);
    return QStringLiteral("Sort by frequency (%1)").arg(group);
}

QString KindWithItem(const QString& kind, const QString& item, int langIndex) {
    // An empty item returns the kind alone, with no separator, in either language.
    if (item.isEmpty()) return kind;
    // Chinese joins kind and item with a full-width colon.
    if (zh(langIndex)) return QStringLiteral("%1：%2").arg(kind, item);
    return QStringLiteral("%1: %2").arg(kind, item);
}

}  // namespace zelt::txt::edit

namespace zelt {

// The enum's value indexes the table directly, so the entries must stay in EditKind's order; in
// each entry the Chinese text is third, matching language index 2.
const TextEntry& EditKindName(EditKind kind) {
    static const TextEntry names[] = {
        {{QString(), QStringLiteral("Roger Beep Tone"), QStringLiteral("RB音")}},
        {{QString(), QStringLiteral("Weather Channel"), QStringLiteral("气象信道")}},
        {{QString(), QStringLiteral("Work Mode"), QStringLiteral("工作模式")}},
        {{QString(), QStringLiteral("Group Setting"), QStringLiteral("组设置")}},
        {{QString(), QStringLiteral("Channel Deletion"), QStringLiteral("删除信道")}},
        {{QString(), QStringLiteral("Channel Frequency"), QStringLiteral("信道频率")}},
        {{QString(), QStringLiteral("Channel Details"), QStringLiteral("信道详细设置")}},
        {{QString(), QStringLiteral("Option Features"), QStringLiteral("可选功能")}},
        {{QString(), QStringLiteral("Channel Import"), QStringLiteral("导入信道")}},
        {{QString(), QStringLiteral("Cut"), QStringLiteral("剪切")}},
        {{QString(), QStringLiteral("Paste"), QStringLiteral("粘贴")}},
        {{QString(), QStringLiteral("Channel Move"), QStringLiteral("移动信道")}},
        {{QString(), QStringLiteral("Channel Insertion"), QStringLiteral("插入信道")}},
        {{QString(), QStringLiteral("Sort by Frequency"), QStringLiteral("按频率排序")}},
    };
    return names[static_cast<int>(kind)];
}

}  // namespace zelt
