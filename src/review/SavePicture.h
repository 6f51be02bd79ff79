// Saving the photo editor's picture in the format its file name asks for.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/Raster.h"
#include "imaging/metadata/MetadataPolicy.h"

namespace brixel {

enum class SaveFormat { Jpeg, Png, Bmp };

// The photo a saved picture was made from, whose EXIF, XMP and IPTC a JPEG or PNG save
// keeps under `policy` (WithSourceMetadata: orientation 1, sizes of the saved picture, no
// location for NoLocation). An empty path keeps nothing. A source that cannot be read or
// whose metadata is damaged never stops the save.
struct SaveMetadataSource {
  std::filesystem::path photo;
  MetadataPolicy policy = MetadataPolicy::NoLocation;
};

// The extension (ASCII letters in any case) picks the format: ".jpg" or ".jpeg" a JPEG
// at `quality`, ".png" a PNG (with alpha when the picture has transparent pixels),
// ".bmp" a 24-bit BMP. Any other extension, or none, gives the `fallback` format with its
// extension (".jpg", ".png", ".bmp") appended to the name, so no file ever holds data under
// another format's name. The file is written atomically, replacing an existing one.
// Returns the path written. A BMP keeps no metadata.
std::filesystem::path SavePictureFile(const Raster& raster, const std::filesystem::path& path, int quality,
                                      SaveFormat fallback = SaveFormat::Jpeg, const SaveMetadataSource& metadata = {});

// SavePictureFile in two halves, for a caller that must do something between building the
// file and writing it (an original photo goes to the trash first): the path that would be
// written (extension rule above) and its complete bytes.
struct EncodedPicture {
  std::filesystem::path target;
  std::vector<std::uint8_t> bytes;
};
EncodedPicture EncodePictureFile(const Raster& raster, const std::filesystem::path& path, int quality,
                                 SaveFormat fallback = SaveFormat::Jpeg, const SaveMetadataSource& metadata = {});

// The format a save-dialog filter entry stands for, from the first pattern in its
// parentheses: "PNG (*.png)" is PNG, "BMP (*.bmp)" BMP; anything else (a JPEG entry, "(*)",
// an empty text) JPEG.
SaveFormat SaveFormatOfFilterEntry(std::string_view entry);

// The name the save dialog proposes for the photo at `photo`: the photo's own path when its
// extension names a format above, otherwise (a GIF, HEIC, WebP or AVIF) the same name with
// ".jpg" in place of its extension, since that is what a save writes.
std::filesystem::path ProposedSaveName(const std::filesystem::path& photo);

// The save dialog's filter list for the formats above; its last entry says what a name with
// none of their extensions gets.
std::string SavePictureFilter();

}  // namespace brixel
