// The command line of brixel-batch, read into a plain value.
#include "cli/BatchOptions.h"

#include <optional>
#include <string_view>

#include "common/Error.h"
#include "common/IntegerText.h"

namespace brixel::cli {
namespace {

enum class Option {
  Output, Width, Height, Quality, Background, Jobs, Overwrite, Logo, Opacity, Text, FontSize, Quiet, Json,
  Help, Version, Metadata, IgnoreOrientation, Fast,
};

struct OptionName {
  char short_name;  // 0 when there is none
  std::string_view long_name;
  Option option;
  bool takes_value;
};

constexpr OptionName kOptions[] = {
    {'o', "output", Option::Output, true},         {'W', "width", Option::Width, true},
    {'H', "height", Option::Height, true},         {'q', "quality", Option::Quality, true},
    {'b', "background", Option::Background, true}, {'j', "jobs", Option::Jobs, true},
    {0, "overwrite", Option::Overwrite, false},    {0, "logo", Option::Logo, true},
    {0, "opacity", Option::Opacity, true},         {0, "text", Option::Text, true},
    {0, "font-size", Option::FontSize, true},      {0, "quiet", Option::Quiet, false},
    {0, "json", Option::Json, false},              {'h', "help", Option::Help, false},
    {0, "version", Option::Version, false},
    {0, "metadata", Option::Metadata, true},       {0, "ignore-orientation", Option::IgnoreOrientation, false},
    {0, "fast", Option::Fast, false},
};

const OptionName* FindShort(char name) {
  for (const OptionName& o : kOptions) {
    if (o.short_name == name) return &o;
  }
  return nullptr;
}

const OptionName* FindLong(std::string_view name) {
  for (const OptionName& o : kOptions) {
    if (o.long_name == name) return &o;
  }
  return nullptr;
}

int WholeNumber(std::string_view what, const std::string& text, int low, int high) {
  const std::optional<std::int32_t> value = ParseDecimalInt32(text);
  if (!value || *value < low || *value > high) {
    throw UsageError("invalid " + std::string(what) + " \"" + text + "\" (a whole number from " +
                     std::to_string(low) + " to " + std::to_string(high) + ")");
  }
  return *value;
}

void Apply(const OptionName& name, const std::string& value, Command& command) {
  BatchOptions& o = command.options;
  constexpr int kMaxSide = 65535;
  switch (name.option) {
    case Option::Output:
      if (value.empty()) throw UsageError("the output folder (-o) is empty");
      o.output_folder = value;
      break;
    case Option::Width:
      o.width = WholeNumber("width", value, 0, kMaxSide);
      break;
    case Option::Height:
      o.height = WholeNumber("height", value, 0, kMaxSide);
      break;
    case Option::Quality:
      o.quality = WholeNumber("quality", value, 0, 100);
      break;
    case Option::Background:
      try {
        o.background = ColorFromText(value);
      } catch (const Error&) {
        throw UsageError("invalid background colour \"" + value + "\" (a name such as clWhite, or $00BBGGRR)");
      }
      break;
    case Option::Jobs:
      o.jobs = WholeNumber("number of jobs", value, 1, 1024);
      break;
    case Option::Overwrite:
      o.overwrite = true;
      break;
    case Option::Logo:
      if (value.empty()) throw UsageError("the logo path (--logo) is empty");
      o.overlay.add_logo = true;
      o.overlay.logo_path = value;
      break;
    case Option::Opacity:
      o.overlay.master_alpha = static_cast<std::uint32_t>(WholeNumber("opacity", value, 0, 255));
      break;
    case Option::Text:
      o.overlay.add_text = !value.empty();
      o.overlay.text = value;
      break;
    case Option::FontSize:
      o.overlay.font_size = WholeNumber("font size", value, 1, 1000);
      break;
    case Option::Quiet:
      o.quiet = true;
      break;
    case Option::Json:
      o.json = true;
      break;
    case Option::Help:
      command.kind = CommandKind::Help;
      break;
    case Option::Version:
      command.kind = CommandKind::Version;
      break;
    case Option::Metadata: {
      const std::optional<MetadataPolicy> policy = MetadataPolicyFromName(value);
      if (!policy) throw UsageError("invalid metadata choice \"" + value + "\" (all, no-location or none)");
      o.handling.metadata = *policy;
      break;
    }
    case Option::IgnoreOrientation:
      o.handling.apply_orientation = false;
      break;
    case Option::Fast:
      o.handling.fast_resize = true;
      break;
  }
}

}  // namespace

Command ParseCommandLine(const std::vector<std::string>& args, int default_jobs) {
  Command command;
  command.options.jobs = default_jobs < 1 ? 1 : default_jobs;
  bool only_files = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (only_files || arg.size() < 2 || arg[0] != '-') {
      command.options.files.emplace_back(arg);
      continue;
    }
    if (arg == "--") {
      only_files = true;
      continue;
    }
    const OptionName* name = nullptr;
    std::optional<std::string> value;  // given in the same argument
    std::string shown;                 // the option as the user wrote it
    if (arg[1] == '-') {
      const std::size_t equals = arg.find('=');
      shown = arg.substr(0, equals);
      name = FindLong(std::string_view(arg).substr(2, equals == std::string::npos ? std::string::npos : equals - 2));
      if (equals != std::string::npos) value = arg.substr(equals + 1);
    } else {
      shown = arg.substr(0, 2);
      name = FindShort(arg[1]);
      if (arg.size() > 2) value = arg.substr(2);
    }
    if (!name) throw UsageError("unknown option " + shown);
    if (name->takes_value && !value) {
      if (i + 1 >= args.size()) throw UsageError("option " + shown + " needs a value");
      value = args[++i];
    }
    if (!name->takes_value && value) throw UsageError("option " + shown + " takes no value");
    Apply(*name, value.value_or(""), command);
  }

