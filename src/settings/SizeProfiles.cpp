// Size profiles: listing, reading, writing and erasing their settings-file sections.
#include "settings/SizeProfiles.h"

#include <algorithm>

#include "common/AsciiText.h"
#include "common/Error.h"
#include "settings/AppSettings.h"

namespace brixel {
namespace {

// Throws before any write or erase, so the general settings section is never touched through the
// profile calls.
void RefuseReservedName(std::string_view name) {
  if (IsReservedProfileName(name)) {
    throw Error(ErrorCode::InvalidArgument,
                "\"Settings\" is reserved for the general settings and cannot be a size profile name");
  }
}

}  // namespace

std::vector<std::string> ListProfileNames(const IniFile& ini) {
  std::vector<std::string> names;
  for (std::string& name : ini.ReadSections()) {
    // A blank name cannot be written back as a profile; a "Settings" section is never one.
    if (TrimBlanks(name).empty() || IsReservedProfileName(name)) continue;
    names.push_back(std::move(name));
  }
  return names;
}

// Each field starts at SizeProfile's default and keeps it when its key is missing. An unknown
// format name gives Jpeg, and a negative max_kb gives 0.
SizeProfile ReadProfile(const IniFile& ini, std::string_view name) {
  SizeProfile profile;
  profile.width = ini.ReadString(name, kKeyWidth, profile.width);
  profile.height = ini.ReadString(name, kKeyHeight, profile.height);
  profile.quality = ini.ReadInteger(name, kKeyQuality, profile.quality);
  profile.background_color = ini.ReadString(name, kKeyBackground, profile.background_color);
  profile.format = OutputFormatFromName(ini.ReadString(name, kKeyFormat, "")).value_or(OutputFormat::Jpeg);
  profile.max_kb = std::max(0, ini.ReadInteger(name, kKeyMaxKb, 0));
  // Only exactly 1 counts as true, unlike ReadBool: a stored "2" gives false.
  profile.never_enlarge = ini.ReadInteger(name, kKeyNeverEnlarge, 0) == 1;
  return profile;
}

// Matches after trimming blanks and ignoring ASCII case, as IniFile's section lookup does, so "
// settings " is reserved too.
bool IsReservedProfileName(std::string_view name) {
  return EqualsIgnoringAsciiCase(TrimBlanks(name), kSettingsSection);
}

// Each call below replaces the file on its own, so a throw partway through leaves the keys before
// it already written.
void WriteProfile(IniFile& ini, std::string_view name, const SizeProfile& profile) {
  RefuseReservedName(name);
  ini.WriteString(name, kKeyWidth, profile.width);
  ini.WriteString(name, kKeyHeight, profile.height);
  ini.WriteInteger(name, kKeyQuality, profile.quality);
  ini.WriteString(name, kKeyBackground, profile.background_color);
  ini.WriteString(name, kKeyFormat, OutputFormatName(profile.format));
  ini.WriteInteger(name, kKeyMaxKb, std::max(0, profile.max_kb));
  ini.WriteInteger(name, kKeyNeverEnlarge, profile.never_enlarge ? 1 : 0);
}

// A missing section leaves the file unchanged.
void EraseProfile(IniFile& ini, std::string_view name) {
  RefuseReservedName(name);
  ini.EraseSection(name);
}

}  // namespace brixel
