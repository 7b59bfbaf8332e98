#include "app/document.h"

#include "files/datacompare.h"

namespace zelt {

bool Document::isModified() const {
    return IsDocModified(cp);
}

void Document::setUntitled() {
    DocFileName = QStringLiteral("new.dat");
    DocUntitled = -1;
}

}  // namespace zelt
