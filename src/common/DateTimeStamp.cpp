// The compact date-time stamp: year, two-digit month and day, then unpadded hour, minute, second.
#include "common/DateTimeStamp.h"

#include <cstdio>

namespace brixel {

std::string DateTimeStamp(const std::tm& local_time) {
  // Hour, minute and second are unpadded, so the stamp's length varies (11 to 14 digits in
  // our era) and two moments can give the same text; callers only need it to read well.
  char text[64];
  std::snprintf(text, sizeof text, "%d%02d%02d%d%d%d", local_time.tm_year + 1900, local_time.tm_mon + 1,
                local_time.tm_mday, local_time.tm_hour, local_time.tm_min, local_time.tm_sec);
  return text;
}

std::string DateTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DateTimeStamp(local);
}

}  // namespace brixel
