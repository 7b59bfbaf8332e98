#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QT_BEGIN_NAMESPACE
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
void PrintTo(const QByteArray& b, std::ostream* os) {
    *os << b.toHex(' ').toStdString();
}
QT_END_NAMESPACE

namespace zelt::test {

MsgAnswer ScriptedPrompter::ask(Msg id, const QString& text, MsgButtons buttons, MsgIcon icon) {
    shown.append({text, buttons, icon, id});
    if (onShow) onShow(shown.last());
    if (!answers.empty()) {
        const MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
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

}  // namespace zelt::test
