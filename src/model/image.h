// The radio's 16384-byte memory image and the codec between it and the codeplug.
#pragma once

#include "model/codeplug.h"

#include <array>
#include <cstdint>

namespace zelt {

constexpr int kImageSize = 0x4000;
using RadioImage = std::array<std::uint8_t, kImageSize>;

// Addresses the radio link needs: the byte that tells whether the radio offers the EU and UK
// band plans, and the ends of a transfer (a block goes out while its start is below the end).
constexpr int kImageEuUkPlansAddr = 0x3F30;
constexpr int kImageReadEnd = 0x3FFF;
constexpr int kImageWriteEnd = 0x3F3F;

// Every byte 0xFF, then 0x3D00..0x3DFF 0x00.
void ClearImage(RadioImage& image);
// Fills the image from the working codeplug (after ClearImage). Also sets GroupValid of every
// group without channels to 0 in cp.RadioSet.Opt.
void PackImage(Codeplug& cp, RadioImage& image);
// Replaces the codeplug's radio fields by the image's contents.
void UnpackImage(Codeplug& cp, const RadioImage& image);
// The first byte of 0x3F30, where 0xFF counts as 0 (EuUkPlansEnabled).
int EuUkPlansByte(const RadioImage& image);

}  // namespace zelt
