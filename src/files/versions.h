// The version table file "Version.ini" of the install root.
#pragma once

#include "model/versionrules.h"

#include <QString>

namespace zelt {

// Reads "Version.ini" of the install root. Without the file, or with counts that are not
// numbers of at least 1, the table holds the single pair V100/V100.
VersionTable ReadVersionTable(const QString& installRoot);

}  // namespace zelt
