// Named size profiles: one settings-file section per profile with box size, quality and colour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/OutputFormat.h"
#include "settings/IniFile.h"

namespace brixel {

// The profile the list shows when the file holds none; it exists only in the list until a
// conversion is confirmed with it.
inline constexpr std::string_view kDefaultProfileName = "Standaard foto's";

// Keys of a profile section.
inline constexpr std::string_view kKeyWidth = "Foto_breedte";
inline constexpr std::string_view kKeyHeight = "Foto_hoogte";
inline constexpr std::string_view kKeyQuality = "Foto_kwaliteit";
inline constexpr std::string_view kKeyBackground = "Foto_achtergrondkleur";
// Written after the four above; a missing key reads as the default, so a profile without
// them converts as it always did.
inline constexpr std::string_view kKeyFormat = "Foto_formaat";
inline constexpr std::string_view kKeyMaxKb = "Foto_maxkB";
inline constexpr std::string_view kKeyNeverEnlarge = "Foto_nietvergroten";

struct SizeProfile {
  std::string width = "650";   // as typed; "0": follows from the height
  std::string height = "0";    // as typed; "0": follows from the width
  int quality = 90;            // JPEG quality 0..100
  std::string background_color = "clWhite";  // colour text (Color.h)
  OutputFormat format = OutputFormat::Jpeg;  // "jpg", "webp" or "avif"; any other text reads as jpg
  int max_kb = 0;                            // size budget in kB of 1024 bytes; 0 (or less): none
  bool never_enlarge = false;                // 1: a photo that fits the box keeps its own size

  // The budget in bytes (0: none).
  std::uint64_t MaxBytes() const { return max_kb > 0 ? static_cast<std::uint64_t>(max_kb) * 1024 : 0; }
};

// Section names in file order, without every section named "Settings" (any case): those
// hold the general settings, not a profile.
std::vector<std::string> ListProfileNames(const IniFile& ini);

// The profile's keys with the defaults above for missing keys or section.
SizeProfile ReadProfile(const IniFile& ini, std::string_view name);

// True for "Settings" in any case, surrounding blanks ignored.
bool IsReservedProfileName(std::string_view name);

// Writes Foto_breedte, Foto_hoogte, Foto_kwaliteit, Foto_achtergrondkleur, then
// Foto_formaat, Foto_maxkB, Foto_nietvergroten, in that order.
// A reserved name throws Error(InvalidArgument) and writes nothing; write failures throw
// the IniFile error.
void WriteProfile(IniFile& ini, std::string_view name, const SizeProfile& profile);

// Erases the profile's section. A reserved name throws Error(InvalidArgument) and erases
// nothing.
void EraseProfile(IniFile& ini, std::string_view name);

}  // namespace brixel
