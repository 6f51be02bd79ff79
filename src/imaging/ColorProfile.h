// Converting pixels that carry an ICC colour profile to sRGB with Little CMS.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace brixel {

// The pixel layouts a profile can be applied to.
enum class ProfiledPixels {
  Bgra,          // 0xAARRGGBB rasters (alpha copied unchanged)
  Cmyk,          // C, M, Y, K bytes, 255 = full ink
  CmykInverted,  // Adobe's form: 0 = full ink
};

// A ready transform from one profile to sRGB, perceptual intent. Shared between threads:
// it keeps no per-call state.
class SrgbTransform {
 public:
  // Takes over a Little CMS transform; `copies_alpha` when its input has an alpha byte.
  SrgbTransform(void* handle, bool copies_alpha) : handle_(handle), copies_alpha_(copies_alpha) {}
  ~SrgbTransform();
  SrgbTransform(const SrgbTransform&) = delete;
  SrgbTransform& operator=(const SrgbTransform&) = delete;

  // Converts `count` pixels of the transform's layout at `in` to 0xAARRGGBB at `out`
  // (opaque for CMYK). `in` may equal `out` for Bgra.
  void Apply(const void* in, std::uint32_t* out, int count) const;

 private:
  void* handle_;
  bool copies_alpha_;
};

// The transform for `profile`, or nullptr when nothing needs doing or nothing can be
// done: the profile is (near enough) sRGB itself, does not describe `layout`'s colour
// space, or is broken (the pixels are then read as sRGB, never an error). Transforms are
// cached per profile, so a batch from one camera builds one; safe to call from any thread.
std::shared_ptr<const SrgbTransform> TransformToSrgb(std::span<const std::uint8_t> profile,
                                                     ProfiledPixels layout);

}  // namespace brixel
