// Small pictures for the decoder tests, written with libjpeg, libpng, giflib or by hand.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace brixel::decode_test {

using Bytes = std::vector<std::uint8_t>;

// --- JPEG --------------------------------------------------------------------------
enum class JpegColor { Grey, YCbCr, CmykAdobe, YcckAdobe };
struct JpegSpec {
  int width = 32;
  int height = 16;
  JpegColor color = JpegColor::YCbCr;
  bool progressive = false;
  int restart_interval = 0;  // in MCUs; 0 for none
  int quality = 95;
  // Sampling factors of a YCbCr picture's luma; the chroma is 1 x 1. 2 x 2 is libjpeg's
  // default 4:2:0, 1 x 1 keeps full-resolution colour (4:4:4).
  int luma_h = 2, luma_v = 2;
  // Sample values of pixel (x, y): R,G,B (grey uses R), or the stored C,M,Y,K of a
  // CMYK picture (inverted, as Photoshop writes them: 255 is no ink).
  std::function<std::array<std::uint8_t, 4>(int, int)> sample;
};
Bytes MakeJpeg(const JpegSpec& spec);

// --- PNG ---------------------------------------------------------------------------
struct PngSpec {
  int width = 0;
  int height = 0;
  int color_type = 0;  // PNG_COLOR_TYPE_*
  int bit_depth = 8;
  bool interlaced = false;
  std::vector<Bytes> rows;                           // packed stored rows (big-endian 16-bit samples)
  std::vector<std::array<std::uint8_t, 3>> palette;  // palette pictures
  Bytes trns;                                        // raw tRNS chunk contents; empty for none
};
Bytes MakePng(const PngSpec& spec);

// Packs sample values of `bit_depth` bits into one stored PNG row, most significant first.
Bytes PackPngRow(const std::vector<std::uint16_t>& samples, int bit_depth);

// Replaces the contents of the first chunk of `type` (fixing its CRC unless told not to).
void SetPngChunkByte(Bytes& png, const char* type, std::size_t offset, std::uint8_t value, bool fix_crc);
// Offset of the first chunk of `type` (its length field), or npos.
std::size_t FindPngChunk(const Bytes& png, const char* type);

// --- GIF ---------------------------------------------------------------------------
struct GifFrame {
  int left = 0, top = 0, width = 0, height = 0;
  bool interlaced = false;
  std::vector<std::array<std::uint8_t, 3>> local_map;  // empty: use the global map
  int transparent_index = -1;                          // written in a graphics control extension
  std::vector<std::uint8_t> indices;                   // width * height, top row first
};
struct GifSpec {
  int screen_width = 0, screen_height = 0;
  int background_index = 0;
  std::vector<std::array<std::uint8_t, 3>> global_map;  // a power of two in size, or empty
  std::vector<GifFrame> frames;
};
Bytes MakeGif(const GifSpec& spec);

// --- BMP ---------------------------------------------------------------------------
// Builds a file byte by byte: file header, information header of `header_size`, the
// masks, the palette and the pixel bytes as given (already in stored order and padded).
struct BmpSpec {
  std::uint32_t header_size = 40;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t bits = 24;
  std::uint32_t compression = 0;
  std::uint32_t colors_used = 0;
  std::vector<std::uint32_t> masks;                  // in the header (52+) or after a 40-byte one
  std::vector<std::array<std::uint8_t, 3>> palette;  // R,G,B; written as RGBTRIPLE for 12-byte headers
  Bytes pixels;
  std::int64_t pixel_offset = -1;  // -1: right after the palette
};
Bytes MakeBmp(const BmpSpec& spec);

// Little helpers for building pixel bytes.
void PutU16(Bytes& out, std::uint16_t v);
void PutU32(Bytes& out, std::uint32_t v);

// ARGB of a decoded pixel, for readable failure messages.
std::string ArgbText(std::uint32_t argb);

}  // namespace brixel::decode_test
