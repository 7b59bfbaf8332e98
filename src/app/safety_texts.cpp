/*
 * Formats the radio-safety messages and judges a verify pass. Every text comes from Pick, which
 * chooses an English or a Chinese literal by language index. The helpers that fill placeholders
 * first test for the empty text that an unknown index gives, so such an index yields an empty
 * message. JudgeVerify turns how the read-back ended, together with a comparison of the sent and
 * read images, into a VerifyVerdict whose text reuses the write's completion message and these
 * texts.
 */
#include "app/safety_texts.h"

#include "base/msgcatalog.h"
#include "link/engine.h"
#include "link/verify.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace zelt::txt::safety {

namespace {

QString Pick(int langIndex, const char* en, const char* zh) {
    // Index 1 is English and 2 is Chinese; any other index gives an empty string, which the
    // callers below test before calling arg().
    if (langIndex == 1) return QString::fromUtf8(en);
    if (langIndex == 2) return QString::fromUtf8(zh);
    return QString();
}

// A text naming a file by "%1", in the language's form.
QString Named(int langIndex, const char* en, const char* zh, const QString& name) {
    const QString text = Pick(langIndex, en, zh);
    // Skips arg() on the empty text of an unknown index, so each caller of Named returns an empty
    // text for it.
    return text.isEmpty() ? text : text.arg(name);
}

// That text, then one reason a line.
QString NamedWithReasons(int langIndex, const char* en, const char* zh, const QString& name,
                         const QStringList& reasons) {
    const QString first = Named(langIndex, en, zh, name);
    if (first.isEmpty()) return first;
    // The first line and then one reason a line; with no reasons the result is the first line
    // alone.
    return QStringList(QStringList{first} + reasons).join(QLatin1Char('\n'));
}

QString Hex4(int addr) {
    // Four upper-case hex digits, zero-padded: 6704 gives "1A30" and 63 gives "003F"; the width is
    // a minimum, so larger addresses keep all their digits.
    return QStringLiteral("%1").arg(addr, 4, 16, QLatin1Char('0')).toUpper();
}

}  // namespace

QString Verified(int langIndex) {
    return Pick(langIndex, "Verified.", "校验成功。");
}

QString VerifyFailed(int firstAddr, int count, int langIndex) {
    // Only the plural text has a %2, so the count is filled in only for it.
    const QString text = count == 1 ? Pick(langIndex, "Verify failed at 0x%1: 1 byte differs.",
                                           "校验失败，地址 0x%1：1 个字节不同。")
                                    : Pick(langIndex, "Verify failed at 0x%1: %2 bytes differ.",
                                           "校验失败，地址 0x%1：%2 个字节不同。");
    if (text.isEmpty()) return text;
    // The chained arg() calls fill %1 with the address, then %2 with the count: 0x1A30 and 3 give
    // "... 0x1A30: 3 bytes differ."
    return count == 1 ? text.arg(Hex4(firstAddr)) : text.arg(Hex4(firstAddr)).arg(count);
}

QString VerifyReadFailed(int langIndex) {
    return Pick(langIndex, "Verify failed: the radio could not be read back.",
                "校验失败：未能读回对讲机数据。");
}

QString VerifyNotChecked(int langIndex) {
    return Pick(langIndex, "The radio was not checked: the read-back was cancelled.",
                "未校验对讲机数据：读回已取消。");
}

QString VerifyTitle(int langIndex) {
    return Pick(langIndex, "Verify data in radio", "校验对讲机数据");
}

QString ProbeLine(const ProbeResult& r, int langIndex) {
    switch (r.outcome) {
        case ProbeOutcome::Found:
            return Pick(langIndex, "Radio %1, firmware %2, features 0x%3",
                        "对讲机 %1，固件 %2，功能 0x%3")
                .arg(r.model, r.firmware,
                     QStringLiteral("%1").arg(r.flags, 2, 16, QLatin1Char('0')).toUpper());
        case ProbeOutcome::NoReply:
            return Pick(langIndex, "No reply: check the cable, the radio's power and the port.",
                        "无应答：请检查连接线、对讲机电源和端口。");
        case ProbeOutcome::Garbage:
            return Pick(langIndex,
                        "Garbage on the line: wrong port or a device that is not the radio.",
                        "线路上是乱码：端口不对，或连接的设备不是对讲机。");
        case ProbeOutcome::OtherModel: {
            QString text = Pick(langIndex, "Another model: %1.", "其他机型：%1。").arg(r.model);
            // The second line is added only when the probe knows which model it expected.
            if (!r.expectedModel.isEmpty())
                text += QLatin1Char('\n') + ExpectedModelLine(r.expectedModel, langIndex);
            return text;
        }
        case ProbeOutcome::IncompatibleFirmware:
            return Pick(langIndex, "Incompatible firmware: %1.", "固件版本不兼容：%1。")
                .arg(r.firmware);
        case ProbeOutcome::CannotOpenPort:
            // This case takes its text from the message catalogue, not from Pick.
            return MsgText(Msg::CannotOpenPort, langIndex);
    }
    // Reached only for an outcome value outside the cases above.
    return QString();
}

