/*
 * Keeps the recent-files list in the per-user QSettings store under one key. Every change reloads
 * the stored list, rebuilds it through cleaned() and stores it back. cleaned() makes paths
 * absolute, drops empty and repeated entries and cuts the list to kMaxFiles, so load() gives that
 * form whatever the store holds.
 */
#include "app/recentfiles.h"

#include "base/prompter.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace zelt {

namespace {

const QString kKey = QStringLiteral("RecentFiles");

// Windows file names ignore case: "C:/A.dat" and "c:/a.DAT" are one file, listed once.
#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity kNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity kNameCase = Qt::CaseSensitive;
#endif

QSettings userStore() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, kAppTitle, kAppTitle);
}

}  // namespace

QString RecentFiles::normalized(const QString& path) {
    if (path.isEmpty()) return QString();
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QStringList RecentFiles::cleaned(const QStringList& list) {
    QStringList out;
    for (const QString& entry : list) {
        const QString p = normalized(entry);
        // The first occurrence wins, so the entry that withFirst() puts in front moves up: adding
        // C to [A, B, C, D] gives [C, A, B, D].
        if (p.isEmpty() || out.contains(p, kNameCase)) continue;
        out << p;
        // Stops at kMaxFiles, so adding E to four entries drops the last one.
        if (out.size() == kMaxFiles) break;
    }
    return out;
}

QStringList RecentFiles::withFirst(const QStringList& list, const QString& path) {
    return cleaned(QStringList{path} + list);
}

QStringList RecentFiles::load() {
    return cleaned(userStore().value(kKey).toStringList());
}

void RecentFiles::store(const QStringList& list) {
    QSettings s = userStore();
    // An empty list removes the key instead of storing an empty value.
    if (list.isEmpty())
        s.remove(kKey);
    else
        s.setValue(kKey, list);
}

void RecentFiles::add(const QString& path) {
    if (path.isEmpty()) return;
    store(withFirst(load(), path));
}

void RecentFiles::remove(const QString& path) {
    QStringList list = load();
    list.removeAll(normalized(path));
    store(list);
}

}  // namespace zelt
