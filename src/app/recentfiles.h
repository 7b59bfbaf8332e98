// The File menu's list of recently used data files, most recent first, kept in the per-user
// store (QSettings) so it survives the program and is the same in both languages.
#pragma once

#include <QString>
#include <QStringList>

namespace zelt {

class RecentFiles {
  public:
    static constexpr int kMaxFiles = 4;

    // The stored list, cleaned: absolute paths, no empty entries, no duplicates, at most
    // kMaxFiles.
    static QStringList load();
    // Puts path first (moving it up when it is listed already) and stores the list.
    static void add(const QString& path);
    // Takes path off the list and stores it.
    static void remove(const QString& path);

    // The list with path put first, without duplicates, cut to kMaxFiles.
    static QStringList withFirst(const QStringList& list, const QString& path);
    // The list as load() gives it: absolute, non-empty, unique, at most kMaxFiles.
    static QStringList cleaned(const QStringList& list);
    // The form in which a path is listed and compared.
    static QString normalized(const QString& path);

  private:
    static void store(const QStringList& list);
};

}  // namespace zelt
