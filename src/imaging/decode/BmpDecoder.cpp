// Turning stored BMP rows (palette, bit fields, 24-bit, RLE) into ARGB rows.
#include "imaging/decode/BmpDecoder.h"

#include <bit>
#include <cstring>

#include "imaging/decode/ByteReader.h"
#include "imaging/decode/CheckedSize.h"

namespace brixel::decode {
namespace {

constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;

inline std::uint32_t Load16(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8);
}
inline std::uint32_t Load32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}

}  // namespace

BmpDecoder::BmpDecoder(std::span<const std::uint8_t> data) : data_(data), header_(ReadBmpHeader(data)) {
  width_ = header_.width;
  height_ = header_.height;
  red_ = MakeChannel(header_.red_mask);
  green_ = MakeChannel(header_.green_mask);
  blue_ = MakeChannel(header_.blue_mask);
  alpha_ = MakeChannel(header_.alpha_mask);
  if (header_.alpha_is_reserved_byte && AllReservedBytesZero()) {
    // A plain 32-bit bitmap officially has no alpha, and most writers leave the fourth
    // byte at zero: taken as alpha that would make the whole picture invisible.
    alpha_ = Channel{};
  }
  standard_32bit_ = header_.bits_per_pixel == 32 && header_.red_mask == 0x00FF0000u &&
                    header_.green_mask == 0x0000FF00u && header_.blue_mask == 0x000000FFu &&
                    (alpha_.mask == 0 || alpha_.mask == 0xFF000000u);
}

BmpDecoder::Channel BmpDecoder::MakeChannel(std::uint32_t mask) {
  Channel channel;
  if (mask == 0) return channel;
  channel.mask = mask;
  channel.shift = std::countr_zero(mask);
  channel.max = mask >> channel.shift;
  return channel;
}

bool BmpDecoder::AllReservedBytesZero() const {
  for (int y = 0; y < height_; ++y) {
    const std::uint8_t* row =
        data_.data() + header_.pixel_offset + static_cast<std::size_t>(y) * header_.row_bytes;
    for (int x = 0; x < width_; ++x) {
      if (row[4 * x + 3] != 0) return false;
    }
  }
  return true;
}

void BmpDecoder::DecodeRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) {
  const bool rle = header_.encoding == BmpEncoding::Rle8 || header_.encoding == BmpEncoding::Rle4;
  if (rle && frame_.empty()) ExpandRunLengths();
  for (int i = 0; i < count; ++i) {
    const int y = next_row_ + i;
    std::uint32_t* out = dst + i * stride;
    if (rle) {
      std::memcpy(out, frame_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_),
                  static_cast<std::size_t>(width_) * sizeof(std::uint32_t));
      continue;
    }
    const int stored_row = header_.top_down ? y : height_ - 1 - y;
    ConvertRow(data_.data() + header_.pixel_offset + static_cast<std::size_t>(stored_row) * header_.row_bytes,
               out);
  }
}

void BmpDecoder::ConvertRow(const std::uint8_t* src, std::uint32_t* out) const {
  const int width = width_;
  switch (header_.encoding) {
    case BmpEncoding::Indexed: {
      const auto& palette = header_.palette;
      switch (header_.bits_per_pixel) {
        case 1:
          for (int x = 0; x < width; ++x) out[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
          break;
        case 4:
          for (int x = 0; x < width; ++x) out[x] = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
          break;
        default:
          for (int x = 0; x < width; ++x) out[x] = palette[src[x]];
          break;
      }
      break;
    }
    case BmpEncoding::Bgr24:
      for (int x = 0; x < width; ++x, src += 3) out[x] = MakeArgb(255, src[2], src[1], src[0]);
      break;
    case BmpEncoding::BitFields:
      if (standard_32bit_) {
        const std::uint32_t opaque = alpha_.mask == 0 ? kOpaqueBlack : 0;
        for (int x = 0; x < width; ++x, src += 4) out[x] = Load32(src) | opaque;
      } else {
        ConvertBitFieldsRow(src, out);
      }
      break;
    case BmpEncoding::Rle8:
    case BmpEncoding::Rle4:
      break;  // served from the frame
  }
}

void BmpDecoder::ConvertBitFieldsRow(const std::uint8_t* src, std::uint32_t* out) const {
  // Masks may be any width: 5 or 6 bits in 16-bit files, 10 in some 32-bit ones. The
  // value is scaled so that the channel's largest value becomes 255, rounding to nearest.
  auto scale = [](const Channel& c, std::uint32_t pixel) -> std::uint32_t {
    if (c.max == 0) return 0;
    const std::uint32_t value = (pixel & c.mask) >> c.shift;
    if (c.max == 255) return value;
    return static_cast<std::uint32_t>((std::uint64_t{value} * 255 + c.max / 2) / c.max);
  };
  const bool wide = header_.bits_per_pixel == 32;
  for (int x = 0; x < width_; ++x) {
    const std::uint32_t pixel = wide ? Load32(src + 4 * x) : Load16(src + 2 * x);
    const std::uint32_t alpha = alpha_.max == 0 ? 255 : scale(alpha_, pixel);
    out[x] = (alpha << 24) | (scale(red_, pixel) << 16) | (scale(green_, pixel) << 8) | scale(blue_, pixel);
  }
}

void BmpDecoder::ExpandRunLengths() {
  const std::size_t width = static_cast<std::size_t>(width_);
  std::vector<std::uint32_t> frame(
      static_cast<std::size_t>(CheckedMul(width, static_cast<std::uint64_t>(height_))), kOpaqueBlack);
  const bool four_bit = header_.encoding == BmpEncoding::Rle4;
  const auto& palette = header_.palette;
  ByteReader in(data_.subspan(header_.pixel_offset), "BMP");

  // Runs count rows from the bottom of the picture; x and y may be pushed far beyond
  // the picture by runs and deltas, so they are 64-bit and every write is clipped.
  std::uint64_t x = 0;
  std::uint64_t y = 0;
  const std::uint64_t height = static_cast<std::uint64_t>(height_);
  auto put = [&](std::uint8_t index) {
    if (x < width) frame[(height - 1 - y) * width + x] = palette[index];
    ++x;
  };
  while (y < height) {
    const std::uint8_t count = in.U8();
    const std::uint8_t value = in.U8();
    if (count > 0) {  // a run of one index, or of two alternating nibbles
      const std::uint64_t visible = x >= width ? 0 : std::min<std::uint64_t>(count, width - x);
      for (std::uint64_t k = 0; k < visible; ++k) {
        put(four_bit ? ((k & 1) ? value & 15 : value >> 4) : value);
      }
      x += count - visible;
      continue;
    }
    switch (value) {
      case 0:  // end of line
        x = 0;
        ++y;
        break;
      case 1:  // end of bitmap
        frame_ = std::move(frame);
        return;
      case 2:  // delta: move right and up
        x += in.U8();
        y += in.U8();
        break;
      default: {  // absolute run of `value` indices, padded to a 16-bit boundary
        const std::size_t bytes = four_bit ? (value + 1u) / 2u : value;
        const auto run = in.Bytes(bytes);
        if (bytes & 1) in.Skip(1);
        for (std::size_t k = 0; k < value; ++k) {
          put(four_bit ? ((k & 1) ? run[k / 2] & 15 : run[k / 2] >> 4) : run[k]);
        }
        break;
      }
    }
  }
  frame_ = std::move(frame);
}

}  // namespace brixel::decode
