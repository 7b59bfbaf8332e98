// Texts of the Edit menu's undo entries and of the channel-list CSV commands.
#pragma once

#include <QString>

namespace zelt::txt::edit {

// "&Undo" / "撤销(&U)"; with an action name: "&Undo Channel Frequency" / "撤销信道频率(&U)".
QString Undo(int langIndex, const QString& action = QString());
// "Re&do" / "重做(&D)"; with an action name: "Re&do Channel Frequency" / "重做信道频率(&D)".
QString Redo(int langIndex, const QString& action = QString());

// The status bar after an undo or a redo: "Undone: Channel Frequency" / "已撤销：信道频率",
// "Redone: Channel Frequency" / "已重做：信道频率".
QString Undone(int langIndex, const QString& action);
QString Redone(int langIndex, const QString& action);

// The parts of an undo step's name (the change and its place).
// "CB group L-B" / "CB 组 L-B"
QString GroupOf(int mode, const QString& band, int langIndex);
// "frequency of CB group L-B channel 7" / "CB 组 L-B 信道 7 的频率"
QString FieldOfChannel(const QString& field, const QString& group, int chNo, int langIndex);
// "REP of 3 channels (CB group L-B)" / "3 个信道的REP（CB 组 L-B）"
QString FieldOfChannels(const QString& field, int count, const QString& group, int langIndex);
// "Group Valid of CB group L-B" / "CB 组 L-B 的Group Valid"
QString FieldOfGroup(const QString& field, const QString& group, int langIndex);
// "Cut 3 channels (CB group L-B)" / "剪切 3 个信道（CB 组 L-B）"; also Paste and Move.
enum class ManyChannels { Cut, Paste, Move };
QString ChannelsChange(ManyChannels change, int count, const QString& group, int langIndex);
// "Delete channel 7 (CB group L-B)", "Insert channel 7 (…)" / "删除信道 7（…）", "插入信道 7（…）"
QString DeleteChannel(int chNo, const QString& group, int langIndex);
QString InsertChannel(int chNo, const QString& group, int langIndex);
// "Sort by frequency (CB group L-B)" / "按频率排序（CB 组 L-B）"
QString SortGroup(const QString& group, int langIndex);
// A kind of change and the item it concerns: "Option Features: Beep" / "可选功能：Beep"
QString KindWithItem(const QString& kind, const QString& item, int langIndex);

// File menu: "&Export Channels..." / "导出信道(&E)...", "&Import Channels..." / "导入信道(&I)...".
QString ExportChannels(int langIndex);
QString ImportChannels(int langIndex);
// File chooser filter for channel lists, in the catalogue's form "Channel List (*.csv)|*.csv".
QString CsvFilter(int langIndex);
// "N channels imported, M skipped" / "已导入 N 个信道，跳过 M 个"
QString ImportSummary(int imported, int skipped, int langIndex);
// "N channels pasted, M skipped" / "已粘贴 N 个信道，跳过 M 个"
QString PasteSummary(int pasted, int skipped, int langIndex);
// A skipped row: "Line L: reason" / "第 L 行：reason"
QString SkippedRow(int line, const QString& reason, int langIndex);
// "line 7: channel 3 again, the later row is used"
QString RepeatedRow(int line, int chNo, int langIndex);
// An export refused because the chosen file is the open data file or its channel file.
QString ExportOntoDataFile(const QString& file, int langIndex);
// "N channels exported" / "已导出 N 个信道"
QString ExportSummary(int rows, int langIndex);
// The CSV file could not be read or written: "Cannot read FILE." / "无法读取 FILE。"
QString CannotRead(const QString& file, int langIndex);
QString CannotWrite(const QString& file, int langIndex);

}  // namespace zelt::txt::edit
