// GIF decoder on giflib: the first image of the file on its logical screen.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "imaging/decode/GuardedDecoder.h"

namespace brixel::decode {

// Only the records up to the first image are walked; the frames of an animation after
// it are never read. The picture is the logical screen with the first image at its
// place and the rest in the screen's background colour; a screen of size 0 or one
// that does not contain the image gives way to the image's own size. Transparent
// pixels keep their palette colour, opaque. The whole picture decodes into a frame on
// the first ReadRows (interlaced rows arrive out of order).
class GifDecoder final : public GuardedDecoder {
 public:
  explicit GifDecoder(std::span<const std::uint8_t> data);

  struct State;  // giflib's handle and the read position, kept out of this header
  struct StateDeleter {
    void operator()(State* state) const;
  };

 private:
  void DecodeRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) override;
  void DecodeFrame();
  [[noreturn]] void ThrowLibraryError() const;

  std::unique_ptr<State, StateDeleter> state_;
  std::array<std::uint32_t, 256> palette_{};
  std::uint32_t background_ = 0xFF000000u;
  int image_left_ = 0, image_top_ = 0, image_width_ = 0, image_height_ = 0;
  bool interlaced_ = false;
  std::unique_ptr<std::uint32_t[]> frame_;
};

}  // namespace brixel::decode
