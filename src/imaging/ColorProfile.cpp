// The cached Little CMS transforms from embedded profiles to sRGB.
#include "imaging/ColorProfile.h"

#include <lcms2.h>

#include <bit>
#include <cmath>
#include <map>
#include <mutex>
#include <string>

static_assert(std::endian::native == std::endian::little, "TYPE_BGRA_8 is 0xAARRGGBB only on little endian");

namespace brixel {
namespace {

// Different profiles seen in one run stay few (one per camera or editor); the bound only
// keeps a folder of oddities from growing the cache without end.
constexpr std::size_t kMaxCachedProfiles = 32;

struct ProfileCloser {
  void operator()(void* profile) const {
    if (profile != nullptr) cmsCloseProfile(profile);
  }
};
using ProfileHandle = std::unique_ptr<void, ProfileCloser>;

void QuietErrors(cmsContext, cmsUInt32Number, const char*) {}

bool NearXyz(const cmsCIEXYZ* a, const cmsCIEXYZ* b) {
  constexpr double kTolerance = 0.003;
  return a != nullptr && b != nullptr && std::fabs(a->X - b->X) < kTolerance &&
         std::fabs(a->Y - b->Y) < kTolerance && std::fabs(a->Z - b->Z) < kTolerance;
}

bool NearCurve(const cmsToneCurve* a, const cmsToneCurve* b) {
  if (a == nullptr || b == nullptr) return false;
  for (int i = 0; i <= 64; ++i) {
    const cmsFloat32Number v = static_cast<cmsFloat32Number>(i) / 64.0f;
    if (std::fabs(cmsEvalToneCurveFloat(a, v) - cmsEvalToneCurveFloat(b, v)) > 0.5f / 255.0f) return false;
  }
  return true;
}

// Most photos that carry a profile carry sRGB itself; converting them would cost time
// and change nothing, so a matrix profile with sRGB's primaries and curves is skipped.
bool IsSrgb(cmsHPROFILE profile) {
  static const ProfileHandle srgb(cmsCreate_sRGBProfile());
  if (!cmsIsMatrixShaper(profile)) return false;
  const cmsTagSignature colorants[] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
  const cmsTagSignature curves[] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
  for (int i = 0; i < 3; ++i) {
    if (!NearXyz(static_cast<const cmsCIEXYZ*>(cmsReadTag(profile, colorants[i])),
                 static_cast<const cmsCIEXYZ*>(cmsReadTag(srgb.get(), colorants[i]))) ||
        !NearCurve(static_cast<const cmsToneCurve*>(cmsReadTag(profile, curves[i])),
                   static_cast<const cmsToneCurve*>(cmsReadTag(srgb.get(), curves[i])))) {
      return false;
    }
  }
  return true;
}

std::shared_ptr<const SrgbTransform> BuildTransform(std::span<const std::uint8_t> bytes,
                                                    ProfiledPixels layout) {
  const ProfileHandle profile(
      cmsOpenProfileFromMem(bytes.data(), static_cast<cmsUInt32Number>(bytes.size())));
  if (!profile) return nullptr;
  const cmsColorSpaceSignature space = cmsGetColorSpace(profile.get());
  cmsUInt32Number in_format = 0;
  cmsUInt32Number flags = cmsFLAGS_NOCACHE;  // the one-pixel cache is shared state
  switch (layout) {
    case ProfiledPixels::Bgra:
      if (space != cmsSigRgbData || IsSrgb(profile.get())) return nullptr;
      in_format = TYPE_BGRA_8;
      flags |= cmsFLAGS_COPY_ALPHA;
      break;
    case ProfiledPixels::Cmyk:
    case ProfiledPixels::CmykInverted:
      if (space != cmsSigCmykData) return nullptr;
      in_format = layout == ProfiledPixels::Cmyk ? TYPE_CMYK_8 : TYPE_CMYK_8_REV;
      break;
  }
  const ProfileHandle srgb(cmsCreate_sRGBProfile());
  // BGRA output also for CMYK: lcms fills the fourth byte (alpha) only with COPY_ALPHA,
  // so opaque alpha is set by Apply.
  cmsHTRANSFORM transform =
      cmsCreateTransform(profile.get(), in_format, srgb.get(), TYPE_BGRA_8, INTENT_PERCEPTUAL, flags);
  if (transform == nullptr) return nullptr;
  return std::make_shared<SrgbTransform>(transform, layout == ProfiledPixels::Bgra);
}

}  // namespace

SrgbTransform::~SrgbTransform() { cmsDeleteTransform(handle_); }

void SrgbTransform::Apply(const void* in, std::uint32_t* out, int count) const {
  cmsDoTransform(handle_, in, out, static_cast<cmsUInt32Number>(count));
  if (!copies_alpha_) {
    for (int i = 0; i < count; ++i) out[i] |= 0xFF000000u;
  }
}

std::shared_ptr<const SrgbTransform> TransformToSrgb(std::span<const std::uint8_t> profile,
                                                     ProfiledPixels layout) {
  if (profile.empty()) return nullptr;
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const SrgbTransform>> cache;
  static std::once_flag quiet;
  std::call_once(quiet, [] { cmsSetLogErrorHandler(QuietErrors); });

  std::string key(1, static_cast<char>(layout));
  key.append(reinterpret_cast<const char*>(profile.data()), profile.size());
  const std::lock_guard<std::mutex> lock(mutex);
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  if (cache.size() >= kMaxCachedProfiles) cache.clear();
  std::shared_ptr<const SrgbTransform> transform = BuildTransform(profile, layout);
  cache.emplace(std::move(key), transform);
  return transform;
}

}  // namespace brixel
