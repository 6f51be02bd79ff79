// PNG decoder on libpng: every colour type and bit depth, palette, tRNS, interlacing.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "imaging/decode/GuardedDecoder.h"

namespace brixel::decode {

// Non-interlaced pictures decode row by row straight into the caller's rows.
// Interlaced ones need all seven passes before any row is complete, so they decode
// into an internal frame on the first ReadRows and are served from it.
class PngDecoder final : public GuardedDecoder {
 public:
  // Checks the size in IHDR against the pixel limit before libpng allocates anything,
  // then reads the chunks up to the image data and sets up B,G,R,A output.
  explicit PngDecoder(std::span<const std::uint8_t> data);

  struct State;  // libpng's structures, kept out of this header
  // Releases the library's structures, also when the constructor fails half-way.
  struct StateDeleter {
    void operator()(State* state) const;
  };

 private:
  void DecodeRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) override;
  [[noreturn]] void ThrowLibraryError() const;

  std::unique_ptr<State, StateDeleter> state_;
  bool interlaced_ = false;
  std::unique_ptr<std::uint32_t[]> frame_;  // interlaced pictures only
};

}  // namespace brixel::decode
