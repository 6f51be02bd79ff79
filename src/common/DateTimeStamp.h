// The compact local date-time stamp used in default folder and unique file names.
#pragma once

#include <ctime>
#include <string>

namespace brixel {

// Year (all its digits), month and day with two digits each, then hour, minute and
// second without leading zeros, no separators: 5 March 2008 09:07:03 -> "20080305973".
std::string DateTimeStamp(const std::tm& local_time);
std::string DateTimeStamp();  // now, local time

}  // namespace brixel
