/*
 * Builds the message for a picked recent file that is gone, with the path put in at %1; language
 * indexes other than 1 and 2 give an empty text.
 */
#include "app/desktop_texts.h"

namespace zelt::txt::desktop {

QString RecentFileMissing(const QString& path, int langIndex) {
    switch (langIndex) {
        case 1:
            return QStringLiteral(
                       "The file \"%1\" no longer exists. It has been removed from "
                       "the list of recent files.")
                .arg(path);
        case 2:
            return QStringLiteral("文件“%1”已不存在，已从最近使用的文件列表中删除。").arg(path);
        default:
            return QString();
    }
}

}  // namespace zelt::txt::desktop
