// Exiv2 set-up: quiet logging and a lock for the XMP toolkit.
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
    static std::recursive_mutex xmp_mutex;
    Exiv2::XmpParser::initialize(LockXmp, &xmp_mutex);
  });
}

}  // namespace brixel::metadata
