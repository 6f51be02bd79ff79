// Turning and saving WebP and AVIF results: they have no lossless turn, so each change is
// encoded again at the quality of the profile that made them.
#pragma once

#include <filesystem>
#include <optional>
#include <span>

#include "common/OutputFormat.h"
#include "imaging/Raster.h"
#include "review/SavePicture.h"

namespace brixel {

// WebP or AVIF when the bytes are one of them (by content), else nullopt: the kinds whose
// turn or edit is a new lossy encode, unlike a JPEG's lossless turn.
std::optional<OutputFormat> ReencodedFormatOf(std::span<const std::uint8_t> bytes);

// Turns a WebP or AVIF file a quarter turn clockwise and writes it back over the same path
// in its own format at `quality` (its profile's), keeping its own EXIF and XMP with the
// turned size. The new file is complete before it replaces the old one. Any other kind is
// refused (Error(InvalidArgument) naming the file: RotatePhotoFile is for those); the
// file then stays untouched. Returns the turned picture as shown.
Raster RotateReencodedPhotoFile(const std::filesystem::path& path, int quality);

// Writes `raster` to `path` as `format` at `quality`, with the EXIF and XMP of
// `metadata.photo` as its policy allows, atomically. The editor's save of a WebP or AVIF
// result. Errors name the file.
void SaveReencodedPicture(const Raster& raster, const std::filesystem::path& path, OutputFormat format, int quality,
                          const SaveMetadataSource& metadata = {});

}  // namespace brixel
