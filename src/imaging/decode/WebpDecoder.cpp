// libwebp driven decoding of a WebP file into B,G,R,A rows.
#include "imaging/decode/WebpDecoder.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <bit>
#include <cstring>
#include <string>

#include "common/Error.h"
#include "imaging/Raster.h"
#include "imaging/decode/CheckedSize.h"
#include "imaging/decode/DecodeFailure.h"
#include "imaging/decode/ShrinkOnLoad.h"

// libwebp's MODE_BGRA writes the bytes B,G,R,A. Read as one uint32_t, these give 0xAARRGGBB only
// on little-endian machines.
static_assert(std::endian::native == std::endian::little,
              "B,G,R,A bytes are 0xAARRGGBB only on little endian");

namespace brixel::decode {
namespace {

// Format name passed to ThrowDamaged in every damage report of this file.
constexpr char kKind[] = "WebP";

std::string StatusText(VP8StatusCode status) {
  switch (status) {
    case VP8_STATUS_OUT_OF_MEMORY:
      return "out of memory";
    case VP8_STATUS_INVALID_PARAM:
      return "invalid parameter";
    case VP8_STATUS_BITSTREAM_ERROR:
      return "bitstream error";
    case VP8_STATUS_UNSUPPORTED_FEATURE:
      return "unsupported feature";
    case VP8_STATUS_SUSPENDED:
      return "decoding suspended";
    case VP8_STATUS_USER_ABORT:
      return "decoding aborted";
    case VP8_STATUS_NOT_ENOUGH_DATA:
      return "file is truncated";
    case VP8_STATUS_OK:
      break;
  }
  // VP8_STATUS_OK and any code not listed above end here as their number.
  return "error " + std::to_string(static_cast<int>(status));
}

[[noreturn]] void ThrowStatus(VP8StatusCode status) {
  // Lack of memory is reported as its own exception. Every other status counts as a damaged file.
  if (status == VP8_STATUS_OUT_OF_MEMORY)
    throw OutOfMemory("Not enough memory to decode a WebP picture");
  ThrowDamaged(kKind, StatusText(status));
}

// Deleters that let unique_ptr free libwebp objects on every way out, throws included.
struct DemuxDeleter {
  void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};
struct AnimDecoderDeleter {
  void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

std::vector<std::uint8_t> ChunkBytes(WebPDemuxer* demux, const char fourcc[4]) {
  WebPChunkIterator chunk;
  // Index 1 is libwebp's first chunk with that fourcc. A missing chunk gives an empty vector.
  if (!WebPDemuxGetChunk(demux, fourcc, 1, &chunk)) return {};
  // The bytes are copied because the iterator points into memory that belongs to the demuxer,
  // which is freed at the end of the constructor.
  std::vector<std::uint8_t> bytes(chunk.chunk.bytes, chunk.chunk.bytes + chunk.chunk.size);
  WebPDemuxReleaseChunkIterator(&chunk);
  return bytes;
}

// Writers disagree on whether the EXIF chunk repeats JPEG's "Exif\0\0" in front of the
// TIFF structure; the hand-over holds the TIFF structure alone.
std::vector<std::uint8_t> TiffStructure(std::vector<std::uint8_t> exif) {
  // The six bytes of JPEG's APP1 prefix, removed when present.
  static constexpr std::uint8_t kExifPrefix[6] = {'E', 'x', 'i', 'f', 0, 0};
  if (exif.size() >= 6 && std::memcmp(exif.data(), kExifPrefix, 6) == 0)
    exif.erase(exif.begin(), exif.begin() + 6);
  // A TIFF header is at least 8 bytes and starts "II" with 42 in little-endian order or "MM" with
  // 42 in big-endian order. Anything else is dropped rather than handed on.
  const bool tiff =
      exif.size() >= 8 && ((exif[0] == 'I' && exif[1] == 'I' && exif[2] == 42 && exif[3] == 0) ||
                           (exif[0] == 'M' && exif[1] == 'M' && exif[2] == 0 && exif[3] == 42));
  return tiff ? exif : std::vector<std::uint8_t>();
}

}  // namespace

WebpDecoder::WebpDecoder(std::span<const std::uint8_t> data) : data_(data) {
  // The headers alone (RIFF, VP8X, the first image chunk's header) give the size, which
  // is checked before anything the size of the picture is allocated.
  WebPBitstreamFeatures features;
  const VP8StatusCode status = WebPGetFeatures(data.data(), data.size(), &features);
  if (status != VP8_STATUS_OK) ThrowStatus(status);
  // Zero or negative sides are refused before they can reach CheckImageSize or an allocation.
  if (features.width <= 0 || features.height <= 0) ThrowDamaged(kKind, "picture has no pixels");
  CheckImageSize(features.width, features.height);
  // The stored sides stay fixed; width_ and height_ change only through ReduceWhileDecoding.
  width_ = stored_width_ = features.width;
  height_ = stored_height_ = features.height;
  animated_ = features.has_animation != 0;

  // The demuxer checks that every chunk lies within the file, so a cut-off file is
  // refused here; it also finds the metadata chunks.
  WebPData webp{data.data(), data.size()};
  const std::unique_ptr<WebPDemuxer, DemuxDeleter> demux(WebPDemux(&webp));
  if (!demux) ThrowDamaged(kKind, "file is truncated or its chunks are malformed");
  // The demuxer's canvas must agree with the size from the headers, because frame_ is allocated
  // from that size.
  if (static_cast<int>(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_WIDTH)) != width_ ||
      static_cast<int>(WebPDemuxGetI(demux.get(), WEBP_FF_CANVAS_HEIGHT)) != height_) {
    ThrowDamaged(kKind, "inconsistent picture size");
  }
  if (WebPDemuxGetI(demux.get(), WEBP_FF_FRAME_COUNT) == 0) ThrowDamaged(kKind, "file contains no image");
  const std::uint32_t flags = WebPDemuxGetI(demux.get(), WEBP_FF_FORMAT_FLAGS);
  if (flags & ICCP_FLAG) embedded_.icc = ChunkBytes(demux.get(), "ICCP");
  // The ICC profile is handed on as found, while the EXIF bytes are reduced to their TIFF
  // structure.
  if (flags & EXIF_FLAG) embedded_.exif = TiffStructure(ChunkBytes(demux.get(), "EXIF"));
}

void WebpDecoder::ReduceWhileDecoding(int min_width, int min_height) {
  // An animation always decodes whole. Once frame_ exists, its size is fixed, so later boxes are
  // ignored.
  if (animated_ || frame_) return;
  // For example, 4000x3000 with a 400x300 box: at 8 the sides are 500x375, and 500*5 >= 400*6 and
  // 375*5 >= 300*6, so the picture decodes at 500x375.
  const int denominator = ShrinkDenominator(stored_width_, stored_height_, min_width, min_height);
  width_ = ReducedSide(stored_width_, denominator);
  height_ = ReducedSide(stored_height_, denominator);
}

void WebpDecoder::DecodeStill() {
  // The frame's byte count, width_*height_*4. It tells libwebp how much room the buffer has.
  const std::uint64_t bytes = CheckedMul(CheckedMul(static_cast<std::uint64_t>(width_), height_), 4);
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) ThrowDamaged(kKind, "library version mismatch");
  config.output.colorspace = MODE_BGRA;  // straight (not premultiplied) alpha, 0xAARRGGBB words
  if (width_ != stored_width_ || height_ != stored_height_) {
    // Scaling is asked for only when the sides were reduced, so a full-size decode takes libwebp's
    // plain path.
    config.options.use_scaling = 1;
    config.options.scaled_width = width_;
    config.options.scaled_height = height_;
  }
  // libwebp writes straight into frame_, whose rows are width_*4 bytes with no padding.
  config.output.is_external_memory = 1;
  config.output.u.RGBA.rgba = reinterpret_cast<std::uint8_t*>(frame_.get());
  config.output.u.RGBA.stride = width_ * 4;
  config.output.u.RGBA.size = static_cast<std::size_t>(bytes);
  const VP8StatusCode status = WebPDecode(data_.data(), data_.size(), &config);
  WebPFreeDecBuffer(&config.output);  // external memory: releases nothing of ours
  if (status != VP8_STATUS_OK) ThrowStatus(status);
}

