// The command line of brixel-batch, read into a plain value.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Color.h"
#include "common/OutputFormat.h"
#include "imaging/ResizeImage.h"

namespace brixel::cli {

// One box of a call (-W/-H, or one --size).
struct BatchBox {
  int width = 0;   // 0: follows from the height
  int height = 0;  // 0: follows from the width
  // "--size 1600x0:webp:300k": this box's own format and size limit, in place of --format
  // and --max-size.
  std::optional<OutputFormat> format;
  std::optional<std::uint64_t> max_bytes;
  // "1600x0": the sub-folder of this box's results when a call has several boxes.
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

struct BatchOptions {
  std::filesystem::path output_folder;
  int width = 0;   // -W; 0: follows from the height
  int height = 0;  // -H; 0: follows from the width
  // Every box of the call, in order: the -W/-H box when either was given, then each
  // --size. Filled by ParseCommandLine; with several, each box writes into its own
  // sub-folder of the output folder, named BatchBox::Name().
  std::vector<BatchBox> boxes;
  int quality = 90;
  OutputFormat format = OutputFormat::Jpeg;  // --format
  std::uint64_t max_bytes = 0;               // --max-size; 0: no budget
  bool never_enlarge = false;                // --no-enlarge
  ColorValue background = 0x00FFFFFF;  // clWhite
  int jobs = 1;
  bool overwrite = false;
  bool quiet = false;  // report only the photos that failed
  bool json = false;   // one JSON line per photo on standard output
  OverlayOptions overlay;  // used when a logo or a text is given
  SourceHandling handling;  // --ignore-orientation, --metadata, --fast
  std::vector<std::filesystem::path> files;

  bool UsesOverlay() const { return overlay.add_logo || overlay.add_text; }
  // The format and size limit of a box: its own, or the call's.
  OutputFormat FormatOf(const BatchBox& box) const { return box.format.value_or(format); }
  std::uint64_t MaxBytesOf(const BatchBox& box) const { return box.max_bytes.value_or(max_bytes); }
};

enum class CommandKind { Convert, Help, Version };

struct Command {
  CommandKind kind = CommandKind::Convert;
  BatchOptions options;
};

// A command line that cannot be run; what() says why, naming the option or value.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the arguments after the program name. `default_jobs` is what -j defaults to.
Command ParseCommandLine(const std::vector<std::string>& args, int default_jobs);

// A size as --max-size takes it: a number of bytes, or a number (with a fraction) followed
// by "k" (1024 bytes) or "M" (1024 k), in either case: "200k", "1.5M", "150000". nullopt
// for anything else or more than 1 TB.
std::optional<std::uint64_t> ParseByteSize(std::string_view text);

// The text -h prints and a usage error follows with.
std::string UsageText();

}  // namespace brixel::cli
