// The initial data files shipped in the program's Init folder: the new-document file and the
// factory file of each band.
#pragma once

#include <QString>

namespace zelt {

class Codeplug;

// programDir + "/Init/" + band index of the codeplug's band + "_TAVO_New.dat" / "_TAVO.dat".
QString NewInitPath(const QString& programDir, const Codeplug& cp);
QString FactoryInitPath(const QString& programDir, const Codeplug& cp);
// Loads an initial file without checks beyond its size and counts; never shows a message.
// Returns false when the file could not be taken (the working data then stay and the
// buffers equal them).
bool LoadInitFile(Codeplug& cp, const QString& path);

}  // namespace zelt
