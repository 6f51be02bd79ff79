// Decoder for Windows and OS/2 bitmaps: indexed, 16/24/32-bit, bit fields, RLE4 and RLE8.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "imaging/decode/BmpHeader.h"
#include "imaging/decode/GuardedDecoder.h"

namespace brixel::decode {

// Uncompressed bitmaps are served straight from the file bytes, bottom-up ones by
// walking the stored rows backwards, so no frame buffer is needed. Run-length encoded
// ones are expanded into a frame on the first ReadRows: their runs may skip pixels
// (which stay black) and jump between rows.
class BmpDecoder final : public GuardedDecoder {
 public:
  explicit BmpDecoder(std::span<const std::uint8_t> data);

 private:
  // One channel of a bit-field pixel: its mask, where it starts, and the largest value
  // it can hold, for scaling to 8 bits.
  struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;
  };
  static Channel MakeChannel(std::uint32_t mask);

  void DecodeRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) override;
  void ConvertRow(const std::uint8_t* src, std::uint32_t* out) const;
  void ConvertBitFieldsRow(const std::uint8_t* src, std::uint32_t* out) const;
  bool AllReservedBytesZero() const;
  void ExpandRunLengths();

  std::span<const std::uint8_t> data_;
  BmpHeader header_;
  Channel red_, green_, blue_, alpha_;
  bool standard_32bit_ = false;       // 8-bit channels in B, G, R, A byte order
  std::vector<std::uint32_t> frame_;  // RLE pictures only, top row first
};

}  // namespace brixel::decode
