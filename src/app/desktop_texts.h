// Texts of the desktop conveniences (recent files), in English and Chinese, by language index
// (1 English, 2 Chinese; anything else gives an empty text).
#pragma once

#include <QString>

namespace zelt::txt::desktop {

// A recent file that no longer exists was picked; it is taken off the list.
QString RecentFileMissing(const QString& path, int langIndex);

}  // namespace zelt::txt::desktop
