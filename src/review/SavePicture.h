// Saving the photo editor's picture in the format its file name asks for.
#pragma once

#include <filesystem>
#include <string>

#include "imaging/Raster.h"

namespace brixel {

// The extension (ASCII letters in any case) picks the format: ".jpg" or ".jpeg" a JPEG
// at `quality`, ".png" a PNG (with alpha when the picture has transparent pixels),
// ".bmp" a 24-bit BMP. Any other extension, or none, gives a JPEG with ".jpg" appended
// to the name, so no file ever holds JPEG data under another format's name. The file
// is written atomically, replacing an existing one. Returns the path written.
std::filesystem::path SavePictureFile(const Raster& raster, const std::filesystem::path& path, int quality);

// The save dialog's filter list for the formats above.
std::string SavePictureFilter();

}  // namespace brixel
