// fontconfig look-up of the overlay font, done once per process.
#include "imaging/overlay/OverlayFont.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <variant>

#include "common/Error.h"

namespace brixel {

namespace {

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

bool HasFamily(FcPattern* match, const std::string& family) {
  FcChar8* name = nullptr;
  for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
    if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) return true;
  }
  return false;
}

std::optional<OverlayFontFile> MatchIn(FcConfig* config, const std::string& pattern_text, const std::string& family) {
  PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(pattern_text.c_str())));
  if (!pattern) return std::nullopt;
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr match(FcFontMatch(config, pattern.get(), &result));
  if (!match || !HasFamily(match.get(), family)) return std::nullopt;

  FcChar8* file = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) return std::nullopt;
  OverlayFontFile font;
  font.path = reinterpret_cast<const char*>(file);
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &font.face_index);
  // A family installed without its bold face matches with a lighter weight; fontconfig
  // then asks for synthetic emboldening, and so do we when the weight says so.
  int weight = FC_WEIGHT_BOLD;
  FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
  FcBool embolden = FcFalse;
  FcPatternGetBool(match.get(), FC_EMBOLDEN, 0, &embolden);
  font.embolden = embolden == FcTrue || weight < FC_WEIGHT_DEMIBOLD;
  return font;
}

// Either the font or the reason there is none; kept so that every later call sees the same answer.
using LookupResult = std::variant<OverlayFontFile, std::string>;

LookupResult LookUpOverlayFont() {
  ConfigPtr config(FcInitLoadConfigAndFonts());
  if (!config) return std::string("Cannot initialise fontconfig to find the font for the text");
  if (auto font = MatchIn(config.get(), "Verdana:bold", "Verdana")) return *font;
  if (auto font = MatchIn(config.get(), "DejaVu Sans:bold", "DejaVu Sans")) return *font;
  return std::string(
      "No font for the text: neither Verdana nor DejaVu Sans is installed (Debian package fonts-dejavu-core)");
}

}  // namespace

std::optional<OverlayFontFile> MatchFontFamily(const std::string& pattern, const std::string& family) {
  ConfigPtr config(FcInitLoadConfigAndFonts());
  if (!config) return std::nullopt;
  return MatchIn(config.get(), pattern, family);
}

const OverlayFontFile& FindOverlayFont() {
  static const LookupResult result = LookUpOverlayFont();
  if (const auto* message = std::get_if<std::string>(&result)) throw Error(ErrorCode::Font, *message);
  return std::get<OverlayFontFile>(result);
}

}  // namespace brixel
