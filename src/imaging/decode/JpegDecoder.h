// JPEG decoder on libjpeg-turbo: greyscale, YCbCr, RGB, CMYK and YCCK, baseline or progressive.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "imaging/ColorProfile.h"
#include "imaging/decode/GuardedDecoder.h"

namespace brixel::decode {

// Greyscale and colour pictures decode straight into the caller's rows in B,G,R,A
// order, so no frame or row copy exists. CMYK and YCCK pictures decode as CMYK into
// one scratch row that is converted to RGB, through the file's CMYK profile when it
// has a usable one.
class JpegDecoder final : public GuardedDecoder {
 public:
  // Reads the header and checks the pixel limit; decoding starts on the first ReadRows.
  explicit JpegDecoder(std::span<const std::uint8_t> data);
  // DCT scaling by 1/2, 1/4 or 1/8 (ShrinkDenominator): the reduction costs nearly nothing,
  // since most of the inverse transform is skipped. A progressive picture also leaves out
  // scans (LeaveOutUnreadScans) and subsampled chroma is replicated, not interpolated.
  void ReduceWhileDecoding(int min_width, int min_height) override;

  struct State;  // libjpeg's structures, kept out of this header
  // Releases the library's structures, also when the constructor fails half-way.
  struct StateDeleter {
    void operator()(State* state) const;
  };

 private:
  void DecodeRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) override;
  // A reduced progressive picture decodes without the AC scans it never reads (at 1/8)
  // and, at 1/4 and 1/8, without the refinements of the lowest AC bits
  // (WithoutUnreadScans): nearly the same pixels from a fraction of the entropy decoding.
  void LeaveOutUnreadScans();
  [[noreturn]] void ThrowLibraryError() const;

  std::span<const std::uint8_t> data_;
  std::vector<std::uint8_t> rest_;  // the stream after the header without the unread scans, when in use
  std::unique_ptr<State, StateDeleter> state_;
  bool started_ = false;
  bool cmyk_ = false;
  bool cmyk_inverted_ = false;  // Adobe files store 255 - ink
  std::vector<std::uint8_t> cmyk_row_;
  std::shared_ptr<const SrgbTransform> cmyk_transform_;  // the file's CMYK profile, if usable
};

}  // namespace brixel::decode
