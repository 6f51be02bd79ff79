// Exiv2 set-up (quiet logging, a lock for the XMP toolkit) and shared helpers.
#include "imaging/metadata/Exiv2Library.h"

#include <exiv2/exiv2.hpp>
#include <mutex>

namespace brixel::metadata {
namespace {

void LockXmp(void* mutex, bool lock) {
  auto* m = static_cast<std::recursive_mutex*>(mutex);
  if (lock) {
    m->lock();
  } else {
    m->unlock();
  }
}

}  // namespace

void PrepareExiv2() {
  static std::once_flag once;
  std::call_once(once, [] {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    // HEIC and AVIF photos keep their metadata too (a no-op where Exiv2 lacks the reader).
    Exiv2::enableBMFF(true);
    static std::recursive_mutex xmp_mutex;
    Exiv2::XmpParser::initialize(LockXmp, &xmp_mutex);
  });
}

std::vector<std::uint8_t> ContentsOf(Exiv2::BasicIo& io) {
  io.seek(0, Exiv2::BasicIo::beg);
  const Exiv2::DataBuf buffer = io.read(io.size());
  return std::vector<std::uint8_t>(buffer.pData_, buffer.pData_ + buffer.size_);
}

int OrientationOf(const Exiv2::ExifData& exif) {
  const auto tag = exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
  if (tag == exif.end() || tag->count() < 1) return 1;
  const long value = tag->toLong();
  return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
}

}  // namespace brixel::metadata
