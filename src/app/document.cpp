/*
 * Gives a document its unsaved default name and status.
 */
#include "app/document.h"

namespace zelt {

void Document::setUntitled() {
    DocFileName = QStringLiteral("new.dat");
    DocUntitled = -1;
}

}  // namespace zelt
