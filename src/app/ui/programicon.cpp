#include "app/ui/programicon.h"

#include <QSize>

namespace zelt {

QIcon ProgramIcon() {
    // Blue rounded square with a white "Z", drawn once as pictures (packaging/icons); QIcon
    // reads a size only when it is first shown.
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addFile(QStringLiteral(":/icons/zelt-%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace zelt
