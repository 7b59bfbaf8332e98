// Where the settings file lives, as the settings store needs it: the installed file, the
// per-user file and the test of whether a path can be written.
#pragma once

#include <QString>

#include <functional>

namespace zelt {

struct SettingsLocation {
    // The installed "language/mysetup.ini".
    QString installedFile;
    // The settings file used when the installed one cannot be written; empty: the one in the
    // user's config folder.
    QString userFile;
    // Whether a file can be created or replaced at a path; empty: PathIsWritable.
    std::function<bool(const QString& path)> canWrite;
};

}  // namespace zelt
