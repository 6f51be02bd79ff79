// The command line of brixel-batch, read into a plain value.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Color.h"
#include "imaging/ResizeImage.h"

namespace brixel::cli {

struct BatchOptions {
  std::filesystem::path output_folder;
  int width = 0;   // 0: follows from the height
  int height = 0;  // 0: follows from the width
  int quality = 90;
  ColorValue background = 0x00FFFFFF;  // clWhite
  int jobs = 1;
  bool overwrite = false;
  bool quiet = false;  // report only the photos that failed
  bool json = false;   // one JSON line per photo on standard output
  OverlayOptions overlay;  // used when a logo or a text is given
  SourceHandling handling;  // --ignore-orientation, --metadata, --fast
  std::vector<std::filesystem::path> files;

  bool UsesOverlay() const { return overlay.add_logo || overlay.add_text; }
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

// The text -h prints and a usage error follows with.
std::string UsageText();

}  // namespace brixel::cli