  if (command.kind != CommandKind::Convert) return command;
  const BatchOptions& o = command.options;
  if (o.output_folder.empty()) throw UsageError("no output folder given (-o DIR)");
  if (o.width == 0 && o.height == 0) throw UsageError("no box size given: -W, -H or both must be more than 0");
  if (o.files.empty()) throw UsageError("no photos given");
  return command;
}

std::string UsageText() {
  return "Usage: brixel-batch -o DIR [-W N] [-H N] [-q N] [-b COLOR] [-j N] [--overwrite]\n"
         "                    [--logo PATH] [--opacity N] [--text TEXT] [--font-size PT]\n"
         "                    [--quiet] [--json] [--metadata all|no-location|none]\n"
         "                    [--ignore-orientation] [--fast] FILE...\n"
         "\n"
         "Fits every photo (BMP, GIF, JPEG, PNG, HEIC/HEIF, WebP or AVIF) into a box of W x H\n"
         "pixels on a background colour and writes it as a JPEG named after the photo, with\n"
         "the extension .jpg. Transparent parts of WebP, HEIF and AVIF photos show the\n"
         "background colour. Photos are turned upright by their orientation and converted\n"
         "to sRGB by their colour profile.\n"
         "\n"
         "  -o, --output DIR      target folder, made when missing\n"
         "  -W, --width N         box width in pixels; 0 or missing: follows from the height\n"
         "  -H, --height N        box height in pixels; 0 or missing: follows from the width\n"
         "  -q, --quality N       JPEG quality 0 to 100 (default 90)\n"
         "  -b, --background C    background colour: a name such as clWhite or clBtnFace,\n"
         "                        or $00BBGGRR (default clWhite)\n"
         "  -j, --jobs N          photos converted at the same time (default: one per core)\n"
         "      --overwrite       replace existing targets (otherwise they are skipped)\n"
         "      --logo PATH       stamp this picture (any of the kinds above) in the bottom\n"
         "                        right corner\n"
         "      --opacity N       opacity of the logo, 0 to 255 (default 255)\n"
         "      --text TEXT       stamp this line of text in white at the top left\n"
         "      --font-size PT    text size in points (default 22)\n"
         "      --quiet           report only the photos that failed (-q is the quality)\n"
         "      --json            one JSON object per photo on standard output: source,\n"
         "                        target, width, height, bytes, status, error\n"
         "      --metadata WHAT   what the output keeps of the photo's EXIF, XMP and IPTC:\n"
         "                        all, no-location (the default: all but GPS and place\n"
         "                        names) or none\n"
         "      --ignore-orientation  keep the stored pixels as they are instead of turning\n"
         "                        the photo upright by its EXIF orientation\n"
         "      --fast            shrink JPEG and WebP photos while decoding, then resize as\n"
         "                        usual: faster on large photos, a little less sharp\n"
         "  -h, --help            show this text\n"
         "      --version         show the version\n"
         "\n"
         "Exit status: 0 when every photo was converted, 1 when any was skipped or failed,\n"
         "2 for a command line that cannot be run.\n";
}

}  // namespace brixel::cli