void WebpDecoder::DecodeFirstAnimationFrame() {
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) ThrowDamaged(kKind, "library version mismatch");
  options.color_mode = MODE_BGRA;
  // No threads are used inside libwebp here.
  options.use_threads = 0;
  WebPData webp{data_.data(), data_.size()};
  const std::unique_ptr<WebPAnimDecoder, AnimDecoderDeleter> decoder(WebPAnimDecoderNew(&webp, &options));
  if (!decoder) ThrowDamaged(kKind, "animation cannot be read");
  WebPAnimInfo info;
  // ReduceWhileDecoding leaves an animation at its stored size, so this check also ensures the
  // memcpy below fits frame_.
  if (!WebPAnimDecoderGetInfo(decoder.get(), &info) || static_cast<int>(info.canvas_width) != width_ ||
      static_cast<int>(info.canvas_height) != height_) {
    ThrowDamaged(kKind, "inconsistent animation canvas");
  }
  std::uint8_t* canvas = nullptr;
  int timestamp = 0;
  // GetNext returns the first frame composed on the canvas.
  if (!WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp) || canvas == nullptr) {
    ThrowDamaged(kKind, "first frame cannot be decoded");
  }
  // The canvas belongs to the animation decoder and is freed with it at the end of this function,
  // so it is copied out.
  std::memcpy(frame_.get(), canvas, static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
}

void WebpDecoder::DecodeFrame() {
  // The buffer takes the current, possibly reduced, sides, which both decode paths then fill.
  frame_.reset(new std::uint32_t[static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)]);
  if (animated_) {
    DecodeFirstAnimationFrame();
  } else {
    DecodeStill();
  }
}

void WebpDecoder::DecodeRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) {
  // The first call decodes the whole picture. Later calls serve their rows from frame_.
  if (!frame_) DecodeFrame();
  CopyFrameRows(frame_.get(), dst, stride, count);
}

}  // namespace brixel::decode
