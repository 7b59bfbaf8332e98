// The modified test: the working data against the buffers of the last load or save, field by
// field, leaving out what the radio and the file do not keep apart.
#pragma once

namespace zelt {

class Codeplug;

bool SameAsFileBuf(const Codeplug& cp);
inline bool IsDocModified(const Codeplug& cp) {
    return !SameAsFileBuf(cp);
}

}  // namespace zelt
