// The JSON line brixel-batch --json writes for each photo, for scripts.
#include "cli/JsonLine.h"

#include <nlohmann/json.hpp>

namespace brixel::cli {
namespace {

template <typename T>
nlohmann::ordered_json OrNull(const std::optional<T>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace

std::string PhotoJsonLine(const PhotoRecord& record) {
  nlohmann::ordered_json line;
  line["source"] = record.source;
  line["target"] = OrNull(record.target);
  line["width"] = OrNull(record.width);
  line["height"] = OrNull(record.height);
  line["bytes"] = OrNull(record.bytes);
  line["status"] = record.status;
  line["error"] = OrNull(record.error);
  line["format"] = record.format;
  line["quality"] = OrNull(record.quality);
  line["budget"] = OrNull(record.budget);
  // Compact, and invalid UTF-8 replaced instead of throwing.
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace brixel::cli