QString BackupFailed(const QString& reason, int langIndex) {
    const QString text = Pick(langIndex, "The backup of the radio's memory could not be saved: %1",
                              "未能保存对讲机数据的备份：%1");
    return text.isEmpty() ? text : text.arg(reason);
}

QString BackupRemoved(const QString& path, int langIndex) {
    const QString text = Pick(langIndex, "Old backup removed (the newest %1 are kept): %2",
                              "已删除旧备份（保留最新的 %1 个）：%2");
    // %1 is the number of backups kept and %2 the removed file's path in the platform's
    // separators.
    return text.isEmpty() ? text : text.arg(BackupStore::kKeep).arg(QDir::toNativeSeparators(path));
}

QString NotPlainFileSkipped(const QString& path, int langIndex) {
    const QString text = Pick(langIndex, "%1 is not a plain file; it was skipped, not opened.",
                              "%1 不是普通文件，已跳过，未打开。");
    return text.isEmpty() ? text : text.arg(QDir::toNativeSeparators(path));
}

QString FileErrorText(const FileFailure& why, int langIndex) {
    // The reason starts as the system's text, which stays for the None and System kinds; the other
    // kinds replace it with the program's own text.
    QString reason = why.system;
    switch (why.kind) {
        case FileFailure::Kind::FolderMissing:
            reason = Pick(langIndex, "The folder no longer exists.", "文件夹已不存在。");
            break;
        case FileFailure::Kind::Locked:
            reason = Pick(langIndex, "Another program is saving this file.",
                          "另一个程序正在保存此文件。");
            break;
        case FileFailure::Kind::BadName:
            reason = Pick(langIndex, "This name cannot be used for a data file.",
                          "此名称不能用作数据文件。");
            break;
        case FileFailure::Kind::Damaged:
            reason = Pick(langIndex, "The file is damaged or incomplete.", "文件已损坏或不完整。");
            break;
        case FileFailure::Kind::PlantedLink:
            reason = Pick(langIndex,
                          "This is a link that another user made in a shared folder; it is not "
                          "followed.",
                          "这是其他用户在共享文件夹中创建的链接，不会跟随。");
            break;
        case FileFailure::Kind::LockNotMade:
            reason = Pick(langIndex, "The lock file cannot be made: %1", "无法创建锁文件：%1");
            // LockNotMade keeps the system's text inside the program's sentence.
            if (!reason.isEmpty()) reason = reason.arg(why.system);
            break;
        case FileFailure::Kind::None:
        case FileFailure::Kind::System:
            break;
    }
    const QString first = MsgText(Msg::FileError, langIndex);
    // Without a path the reason, when there is one, goes on its own second line: Damaged gives the
    // catalogue line, a newline, and "The file is damaged or incomplete."
    if (why.path.isEmpty()) return reason.isEmpty() ? first : first + QLatin1Char('\n') + reason;
    QString second = QDir::toNativeSeparators(why.path);
    // With a path, the second line is the native path followed by ": " and the reason, or the path
    // alone when the reason is empty.
    if (!reason.isEmpty()) second += QStringLiteral(": ") + reason;
    return first + QLatin1Char('\n') + second;
}

QString ImageSizeWrong(int langIndex) {
    return Pick(langIndex, "An image file must hold exactly 16384 bytes.",
                "映像文件必须正好是 16384 字节。");
}

QString RestoreMenu(int langIndex) {
    return Pick(langIndex, "Restore Radio from Backup...", "从备份恢复对讲机...");
}

QString VerifyAfterWrite(int langIndex) {
    return Pick(langIndex, "Verify after Write", "写入后校验");
}

QString TestButton(int langIndex) {
    return Pick(langIndex, "Test", "测试");
}

QString BackupDate(int langIndex) {
    return Pick(langIndex, "Date", "日期");
}

QString BackupTime(int langIndex) {
    return Pick(langIndex, "Time", "时间");
}

QString BackupModel(int langIndex) {
    return Pick(langIndex, "Model", "机型");
}

QString TestButtonCaption(int langIndex) {
    return Pick(langIndex, "&Test", "测试(&T)");
}

QString RestoreTitle(int langIndex) {
    return Pick(langIndex, "Restore Radio from Backup", "从备份恢复对讲机");
}

QString RestoreHint(int langIndex) {
    return Pick(langIndex,
                "Choose the backup to write to the radio:", "请选择要写入对讲机的备份：");
}

QString NoBackups(int langIndex) {
    return Pick(langIndex,
                "There are no backups yet: one is kept after every successful Read from Radio.",
                "还没有备份：每次成功从对讲机读取数据后都会保存一份备份。");
}

QString BackupUnreadable(const QString& path, int langIndex) {
    const QString text = Pick(langIndex, "The backup %1 could not be read.", "无法读取备份 %1。");
    return text.isEmpty() ? text : text.arg(path);
}

QString BackupSize(int langIndex) {
    return Pick(langIndex, "Size[bytes]", "大小[字节]");
}

QString BackupState(int langIndex) {
    return Pick(langIndex, "Checksum", "校验");
}

