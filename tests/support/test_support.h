// Shared test helpers: a prompter that answers from a script and records what it was asked,
// readable QString printing, and scratch folders.
#pragma once

#include "base/prompter.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <ostream>

QT_BEGIN_NAMESPACE
void PrintTo(const QString& s, std::ostream* os);
void PrintTo(const QByteArray& b, std::ostream* os);
QT_END_NAMESPACE

namespace zelt::test {

// Answers questions from a queue (default: the first button's "go on" answer) and records every
// box it was shown.
class ScriptedPrompter : public Prompter {
  public:
    struct Shown {
        QString text;
        MsgButtons buttons;
        MsgIcon icon;
        Msg id = Msg::None;
    };
    std::deque<MsgAnswer> answers;
    QList<Shown> shown;
    // Called as each message is shown, before it is answered (what else is on screen then).
    std::function<void(const Shown&)> onShow;

    MsgAnswer ask(Msg id, const QString& text, MsgButtons buttons, MsgIcon icon) override;
    QStringList texts() const;
    void clear() { shown.clear(); }
};

// A folder laid out like an installation: <root>/Version.ini, <root>/language/mysetup.ini,
// <root>/V100/ (the program folder).
struct ScratchInstall {
    QTemporaryDir dir;
    ScratchInstall();
    QString root() const { return dir.path(); }
    QString programDir() const { return dir.path() + QStringLiteral("/V100"); }
    void writeFile(const QString& relPath, const QByteArray& bytes) const;
};

// Text as the programs write it on this platform: "\r\n" line ends on Windows.
inline QByteArray NativeLines(QByteArray text) {
#ifdef Q_OS_WIN
    text.replace("\r\n", "\n").replace("\n", "\r\n");
#endif
    return text;
}

// Makes `link` a symbolic link to `target`. Windows makes one only in developer mode or with
// the right to (Wine makes none); there QFile::link would make a shell shortcut instead, which
// is no link for the file system. False when no link was made.
bool MakeSymbolicLink(const QString& target, const QString& link);

// Points the program's per-user store (QSettings in the native format) at an empty one: a
// folder of the test's own; on Windows, where that store is the registry, its key is emptied.
inline void UseEmptyUserStore(const QString& folder) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
#ifdef Q_OS_WIN
    QSettings(QSettings::NativeFormat, QSettings::UserScope, kAppTitle, kAppTitle).clear();
#endif
}

}  // namespace zelt::test
