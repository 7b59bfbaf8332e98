// Explicit little- and big-endian byte access for the file and image layouts.
#pragma once

#include <cstdint>
#include <cstring>

namespace zelt::bytes {

// Stores the value's two's-complement bit pattern, low byte first: -2 is written as FE FF.
inline void putLE16(unsigned char* p, std::int16_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    p[0] = static_cast<unsigned char>(u & 0xFF);
    p[1] = static_cast<unsigned char>(u >> 8);
}

// Rebuilds the unsigned 16-bit pattern before the signed cast, so FE FF reads back as -2 and not
// 65534.
inline std::int16_t getLE16(const unsigned char* p) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

// The double's bits are copied out with memcpy and written low byte first, whatever byte order the
// host uses.
inline void putLEDouble(unsigned char* p, double v) {
    std::uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>((u >> (8 * i)) & 0xFF);
}

inline double getLEDouble(const unsigned char* p) {
    std::uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= std::uint64_t(p[i]) << (8 * i);
    double v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

// High byte first: 0x1234 is written as 12 34.
inline void putBE16(unsigned char* p, std::uint16_t v) {
    p[0] = static_cast<unsigned char>(v >> 8);
    p[1] = static_cast<unsigned char>(v & 0xFF);
}

inline std::uint16_t getBE16(const unsigned char* p) {
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

}  // namespace zelt::bytes
