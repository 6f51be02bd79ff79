// Format choice by extension and the atomic write of the editor's picture.
#include "review/SavePicture.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "imaging/ImageDecoder.h"
#include "imaging/ResizeImage.h"
#include "imaging/metadata/OutputMetadata.h"
#include "imaging/encode/BmpEncoder.h"
#include "imaging/encode/PngEncoder.h"

namespace brixel {
namespace {

// Only the bytes 'A' to 'Z' are changed, whatever the locale, so ".JPG" becomes ".jpg" and every
// other byte stays as it is.
std::string AsciiLower(std::string text) {
  for (char& ch : text) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return text;
}

// The format an extension (with its dot) names, if it names one.
std::optional<SaveFormat> FormatOfExtension(const std::string& extension) {
  // ".JPEG", ".Jpg" and ".jpeg" all give Jpeg; anything not listed here, ".gif" included, gives
  // nullopt, and the caller picks the fallback.
  const std::string ext = AsciiLower(extension);
  if (ext == ".jpg" || ext == ".jpeg") return SaveFormat::Jpeg;
  if (ext == ".png") return SaveFormat::Png;
  if (ext == ".bmp") return SaveFormat::Bmp;
  return std::nullopt;
}

// std::filesystem takes the extension from the last dot of the file name, so "a.tar.PNG" is PNG. A
// name like ".png", with only a leading dot, has no extension.
std::optional<SaveFormat> FormatOf(const std::filesystem::path& path) {
  return FormatOfExtension(path.extension().string());
}

// Jpeg leaves the switch and gets ".jpg", the same text a value outside the enum would get.
const char* ExtensionOf(SaveFormat format) {
  switch (format) {
    case SaveFormat::Png:
      return ".png";
    case SaveFormat::Bmp:
      return ".bmp";
    case SaveFormat::Jpeg:
      break;
  }
  return ".jpg";
}

// The saved picture with its source photo's metadata; the photo is read only here.
std::vector<std::uint8_t> WithPhotoMetadata(std::vector<std::uint8_t> encoded, const Raster& raster,
                                            const SaveMetadataSource& metadata) {
  // With no source photo, or a policy that keeps nothing, the encoded bytes are returned untouched
  // and no file is read.
  if (metadata.photo.empty() || metadata.policy == MetadataPolicy::None) return encoded;
  std::vector<std::uint8_t> photo;
  try {
    photo = ReadFileBytes(metadata.photo);
  } catch (const Error&) {
    return encoded;  // the photo went away meanwhile: the edit itself is what matters
  }
  // The raster's own size is passed on, so the EXIF pixel sizes describe the saved picture and not
  // the source photo.
  return WithSourceMetadata(std::move(encoded), photo, metadata.policy, raster.width, raster.height);
}

}  // namespace

EncodedPicture EncodePictureFile(const Raster& raster, const std::filesystem::path& path, int quality,
                                 SaveFormat fallback, const SaveMetadataSource& metadata) {
  // An empty path, or one ending in a separator, has no file name to write to.
  if (!path.has_filename()) {
    throw Error(ErrorCode::InvalidArgument, "No file name given to save the picture as: " + path.string(),
                {"brixel::SavePicture",
                 BRIXEL_TR_NOOP("brixel::SavePicture", "Er is geen bestandsnaam opgegeven om de foto onder op te slaan: %1"),
                 {path.string()}});
  }
  std::filesystem::path target = path;
  // For example, "edit.gif" with fallback Png is encoded as PNG to "edit.gif.png", while
  // "edit.PNG" keeps its own name.
  const SaveFormat format = FormatOf(path).value_or(fallback);
  if (!FormatOf(path)) target += ExtensionOf(fallback);

  std::vector<std::uint8_t> encoded;
  try {
    switch (format) {
      case SaveFormat::Png:
        encoded = WithPhotoMetadata(EncodePng(raster, HasTransparentPixel(raster)), raster, metadata);
        break;
      case SaveFormat::Bmp:
        // A BMP carries no metadata, so the source photo is never read for it.
        encoded = EncodeBmp(raster);
        break;
      default:
        encoded = WithPhotoMetadata(EncodeJpeg(raster, quality), raster, metadata);
        break;
    }
  } catch (const Error& e) {
    // The error names the target, which may carry the appended extension.
    throw e.AboutFile(target);
  }
  return {std::move(target), std::move(encoded)};
}

std::filesystem::path SavePictureFile(const Raster& raster, const std::filesystem::path& path, int quality,
                                      SaveFormat fallback, const SaveMetadataSource& metadata) {
  // Every byte is encoded before anything is written, so an encode failure leaves any existing
  // file as it was.
  const EncodedPicture picture = EncodePictureFile(raster, path, quality, fallback, metadata);
  WriteFileAtomically(picture.target, picture.bytes);
  return picture.target;
}

SaveFormat SaveFormatOfFilterEntry(std::string_view entry) {
  const auto open = entry.find("(*");
  if (open == std::string_view::npos) return SaveFormat::Jpeg;
  std::string_view pattern = entry.substr(open + 2);
  pattern = pattern.substr(0, pattern.find_first_of(" )"));
  return FormatOfExtension(std::string(pattern)).value_or(SaveFormat::Jpeg);
}

std::filesystem::path ProposedSaveName(const std::filesystem::path& photo) {
  // A name with no extension is returned as it is. "a.heic" becomes "a.jpg".
  if (FormatOf(photo) || !photo.has_extension()) return photo;
  std::filesystem::path proposed = photo;
  proposed.replace_extension(".jpg");
  return proposed;
}

// Entries are separated by ";;", and the final "(*)" entry maps to JPEG in
// SaveFormatOfFilterEntry.
std::string SavePictureFilter() {
  // The worded entry is translated by the editor window; the format names read the same in
  // every language.
  return std::string("JPEG (*.jpg *.jpeg);;PNG (*.png);;BMP (*.bmp);;") +
         BRIXEL_TR_NOOP("brixel::TFormImage", "Andere naam: JPEG, .jpg wordt toegevoegd (*)");
}

}  // namespace brixel
