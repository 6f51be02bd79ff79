// The JSON line brixel-batch --json writes for each photo, for scripts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace brixel::cli {

struct PhotoRecord {
  std::string source;
  std::optional<std::string> target;  // none when the photo had no target
  std::optional<int> width, height;   // of the picture written
  std::optional<std::uint64_t> bytes;
  std::string status;                // "converted", "skipped" or "failed"
  std::optional<std::string> error;  // why it was skipped or failed
  std::string format;                // "jpeg", "webp" or "avif": the format asked for
  std::optional<int> quality;        // the quality used (nearest whole one), when written
  std::optional<std::string> budget; // "met" or "missed" with --max-size when written; else null
};

// One JSON object on one line, without the line break, members in the order above; absent
// values are null. Bytes that are not valid UTF-8 (file names may hold any) become U+FFFD,
// so the line is always valid JSON.
std::string PhotoJsonLine(const PhotoRecord& record);

}  // namespace brixel::cli
