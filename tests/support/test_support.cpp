/*
 * Supplies the shared test helpers: gtest printers for Qt strings and bytes, and a prompter that
 * records each box it shows and answers from its queue or with a default chosen by the buttons. It
 * also makes a scratch installation folder, and makes symbolic links, checking on Windows that the
 * link really exists.
 */
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

// These printers are declared inside Qt's namespace, where QString and QByteArray live, so gtest
// finds them by argument-dependent lookup.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
void PrintTo(const QByteArray& b, std::ostream* os) {
    *os << b.toHex(' ').toStdString();
}
QT_END_NAMESPACE

namespace zelt::test {

// Each box is recorded and handed to onShow before any answer is taken. Queued answers are used
// first, oldest first.
MsgAnswer ScriptedPrompter::ask(Msg id, const QString& text, MsgButtons buttons, MsgIcon icon) {
    shown.append({text, buttons, icon, id});
    if (onShow) onShow(shown.last());
    if (!answers.empty()) {
        const MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    // With the queue empty, yes/no questions get Yes, retry/cancel gets Retry, and everything else
    // gets Ok.
    switch (buttons) {
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel:
            return MsgAnswer::Yes;
        case MsgButtons::RetryCancel:
            return MsgAnswer::Retry;
        default:
            return MsgAnswer::Ok;
    }
}

QStringList ScriptedPrompter::texts() const {
    QStringList out;
    for (const Shown& s : shown) out << s.text;
    return out;
}

ScratchInstall::ScratchInstall() {
    QDir(dir.path()).mkpath(QStringLiteral("V100"));
}

void ScratchInstall::writeFile(const QString& relPath, const QByteArray& bytes) const {
    const QString path = dir.filePath(relPath);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

bool MakeSymbolicLink(const QString& target, const QString& link) {
#ifdef Q_OS_WIN
    const DWORD flags = (QFileInfo(target).isDir() ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0) |
                        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE;
    const auto native = [](const QString& path) {
        return reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(path).utf16());
    };
    // Wine reports success and makes nothing: the link must be there afterwards.
    return CreateSymbolicLinkW(native(link), native(target), flags) != 0 &&
           GetFileAttributesW(native(link)) != INVALID_FILE_ATTRIBUTES;
#else
    return QFile::link(target, link);
#endif
}

}  // namespace zelt::test
