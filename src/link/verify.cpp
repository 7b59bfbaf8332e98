#include "link/verify.h"

#include "link/protocol.h"

namespace zelt {

VerifyResult CompareWritten(const RadioImage& sent, const RadioImage& readBack) {
    VerifyResult r;
    // A write moves the blocks that start below kWriteEndAddr: 0x0000 .. 0x3F3F.
    constexpr int kEnd = (proto::kWriteEndAddr / proto::kBlockLen + 1) * proto::kBlockLen;
    static_assert(kEnd == 0x3F40);
    for (int a = 0; a < kEnd; ++a) {
        if (sent[std::size_t(a)] == readBack[std::size_t(a)]) continue;
        if (r.firstAddr < 0) r.firstAddr = a;
        ++r.differing;
    }
    return r;
}

}  // namespace zelt
