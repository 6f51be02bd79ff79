// The command line of brixel-batch, read into a plain value.
#include "cli/BatchOptions.h"

#include <optional>
#include <string_view>

#include "common/Error.h"
#include "common/IntegerText.h"

namespace brixel::cli {
namespace {

// One value per option that brixel-batch accepts. Apply switches over it, and kOptions gives each
// member exactly one row.
enum class Option {
  Output, Width, Height, Quality, Background, Jobs, Overwrite, Logo, Opacity, Text, FontSize, Quiet, Json,
  Help, Version, Metadata, IgnoreOrientation, Fast, Format, MaxSize, NoEnlarge, Size,
};

// Ties a short and a long spelling to one option. takes_value tells ParseCommandLine whether a
// value must come from "=", from the rest of a short argument, or from the next argument.
struct OptionName {
  char short_name;  // 0 when there is none
  std::string_view long_name;
  Option option;
  bool takes_value;
};

// Searched front to back by FindShort and FindLong. Only o, W, H, q, b, j and h have short forms,
// and -q means quality, not quiet. A new option needs a row here and a case in Apply.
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
    {0, "format", Option::Format, true},           {0, "max-size", Option::MaxSize, true},
    {0, "no-enlarge", Option::NoEnlarge, false},   {0, "size", Option::Size, true},
};

// Returns the first row whose letter matches, or nullptr; ParseCommandLine turns nullptr into
// "unknown option -x".
const OptionName* FindShort(char name) {
  for (const OptionName& o : kOptions) {
    if (o.short_name == name) return &o;
  }
  return nullptr;
}

// Matches exactly and with case, so abbreviations such as "--out" or "--Quality" are unknown
// options.
const OptionName* FindLong(std::string_view name) {
  for (const OptionName& o : kOptions) {
    if (o.long_name == name) return &o;
  }
  return nullptr;
}

// Both bounds are inclusive. For example, quality "101" with 0 to 100 throws "invalid quality
// "101" (a whole number from 0 to 100)", and so does text that ParseDecimalInt32 rejects.
int WholeNumber(std::string_view what, const std::string& text, int low, int high) {
  const std::optional<std::int32_t> value = ParseDecimalInt32(text);
  if (!value || *value < low || *value > high) {
    throw UsageError("invalid " + std::string(what) + " \"" + text + "\" (a whole number from " +
                     std::to_string(low) + " to " + std::to_string(high) + ")");
  }
  return *value;
}

// Upper bound for -W, -H and both sides of a --size box.
constexpr int kMaxSide = 65535;

// "1600x0", "320x320": a box of --size, optionally followed by its own format and size
// limit: "1600x0:webp", "1600x0:webp:300k", "320x320::50k".
BatchBox BoxFromText(const std::string& value) {
  // Builds the error instead of throwing it, so each check below can write throw invalid() with
  // one shared message.
  const auto invalid = [&] {
    return UsageError("invalid size \"" + value +
                      "\" (WIDTHxHEIGHT[:FORMAT[:MAX-SIZE]], such as 1600x0, 320x320 or 1600x0:webp:300k; 0 "
                      "follows from the other side)");
  };
  // Only the first colon separates the box from its options. With no colon, substr(0, npos) takes
  // the whole value.
  const std::size_t colon = value.find(':');
  const std::string box_text = value.substr(0, colon);
  // The first x or X splits the sides: "1600x0" gives width text "1600" and height text "0".
  const std::size_t x = box_text.find_first_of("xX");
  if (x == std::string::npos) throw invalid();
  const std::optional<std::int32_t> width = ParseDecimalInt32(box_text.substr(0, x));
  const std::optional<std::int32_t> height = ParseDecimalInt32(box_text.substr(x + 1));
  // One side may be 0 because it follows from the other; both 0 leaves nothing to scale by, so
  // that is rejected.
  if (!width || !height || *width < 0 || *height < 0 || *width > kMaxSide || *height > kMaxSide ||
      (*width == 0 && *height == 0)) {
    throw invalid();
  }
  // With no format or limit of its own, the box falls back to the call's --format and --max-size
  // through FormatOf and MaxBytesOf.
  BatchBox box{*width, *height, std::nullopt, std::nullopt};
  if (colon == std::string::npos) return box;
  const std::string rest = value.substr(colon + 1);
  // For "320x320::50k" the rest is ":50k", so second is 0, the format text is empty and max_bytes
  // becomes 50 x 1024 = 51200.
  const std::size_t second = rest.find(':');
  const std::string format_text = rest.substr(0, second);
  // An empty format field keeps the call's format instead of being an error.
  if (!format_text.empty()) {
    box.format = OutputFormatFromName(format_text);
    if (!box.format) throw invalid();
  }
  // A present but empty limit ("1600x0:webp:") is rejected, since ParseByteSize returns nullopt
  // for empty text. A third colon ends up in the limit text and is rejected as well.
  if (second != std::string::npos) {
    box.max_bytes = ParseByteSize(rest.substr(second + 1));
    if (!box.max_bytes) throw invalid();
  }
  return box;
}

// Stores one option. A repeated option overwrites its earlier value, except --size, which appends.
// box_given records -W or -H so that ParseCommandLine adds their box later.
void Apply(const OptionName& name, const std::string& value, Command& command, bool& box_given) {
  BatchOptions& o = command.options;
  switch (name.option) {
    case Option::Output:
      // A missing -o is caught after the loop. This check catches one that is given but empty.
      if (value.empty()) throw UsageError("the output folder (-o) is empty");
      o.output_folder = value;
      break;
    case Option::Width:
      // box_given is set even for "-W 0". If the height is also 0, the check after the loop
      // throws.
      o.width = WholeNumber("width", value, 0, kMaxSide);
      box_given = true;
      break;
    case Option::Height:
      o.height = WholeNumber("height", value, 0, kMaxSide);
      box_given = true;
      break;
    case Option::Size:
      // Boxes keep the order of their --size options; the -W/-H box is put in front of them later.
      o.boxes.push_back(BoxFromText(value));
      break;
    case Option::Format: {
      const std::optional<OutputFormat> format = OutputFormatFromName(value);
      if (!format) throw UsageError("invalid format \"" + value + "\" (jpeg, webp or avif)");
      o.format = *format;
      break;
    }
    case Option::MaxSize: {
      const std::optional<std::uint64_t> bytes = ParseByteSize(value);
      if (!bytes) throw UsageError("invalid size limit \"" + value + "\" (bytes, or a number with k or M: 200k, 1.5M)");
      // "--max-size 0" parses to 0, which BatchOptions treats as no budget.
      o.max_bytes = *bytes;
      break;
    }
    case Option::NoEnlarge:
      o.never_enlarge = true;
      break;
    case Option::Quality:
      o.quality = WholeNumber("quality", value, 0, 100);
      break;
    case Option::Background:
      // ColorFromText reports bad text as Error. It is rethrown as UsageError so every bad value
      // leaves ParseCommandLine as the same kind of error.
      try {
        o.background = ColorFromText(value);
      } catch (const Error&) {
        throw UsageError("invalid background colour \"" + value + "\" (a name such as clWhite, or $00BBGGRR)");
      }
      break;
    case Option::Jobs:
      // The upper bound matches the 1024 maximum of the counting_semaphore that BatchRun uses as
      // ComputeSlots.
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
      // The range 0 to 255 has no negatives, so the cast to unsigned keeps the value.
      o.overlay.master_alpha = static_cast<std::uint32_t>(WholeNumber("opacity", value, 0, 255));
      break;
    case Option::Text:
      // An empty text turns the stamp off, so "--text ''" cancels an earlier --text.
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
    // Only the kind changes and parsing goes on, so a later bad option still throws.
    // ParseCommandLine then returns before its checks, so "-h" alone needs no -o or files.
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

// Example "1.5M": the unit is 1048576 and the text becomes "1.5". The loop gives whole 1 and
// fraction 0.5, so the result is 1572864 bytes.
std::optional<std::uint64_t> ParseByteSize(std::string_view text) {
  if (text.empty()) return std::nullopt;
  double unit = 1.0;
  const char last = text.back();
  if (last == 'k' || last == 'K') {
    unit = 1024.0;
  } else if (last == 'm' || last == 'M') {
    unit = 1024.0 * 1024.0;
  }
  // The suffix is dropped only when a unit matched, so "k" alone leaves empty text and is rejected
  // below.
  if (unit != 1.0) text.remove_suffix(1);
  // Digits with at most one "." among them (a fraction only with a unit).
  if (text.empty() || text.front() == '.' || text.back() == '.') return std::nullopt;
  double whole = 0.0, fraction_scale = 0.0, fraction = 0.0;
  for (const char c : text) {
    if (c == '.') {
      // A second dot is rejected, and so is a dot without a unit: "1.5" as plain bytes is invalid.
      if (fraction_scale != 0.0 || unit == 1.0) return std::nullopt;
      fraction_scale = 1.0;
    } else if (c >= '0' && c <= '9') {
      // fraction_scale stays 0 until the dot. After it, each digit divides the scale by ten: 0.1,
      // 0.01 and so on.
      if (fraction_scale == 0.0) {
        whole = whole * 10.0 + (c - '0');
      } else {
        fraction_scale /= 10.0;
        fraction += (c - '0') * fraction_scale;
      }
    } else {
      return std::nullopt;
    }
    // Stops long digit strings early, while whole is still an exact integer in a double. Anything
    // above 1e13 would fail the byte limit in any case.
    if (whole > 1e13) return std::nullopt;
  }
  const double bytes = (whole + fraction) * unit;
  // 1024^4 bytes; exactly that much is still accepted.
  if (bytes > 1099511627776.0) return std::nullopt;
  // For example, "1.0001k" gives 1024.1024 and returns 1024.
  return static_cast<std::uint64_t>(bytes);  // a fraction of a byte is dropped
}

Command ParseCommandLine(const std::vector<std::string>& args, int default_jobs) {
  Command command;
  // A default below 1 becomes 1; -j can still replace it within 1 to 1024.
  command.options.jobs = default_jobs < 1 ? 1 : default_jobs;
  bool only_files = false;
  bool box_given = false;  // -W or -H
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" and anything not starting with '-' is a file. After "--", even "-x" is a file.
    if (only_files || arg.size() < 2 || arg[0] != '-') {
      command.options.files.emplace_back(arg);
      continue;
    }
    // The "--" itself is used up and is not taken as a file.
    if (arg == "--") {
      only_files = true;
      continue;
    }
    const OptionName* name = nullptr;
    std::optional<std::string> value;  // given in the same argument
    std::string shown;                 // the option as the user wrote it
    // "--quality=80" gives shown "--quality", name "quality" and value "80". "--=x" looks up an
    // empty name and is unknown.
    if (arg[1] == '-') {
      const std::size_t equals = arg.find('=');
      shown = arg.substr(0, equals);
      // The length is equals - 2 because the name starts after the two dashes.
      name = FindLong(std::string_view(arg).substr(2, equals == std::string::npos ? std::string::npos : equals - 2));
      if (equals != std::string::npos) value = arg.substr(equals + 1);
    } else {
      // The rest of a short argument is its value: "-q80" gives "80". Letters cannot be grouped:
      // "-hq" gives -h the value "q" and fails as "takes no value".
      shown = arg.substr(0, 2);
      name = FindShort(arg[1]);
      if (arg.size() > 2) value = arg.substr(2);
    }
    if (!name) throw UsageError("unknown option " + shown);
    // The next argument is taken even when it starts with '-': "-o -q" makes "-q" the output
    // folder.
    if (name->takes_value && !value) {
      if (i + 1 >= args.size()) throw UsageError("option " + shown + " needs a value");
      value = args[++i];
    }
    // Rejects a value on a flag, such as "--quiet=1" or "-hx".
    if (!name->takes_value && value) throw UsageError("option " + shown + " takes no value");
    // Flags receive an empty string, which their Apply cases ignore.
    Apply(*name, value.value_or(""), command, box_given);
  }

  // Help and Version need no folder, box or files.
  if (command.kind != CommandKind::Convert) return command;
  BatchOptions& o = command.options;
  if (o.output_folder.empty()) throw UsageError("no output folder given (-o DIR)");
  // The -W/-H box is added when either was given, or when there is no --size, so a call with
  // neither fails on the zero check below. For example, "-W 800 --size 320x320" gives the boxes
  // 800x0 and 320x320, in that order.
  if (box_given || o.boxes.empty()) {
    if (o.width == 0 && o.height == 0) throw UsageError("no box size given: -W, -H or both must be more than 0");
    o.boxes.insert(o.boxes.begin(), BatchBox{o.width, o.height, std::nullopt, std::nullopt});
  }
  // Files are checked last, so a call that lacks both a box and files reports the box first.
  if (o.files.empty()) throw UsageError("no photos given");
  return command;
}

// Printed for -h and after usage errors. It is kept in English, and its option list has to follow
// kOptions and Apply by hand.
std::string UsageText() {
  return "Usage: brixel-batch -o DIR [-W N] [-H N] [--size WxH]... [-q N] [-b COLOR]\n"
         "                    [--format jpeg|webp|avif] [--max-size N[k|M]] [--no-enlarge]\n"
         "                    [-j N] [--overwrite] [--logo PATH] [--opacity N] [--text TEXT]\n"
         "                    [--font-size PT] [--quiet] [--json]\n"
         "                    [--metadata all|no-location|none] [--ignore-orientation]\n"
         "                    [--fast] FILE...\n"
         "\n"
         "Fits every photo (BMP, GIF, JPEG, PNG, HEIC/HEIF, WebP or AVIF) into a box of W x H\n"
         "pixels on a background colour and writes it as a JPEG (or WebP or AVIF) named after\n"
         "the photo, with the extension .jpg (.webp, .avif). Transparent parts of WebP, HEIF\n"
         "and AVIF photos show the background colour. Photos are turned upright by their\n"
         "orientation and converted to sRGB by their colour profile. With several boxes each\n"
         "photo is decoded once and written once per box, into a sub-folder per box named\n"
         "after it (1600x0/, 320x320/).\n"
         "\n"
         "  -o, --output DIR      target folder, made when missing\n"
         "  -W, --width N         box width in pixels; 0 or missing: follows from the height\n"
         "  -H, --height N        box height in pixels; 0 or missing: follows from the width\n"
         "      --size WxH[:F[:N]]  a box (0 for a side that follows from the other), with\n"
         "                        its own format and size limit when given (1600x0:webp:300k);\n"
         "                        may be given several times, after or instead of -W/-H\n"
         "  -q, --quality N       quality 0 to 100 (default 90); with --max-size the highest\n"
         "      --format F        jpeg (default), webp or avif\n"
         "      --max-size N      at most N bytes per file, metadata included (200k, 1.5M,\n"
         "                        150000): the quality is lowered as far as needed, down to\n"
         "                        50, then the picture is made smaller until it fits\n"
         "      --no-enlarge      write a photo that fits the box at its own size, without\n"
         "                        enlarging it or adding background\n"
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
         "      --json            one JSON object per result on standard output: source,\n"
         "                        target, width, height, bytes, status, error, format,\n"
         "                        quality (used), budget (met, missed or null)\n"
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
         "Exit status: 0 when every photo was converted, 1 when any was skipped or failed or\n"
         "could not be made to fit --max-size (it is written at its smallest step then),\n"
         "2 for a command line that cannot be run.\n"
         "\n"
         "brixel-batch speaks English whatever the desktop's language (the desktop program\n"
         "brixel follows it): its messages, this text, the exit status and the JSON members\n"
         "stay the same everywhere, so scripts can rely on them.\n";
}

}  // namespace brixel::cli
