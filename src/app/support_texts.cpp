/*
 * Returns each support-dialog text in the requested language: index 2 gives Chinese and every
 * other index gives English, so an unknown index also yields English. Texts with %1 or %2 are
 * filled with QString::arg after the language is picked.
 */
#include "app/support_texts.h"

namespace zelt::txt::support {

namespace {

// Chooses by index alone, 2 for Chinese and anything else for English; both literals are decoded
// as UTF-8.
QString Pick(int langIndex, const char* en, const char* zh) {
    return QString::fromUtf8(langIndex == 2 ? zh : en);
}

}  // namespace

QString Title(int langIndex) {
    return Pick(langIndex, "Save Support Bundle", "保存支持包");
}

QString Intro(int langIndex) {
    return Pick(langIndex, "The support bundle holds:", "支持包包含：");
}

QStringList FixedItems(int langIndex) {
    // The fixed list tests the index itself instead of going through Pick, but keeps the same
    // rule: only 2 gives Chinese.
    if (langIndex == 2)
        return {QStringLiteral("程序的版本和构建、Qt 版本和操作系统"),
                QStringLiteral("设置：端口和语言"),
                QStringLiteral("串口列表及其说明，以及对所设端口的检查结果"),
                QStringLiteral("程序的日志"), QStringLiteral("最近几次传输的记录（跟踪文件）")};
    return {QStringLiteral("The program's version and build, the Qt version and the system"),
            QStringLiteral("The settings: port and language"),
            QStringLiteral("The serial ports with their descriptions, and what was found about "
                           "the configured port"),
            QStringLiteral("The program's log"),
            QStringLiteral("The traces of the last transfers")};
}

QString DocumentItem(int langIndex) {
    return Pick(langIndex, "The open document", "打开的文档");
}

QString BackupItem(int langIndex) {
    return Pick(langIndex, "The last backup of the radio's memory", "电台存储器的最新备份");
}

QString NothingElse(int langIndex) {
    return Pick(langIndex, "Nothing else from this computer goes in.",
                "不包含这台电脑上的其他任何内容。");
}

QString SaveButton(int langIndex) {
    return Pick(langIndex, "&Save...", "保存(&S)...");
}

QString ZipFilter(int langIndex) {
    return Pick(langIndex, "Zip Archive (*.zip)|*.zip", "Zip 压缩文件 (*.zip)|*.zip");
}

// The file name is inserted after the language is chosen, so it appears unchanged in both
// languages.
QString Saved(const QString& file, int langIndex) {
    return Pick(langIndex, "The support bundle was saved:\n%1", "支持包已保存：\n%1").arg(file);
}

// The two-argument arg fills %1 with the file and %2 with the reason in one pass, so a percent
// sign inside the file name is not taken as a marker for the reason.
QString SaveFailed(const QString& file, const QString& reason, int langIndex) {
    return Pick(langIndex, "The support bundle cannot be saved:\n%1\n%2",
                "无法保存支持包：\n%1\n%2")
        .arg(file, reason);
}

QString OntoDataFile(const QString& file, int langIndex) {
    return Pick(langIndex,
                "\"%1\" is the open data file or its channel file; the support bundle is not "
                "written there.",
                "“%1”是打开的数据文件或其信道文件，支持包不写入该文件。")
        .arg(file);
}

QString FolderNotShown(const QString& folder, int langIndex) {
    return Pick(langIndex, "The log folder cannot be shown:\n%1", "无法显示日志文件夹：\n%1")
        .arg(folder);
}

}  // namespace zelt::txt::support
