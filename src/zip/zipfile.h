// Zip archives through Qt's own zip writer (QZipWriter, from Qt's GUI module's private headers:
// Debian's qt6-base-private-dev; the Windows toolchain's Qt ships them too). The tool reaches it
// through the plugin module zelt_zip (zipmodule.h), so that its other commands start without
// loading the GUI's libraries; the windows link it directly.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zelt {

// The zip archive of contents[i] under names[i] ("/" between folders; the folders are made as
// entries of their own), each deflated where that makes it smaller. False, with the reason in
// *error, when the archive cannot be made.
bool MakeZip(const QStringList& names, const QList<QByteArray>& contents, QByteArray* zip,
             QString* error);

}  // namespace zelt