QString BackupCheckText(BackupCheck check, int langIndex) {
    switch (check) {
        case BackupCheck::Intact:
            return Pick(langIndex, "intact", "完好");
        case BackupCheck::Damaged:
            return Pick(langIndex, "damaged", "已损坏");
        case BackupCheck::NotChecked:
            break;
    }
    // NotChecked, and any value not listed above, reads "not checked".
    return Pick(langIndex, "not checked", "未校验");
}

QString RestoreConfirm(const BackupEntry& b, int langIndex, const QString& radioModel) {
    // The lines are split by "\r\n", as in the model line added below.
    const QString text = Pick(langIndex,
                              "Write the backup %1 (%2, %3, %4) to the radio.\r\n"
                              "Do you wish continue?",
                              "将备份 %1（%2，%3，%4）写入对讲机。\r\n是否继续？");
    if (text.isEmpty()) return text;
    // %1 is the backup's file name without its folder, %2 its time as year-month-day and 24-hour
    // hours:minutes:seconds, %3 its model and %4 its checksum state.
    const QString question = text.arg(QFileInfo(b.path).fileName(),
                                      b.when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                      b.model, BackupCheckText(b.check, langIndex));
    // The question stands alone when no radio model is given or when the model-in-name form of
    // radioModel equals the backup's model.
    if (radioModel.isEmpty() || BackupStore::ModelInName(radioModel) == b.model) return question;
    // A non-empty text above means the index is 1 or 2, so this text is non-empty too and its
    // arg() needs no test.
    const QString other = Pick(langIndex,
                               "This backup was read from a radio of model %1; the radio to be "
                               "written must be of model %2.",
                               "此备份读自 %1 型号的对讲机；要写入的对讲机必须是 %2 型号。");
    // The model warning comes first and the question after it.
    return other.arg(b.model, radioModel) + QStringLiteral("\r\n") + question;
}

QString BackupDamaged(const QString& name, int langIndex) {
    return Named(langIndex,
                 "%1 is damaged: its checksum does not match its contents. It is not written to "
                 "the radio.",
                 "%1 已损坏：校验和与内容不符，不会写入对讲机。", name);
}

QString ImageRefused(const QString& name, const QStringList& reasons, int langIndex) {
    return NamedWithReasons(langIndex,
                            "%1 is not written to the radio: it holds values the radio's lists "
                            "cannot hold:",
                            "%1 不会写入对讲机：其中有对讲机的列表无法容纳的值：", name, reasons);
}

QString ForceHint(int langIndex) {
    return Pick(langIndex, "Give --force to write it anyway.", "如仍要写入，请加 --force。");
}

QString ImageNotChecked(const QString& name, int langIndex) {
    return Named(langIndex, "%1 has no checksum file (%1.sha256): not checked.",
                 "%1 没有校验和文件（%1.sha256）：未校验。", name);
}

QString ForcedChecksum(const QString& name, int langIndex) {
    return Named(langIndex,
                 "--force: %1 is written although its checksum does not match its contents.",
                 "--force：%1 的校验和与内容不符，仍然写入。", name);
}

QString ForcedValues(const QString& name, const QStringList& reasons, int langIndex) {
    return NamedWithReasons(langIndex,
                            "--force: %1 is written although it holds values the radio's lists "
                            "cannot hold:",
                            "--force：%1 中有对讲机的列表无法容纳的值，仍然写入：", name, reasons);
}

}  // namespace zelt::txt::safety

namespace zelt {

// The cases are tested in order: a cancelled read, then a failed read, and only then a comparison
// of the two images. The images are compared only for a finished read.
VerifyVerdict JudgeVerify(ReadBack readBack, const RadioImage& sent, const RadioImage& readImage,
                          int langIndex) {
    VerifyVerdict v;
    if (readBack == ReadBack::Cancelled) {
        // A cancelled read is not a failure of the write: the completion message is kept, with a
        // warning icon and checked set to false, while ok stays false.
        v.checked = false;
        v.icon = MsgIcon::Warning;
        v.text = MsgCompleted(LinkEngine::kOpWrite, langIndex) + QLatin1Char('\n') +
                 txt::safety::VerifyNotChecked(langIndex);
        return v;
    }
    if (readBack == ReadBack::Failed) {
        // A failed read keeps the defaults: ok false, checked true, the Error icon and no message
        // id.
        v.text = txt::safety::VerifyReadFailed(langIndex);
        return v;
    }
    const VerifyResult r = CompareWritten(sent, readImage);
    if (!r.ok()) {
        // The verdict names the first differing address and how many bytes differ.
        v.text = txt::safety::VerifyFailed(r.firstAddr, r.differing, langIndex);
        return v;
    }
    // Only a matching read-back sets ok and the Verified id, and the icon is cleared.
    v.ok = true;
    v.icon = MsgIcon::None;
    v.id = Msg::Verified;
    v.text = MsgCompleted(LinkEngine::kOpWrite, langIndex) + QLatin1Char('\n') +
             txt::safety::Verified(langIndex);
    return v;
}

}  // namespace zelt
