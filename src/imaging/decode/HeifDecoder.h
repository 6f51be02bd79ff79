// HEIF and AVIF decoder on libheif: the primary image, turned as the file says.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "imaging/ImageKind.h"
#include "imaging/decode/EmbeddedMetadata.h"
#include "imaging/decode/GuardedDecoder.h"

namespace brixel::decode {

// HEIC (HEVC, through libde265) and AVIF (AV1, through dav1d or libaom) share the HEIF
// container, so one decoder serves both; `kind` only names the format in messages.
// The boxes are read and the primary image's size (before and after the file's own
// rotation) is checked against the pixel limit when the decoder is made; the pixels
// decode on the first ReadRows. libheif applies the file's irot/imir/clap transforms,
// so the rows come upright and the metadata says so. Deeper than 8 bits per sample is
// reduced to 8. Rows carry straight alpha (255 where the picture has none).
class HeifDecoder final : public GuardedDecoder {
 public:
  HeifDecoder(ImageKind kind, std::span<const std::uint8_t> data);

  // The primary image's ICC profile and first EXIF block; orientation_applied is true.
  const EmbeddedMetadata& Metadata() const { return metadata_; }

  struct State;  // libheif's context, handle and decoded image, kept out of this header
  struct StateDeleter {
    void operator()(State* state) const;
  };

 private:
  void DecodeRows(std::uint32_t* dst, std::ptrdiff_t stride, int count) override;
  void DecodeImage();
  void ReadMetadata(std::size_t file_size);

  const char* kind_name_;
  std::unique_ptr<State, StateDeleter> state_;
  bool has_alpha_ = false;
  bool premultiplied_ = false;
  EmbeddedMetadata metadata_;
};

}  // namespace brixel::decode
