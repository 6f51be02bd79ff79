// Format choice by extension and the atomic write of the editor's picture.
#include "review/SavePicture.h"

#include <cstdint>
#include <vector>

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "imaging/ResizeImage.h"
#include "imaging/encode/BmpEncoder.h"
#include "imaging/encode/PngEncoder.h"

namespace brixel {
namespace {

enum class SaveFormat { Jpeg, Png, Bmp, Unknown };

std::string AsciiLower(std::string text) {
  for (char& ch : text) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return text;
}

SaveFormat FormatOf(const std::filesystem::path& path) {
  const std::string ext = AsciiLower(path.extension().string());
  if (ext == ".jpg" || ext == ".jpeg") return SaveFormat::Jpeg;
  if (ext == ".png") return SaveFormat::Png;
  if (ext == ".bmp") return SaveFormat::Bmp;
  return SaveFormat::Unknown;
}

}  // namespace

std::filesystem::path SavePictureFile(const Raster& raster, const std::filesystem::path& path, int quality) {
  if (!path.has_filename()) {
    throw Error(ErrorCode::InvalidArgument, "No file name given to save the picture as: " + path.string());
  }
  std::filesystem::path target = path;
  SaveFormat format = FormatOf(path);
  if (format == SaveFormat::Unknown) {
    target += ".jpg";
    format = SaveFormat::Jpeg;
  }

  std::vector<std::uint8_t> encoded;
  try {
    switch (format) {
      case SaveFormat::Png:
        encoded = EncodePng(raster, HasTransparentPixel(raster));
        break;
      case SaveFormat::Bmp:
        encoded = EncodeBmp(raster);
        break;
      default:
        encoded = EncodeJpeg(raster, quality);
        break;
    }
  } catch (const Error& e) {
    throw Error(e.Code(), target.string() + ": " + e.what());
  }
  WriteFileAtomically(target, encoded);
  return target;
}

std::string SavePictureFilter() { return "JPEG (*.jpg *.jpeg);;PNG (*.png);;BMP (*.bmp)"; }

}  // namespace brixel
