// Verify after write: the bytes a write sent (0x0000 .. 0x3F3F) compared with what a read of
// the radio gives back afterwards. Bytes from 0x3F40 on are never written, so never compared.
#pragma once

#include "model/image.h"

namespace zelt {

struct VerifyResult {
    int firstAddr = -1;  // first differing address, -1 when none
    int differing = 0;   // number of differing bytes
    bool ok() const { return differing == 0; }
};

VerifyResult CompareWritten(const RadioImage& sent, const RadioImage& readBack);

}  // namespace zelt
