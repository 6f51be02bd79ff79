// Which of a photo's own metadata its outputs keep.
#pragma once

#include <optional>
#include <string_view>

namespace brixel {

// The numbers are those of the settings file.
enum class MetadataPolicy : int {
  None = 0,        // nothing but the pixels
  NoLocation = 1,  // EXIF, XMP and IPTC without GPS data or location fields
  All = 2,         // EXIF, XMP and IPTC
};

// The stored setting; any number other than 0, 1 or 2 reads as NoLocation.
inline MetadataPolicy MetadataPolicyFromSetting(int value) {
  return value == 0 ? MetadataPolicy::None : value == 2 ? MetadataPolicy::All : MetadataPolicy::NoLocation;
}

// The command-line names "all", "no-location" and "none"; anything else has no policy.
inline std::optional<MetadataPolicy> MetadataPolicyFromName(std::string_view name) {
  if (name == "all") return MetadataPolicy::All;
  if (name == "no-location") return MetadataPolicy::NoLocation;
  if (name == "none") return MetadataPolicy::None;
  return std::nullopt;
}

}  // namespace brixel
