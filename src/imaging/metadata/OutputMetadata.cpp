// The metadata policy of outputs, written with Exiv2.
#include "imaging/metadata/OutputMetadata.h"

#include <exiv2/exiv2.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "imaging/ImageKind.h"
#include "imaging/decode/HeifDecoder.h"
#include "imaging/metadata/Exiv2Library.h"

namespace brixel {
namespace {

// Works on ExifData, XmpData and IptcData alike. erase returns the next element, so the iterator
// advances only when nothing was removed, and runs of adjacent matches are all caught.
template <typename Data>
void EraseIf(Data& data, bool (*matches)(const std::string& key)) {
  for (auto it = data.begin(); it != data.end();) {
    if (matches(it->key())) {
      it = data.erase(it);
    } else {
      ++it;
    }
  }
}

bool StartsWith(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Exif.Image.GPSTag points at the GPS directory. It goes together with the Exif.GPSInfo entries,
// so no pointer to a removed directory is left.
bool IsExifLocation(const std::string& key) {
  return StartsWith(key, "Exif.GPSInfo.") || key == "Exif.Image.GPSTag";
}

// Prefixes rather than whole keys: "Xmp.exif.GPS" catches every GPS field, for example
// Xmp.exif.GPSLatitude, and the iptcExt entries catch every field nested under those structures.
bool IsXmpLocation(const std::string& key) {
  static constexpr std::string_view kPrefixes[] = {
      "Xmp.exif.GPS",      "Xmp.photoshop.City",   "Xmp.photoshop.State",         "Xmp.photoshop.Country",
      "Xmp.iptc.Location", "Xmp.iptc.CountryCode", "Xmp.iptcExt.LocationCreated", "Xmp.iptcExt.LocationShown",
  };
  for (const std::string_view prefix : kPrefixes) {
    if (StartsWith(key, prefix)) return true;
  }
  return false;
}

// IPTC keys are flat dataset names, so whole keys are compared.
bool IsIptcLocation(const std::string& key) {
  static constexpr std::string_view kKeys[] = {
      "Iptc.Application2.City",         "Iptc.Application2.SubLocation", "Iptc.Application2.ProvinceState",
      "Iptc.Application2.CountryCode",  "Iptc.Application2.CountryName", "Iptc.Application2.LocationCode",
      "Iptc.Application2.LocationName",
  };
  for (const std::string_view k : kKeys) {
    if (key == k) return true;
  }
  return false;
}

struct KeptMetadata {
  Exiv2::ExifData exif;
  Exiv2::XmpData xmp;
  Exiv2::IptcData iptc;
  // Used only when the EXIF is written out as a TIFF block for WebP or AVIF.
  Exiv2::ByteOrder byte_order = Exiv2::littleEndian;
};

// Fields about the stored pixels describe the output from now on.
void DescribeOutput(Exiv2::ExifData& exif, Exiv2::XmpData& xmp, int width, int height) {
  Exiv2::ExifThumb(exif).erase();
  // Orientation is only overwritten where the source has it, so no tag is added to a source
  // without one. The stored width and length tags are removed, not updated.
  if (exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation")) != exif.end()) {
    exif["Exif.Image.Orientation"] = static_cast<std::uint16_t>(1);
  }
  for (const char* key : {"Exif.Image.ImageWidth", "Exif.Image.ImageLength"}) {
    const auto found = exif.findKey(Exiv2::ExifKey(key));
    if (found != exif.end()) exif.erase(found);
  }
  // The presence of the X dimension decides both tags. A 4000x3000 source fitted to 1600x1200 gets
  // 1600 and 1200, even when it had only the X tag.
  if (exif.findKey(Exiv2::ExifKey("Exif.Photo.PixelXDimension")) != exif.end()) {
    exif["Exif.Photo.PixelXDimension"] = static_cast<std::uint32_t>(width);
    exif["Exif.Photo.PixelYDimension"] = static_cast<std::uint32_t>(height);
  }
  // XMP stores values as text, hence "1" and the to_string calls below.
  if (xmp.findKey(Exiv2::XmpKey("Xmp.tiff.Orientation")) != xmp.end()) xmp["Xmp.tiff.Orientation"] = "1";
  for (const char* key : {"Xmp.tiff.ImageWidth", "Xmp.tiff.ImageLength"}) {
    const auto found = xmp.findKey(Exiv2::XmpKey(key));
    if (found != xmp.end()) xmp.erase(found);
  }
  if (xmp.findKey(Exiv2::XmpKey("Xmp.exif.PixelXDimension")) != xmp.end()) {
    xmp["Xmp.exif.PixelXDimension"] = std::to_string(width);
    xmp["Xmp.exif.PixelYDimension"] = std::to_string(height);
  }
}

// The source's metadata as `policy` lets an output keep it, describing the output.
// nullopt when nothing is kept (policy None, no metadata, or metadata Exiv2 cannot read).
std::optional<KeptMetadata> ReadKeptMetadata(std::span<const std::uint8_t> source, MetadataPolicy policy, int width,
                                             int height) {
  // Returns before Exiv2 is set up or opened when nothing could be kept.
  if (policy == MetadataPolicy::None || source.empty()) return std::nullopt;
  metadata::PrepareExiv2();
  // Opened from the bytes in memory, so the source file is not read again.
  auto original = Exiv2::ImageFactory::open(source.data(), static_cast<long>(source.size()));
  if (original.get() == nullptr) return std::nullopt;
  // readMetadata may throw on damaged data; both callers catch this.
  original->readMetadata();
  KeptMetadata kept;
  kept.exif = original->exifData();
  const ImageKind kind = ProbeImageBytes(source.data(), source.size());
  // The libheif fallback only runs when Exiv2 itself found no EXIF in a HEIF or AVIF source.
  if (kept.exif.empty() && (kind == ikHeif || kind == ikAvif)) {
    // Debian 12's Exiv2 reads the EXIF of some HEIF files (AVIF) but not of others (HEIC
    // from heif-enc); libheif finds the block in every one.
    const std::vector<std::uint8_t> tiff = decode::HeifExifBlock(source);
    if (!tiff.empty()) {
      Exiv2::ExifParser::decode(kept.exif, tiff.data(), static_cast<std::uint32_t>(tiff.size()));
    }
  }
  kept.xmp = original->xmpData();
  kept.iptc = original->iptcData();
  // Little endian whenever Exiv2 reports no byte order, as it may when the EXIF came from the
  // fallback.
  kept.byte_order = original->byteOrder() == Exiv2::invalidByteOrder ? Exiv2::littleEndian : original->byteOrder();
  // Filtering comes before the emptiness check, so a source whose only metadata is GPS data gives
  // nullopt.
  if (policy == MetadataPolicy::NoLocation) {
    EraseIf(kept.exif, IsExifLocation);
    EraseIf(kept.xmp, IsXmpLocation);
    EraseIf(kept.iptc, IsIptcLocation);
  }
  if (kept.exif.empty() && kept.xmp.empty() && kept.iptc.empty()) return std::nullopt;
  // Runs after filtering, on whatever survived.
  DescribeOutput(kept.exif, kept.xmp, width, height);
  return kept;
}

}  // namespace

std::vector<std::uint8_t> WithSourceMetadata(std::vector<std::uint8_t> output,
                                             std::span<const std::uint8_t> source, MetadataPolicy policy,
                                             int width, int height) {
  // An empty output is returned before any parsing.
  if (output.empty()) return output;
  try {
    const std::optional<KeptMetadata> kept = ReadKeptMetadata(source, policy, width, height);
    if (!kept) return output;
    // Setting all three blocks replaces whatever the output carried. writeMetadata rewrites the
    // in-memory image, and ContentsOf then reads the rewritten file back from its io.
    auto made = Exiv2::ImageFactory::open(output.data(), static_cast<long>(output.size()));
    if (made.get() == nullptr) return output;
    made->setExifData(kept->exif);
    made->setXmpData(kept->xmp);
    made->setIptcData(kept->iptc);
    made->writeMetadata();
    return metadata::ContentsOf(made->io());
  } catch (...) {
    // Damaged metadata, or more EXIF than a JPEG segment holds: the picture goes out
    // without it rather than not at all.
    return output;
  }
}

MetadataBlocks SourceMetadataBlocks(std::span<const std::uint8_t> source, MetadataPolicy policy, int width,
                                    int height) {
  MetadataBlocks blocks;
  try {
    const std::optional<KeptMetadata> kept = ReadKeptMetadata(source, policy, width, height);
    if (!kept) return blocks;
    if (!kept->exif.empty()) {
      Exiv2::Blob tiff;
      // Encoded in the source's byte order, or little endian as chosen above.
      Exiv2::ExifParser::encode(tiff, kept->byte_order, kept->exif);
      blocks.exif_tiff.assign(tiff.begin(), tiff.end());
    }
    if (!kept->xmp.empty()) {
      std::string packet;
      // A non-zero result leaves xmp_packet empty while the EXIF already encoded is still
      // returned.
      if (Exiv2::XmpParser::encode(packet, kept->xmp, Exiv2::XmpParser::useCompactFormat) == 0) {
        blocks.xmp_packet = std::move(packet);
      }
    }
  } catch (...) {
    // As above: damaged metadata leaves the output without it.
    return {};
  }
  return blocks;
}

}  // namespace brixel
