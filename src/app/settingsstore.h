// The settings file as the program sees it: the installed "language/mysetup.ini", and beside
// it a per-user copy for installations the user cannot write to (a package under /usr).
//
// An installed tree (see IsInstalledTree) counts as one that cannot be written, whoever runs
// the program: a package's files stay as the package put them, even after a run as root.
//
// When the installed file can be written, it is the only file: it is read and written as
// before, and a per-user file is ignored. When it cannot be written, every key is read from
// the per-user file if that file has it and from the installed file otherwise (per-user wins
// key by key), and every change goes to the per-user file, which therefore holds only the
// keys the program has written.
#pragma once

#include "app/settingslocation.h"
#include "files/inifile.h"

#include <QString>

#include <optional>

namespace zelt {

// Whether a file can be created or replaced at path: the file's own permission when it
// exists, else that of the nearest existing folder above it.
bool PathIsWritable(const QString& path);

// The file whose presence marks an installed tree: "<install root>/installed". The install
// step puts it there; a tree built or unpacked by hand has none and stays writable.
QString InstalledMarkerPath(const QString& installRoot);
bool IsInstalledTree(const QString& installRoot);

// The per-user settings file: "<user config folder>/ZELT/mysetup.ini", unless the location
// names another.
QString UserSettingsFilePath(const SettingsLocation& where);

class SettingsStore {
  public:
    explicit SettingsStore(const SettingsLocation& where);

    // True when changes go to the per-user file.
    bool usesUserFile() const { return user_.has_value(); }
    std::optional<QString> value(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    // Writes the file that takes the changes; false when that failed.
    bool save() const;

  private:
    IniFile installed_;
    std::optional<IniFile> user_;
};

}  // namespace zelt
