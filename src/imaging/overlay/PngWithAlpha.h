// Reading a PNG logo together with the transparency it declares.
#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <span>

#include "imaging/Raster.h"

namespace brixel {

// Decodes a PNG into `logo` and sets `has_alpha` from its transparency:
//   no tRNS chunk, colour type 0, 2 or 3       -> every pixel opaque, has_alpha false
//   colour type 0 or 2 with tRNS                -> pixels of exactly that colour (compared
//                                                  at the file's own bit depth) get alpha 0
//   colour type 3, tRNS with one entry below 255 -> pixels with that entry's colour get
//                                                  alpha 0, all others 255
//   colour type 3, tRNS with several such entries -> each pixel its palette alpha
//   colour type 4 or 6                          -> each pixel its own alpha
// The raster is filled only when the whole picture decoded; on failure it is left empty
// and Error(CorruptPicture) or Error(TooLarge) is thrown.
void ReadPngWithAlpha(Raster& logo, std::span<const std::uint8_t> png, bool& has_alpha);
void ReadPngWithAlpha(Raster& logo, std::istream& png, bool& has_alpha);

// Opens the file read-only and reads it with ReadPngWithAlpha. Never fails: any error
// leaves the raster empty (an empty logo draws nothing) and has_alpha false.
void LoadPngWithAlpha(Raster& logo, const std::filesystem::path& path, bool& has_alpha) noexcept;

}  // namespace brixel
