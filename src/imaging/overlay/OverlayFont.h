// Which font file the overlay text is drawn with: bold Verdana, else bold DejaVu Sans.
#pragma once

#include <optional>
#include <string>

namespace brixel {

struct OverlayFontFile {
  std::string path;       // font file as fontconfig reports it
  int face_index = 0;     // face inside a collection file
  bool embolden = false;  // only a regular face exists: thicken its outlines ourselves
};

// Asks fontconfig for `pattern` (for example "Verdana:bold") and accepts the answer only
// when one of the matched font's family names is `family`: fontconfig always returns
// some font, and a random substitute is not what the user chose.
std::optional<OverlayFontFile> MatchFontFamily(const std::string& pattern, const std::string& family);

// The overlay font, looked up once per process and then reused by every thread.
// Throws Error(Font) when neither Verdana nor DejaVu Sans is installed.
const OverlayFontFile& FindOverlayFont();

}  // namespace brixel
