// The plain value that describes one conversion job: where the photos go, how big, how named, what is stamped.
#pragma once

#include <string>
#include <vector>

#include "common/OutputFormat.h"
#include "conversion/OutputNaming.h"
#include "imaging/ResizeImage.h"
#include "settings/SizeProfiles.h"

namespace brixel {

// Where each converted photo is written.
enum class TargetMode {
  Map,     // "Doelmap": one export folder for the whole run
  Same,    // "Dezelfde map": beside its source
  Submap,  // "In submap binnen dezelfde map": a named sub-folder beside its source
};

// How each output file is named.
enum class NamingMode {
  Same,      // "Dezelfde bestandsnamen": the source's own name
  Generate,  // "Nieuwe bestandsnamen": GeneratedNameRule with a running sequence number
  Unique,    // "Unieke bestandsnamen": date-time stamp and list position
  None,      // no choice made: the source's own name, as Same
};

// One output of every photo of a run: a size profile by name and its values.
struct OutputProfile {
  // Names the output when a run writes several: its sub-folder in the export folder (mode
  // Map), or a suffix of the file name (modes Same and Submap), through ProfileNamePart.
  std::string name;
  SizeProfile profile;
};

struct ConversionOptions {
  TargetMode target_mode = TargetMode::Map;
  std::string export_folder;    // mode Map: the export folder ("/" is added when missing)
  std::string sub_folder_name;  // mode Submap: the sub-folder made beside each photo

  // Box size as typed; a text that is not a whole number counts as 0 (that side follows
  // from the other).
  std::string width_text;
  std::string height_text;
  int quality = 90;
  std::string color_text = "clWhite";  // converted per photo; a text that is no colour fails that photo
  // The profile's output file: format, size budget in kB (0: none), and whether a photo that
  // fits the box keeps its own size. The defaults convert as a profile always has.
  OutputFormat format = OutputFormat::Jpeg;
  int max_kb = 0;
  bool never_enlarge = false;

  // Several profiles in one run ("Meerdere afmetingen tegelijk"): each photo is decoded once
  // and written once per entry, in this order. Empty: the one profile of the fields above
  // (width_text .. never_enlarge). One entry converts exactly as that profile alone would;
  // with two or more, each profile's results go to a sub-folder named after it (mode Map)
  // or get its name as a suffix (modes Same and Submap).
  std::vector<OutputProfile> profiles;

  NamingMode naming_mode = NamingMode::Same;
  GeneratedNameRule name_rule;
  long long start_number = 1;  // first sequence number of NamingMode::Generate

  // The overlay pipeline runs when overlay.add_logo or overlay.add_text is set.
  OverlayOptions overlay;

  // Which of each photo's EXIF, XMP and IPTC its output keeps (the `Metadata` setting,
  // MetadataPolicyFromSetting). Photos are always converted upright.
  MetadataPolicy metadata = MetadataPolicy::NoLocation;

  // The fast mode (the `FastResize` setting): shrink-on-load before the Lanczos step, a
  // little less sharp; off by default, so the exact conversion is what a person gets.
  bool fast_resize = false;

  int worker_count = 0;  // photos converted at once; 0 = one per processor core
};

// The outputs of every photo: `profiles`, or when it is empty one unnamed profile made of
// the single-profile fields.
std::vector<OutputProfile> OutputProfilesOf(const ConversionOptions& options);

}  // namespace brixel
