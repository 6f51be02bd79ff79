// Exiv2 helpers for metadata fixtures.
#include "support/PhotoMetadata.h"

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace brixel::test {
namespace {

// Seeks to the start before reading, since the read begins at the current position; the whole of
// `io.size()` is then copied in one read, so the result is every byte the in-memory image now
// holds.
Bytes ContentsOf(Exiv2::BasicIo& io) {
  io.seek(0, Exiv2::BasicIo::beg);
  const Exiv2::DataBuf buffer = io.read(io.size());
  return Bytes(buffer.pData_, buffer.pData_ + buffer.size_);
}

// Most significant byte first, as PNG lengths and CRCs are stored: the shifts are 24, 16, 8 and 0,
// so 13 becomes the bytes 00 00 00 0D.
std::string BigEndian32(std::uint32_t v) {
  std::string out(4, '\0');
  for (int i = 0; i < 4; ++i) out[i] = static_cast<char>(v >> (24 - 8 * i));
  return out;
}

}  // namespace

// The picture is opened from memory and its metadata read first, so `edit` starts from what is
// already there; `icc` starts empty and is never written back. The three sets replace the image's
// data wholesale before one `writeMetadata`, and the result is the rewritten in-memory buffer.
Bytes EditMetadata(const Bytes& picture, const std::function<void(PhotoMetadata&)>& edit) {
  auto image = Exiv2::ImageFactory::open(picture.data(), static_cast<long>(picture.size()));
  image->readMetadata();
  PhotoMetadata m{image->exifData(), image->xmpData(), image->iptcData(), {}};
  edit(m);
  image->setExifData(m.exif);
  image->setXmpData(m.xmp);
  image->setIptcData(m.iptc);
  image->writeMetadata();
  return ContentsOf(image->io());
}

// `icc` stays empty unless Exiv2 reports a profile defined; otherwise it is copied byte for byte
// from the buffer Exiv2 holds.
PhotoMetadata ReadMetadata(const Bytes& picture) {
  auto image = Exiv2::ImageFactory::open(picture.data(), static_cast<long>(picture.size()));
  image->readMetadata();
  PhotoMetadata m{image->exifData(), image->xmpData(), image->iptcData(), {}};
  if (image->iccProfileDefined()) {
    const Exiv2::DataBuf* icc = image->iccProfile();
    m.icc.assign(icc->pData_, icc->pData_ + icc->size_);
  }
  return m;
}

// `readMetadata` runs first so the metadata already in the picture is written back along with the
// profile; the `false` argument is what lets a profile be embedded without being checked.
Bytes WithIccProfile(const Bytes& picture, const Bytes& profile) {
  auto image = Exiv2::ImageFactory::open(picture.data(), static_cast<long>(picture.size()));
  image->readMetadata();
  Exiv2::DataBuf buffer(profile.data(), static_cast<long>(profile.size()));
  image->setIccProfile(buffer, false);
  image->writeMetadata();
  return ContentsOf(image->io());
}

// Encoded little-endian, so the block begins with the "II" byte order of a TIFF header.
Bytes ExifBlock(const Exiv2::ExifData& exif) {
  Exiv2::Blob blob;
  Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
  return Bytes(blob.begin(), blob.end());
}

// 33 bytes: the 8-byte PNG signature, then the IHDR chunk's 4-byte length and 4-byte type, its 13
// data bytes and its 4-byte CRC. Only the size and the type length are checked, not the signature.
Bytes InsertPngChunk(const Bytes& png, const std::string& type, const Bytes& data) {
  constexpr std::size_t kAfterIhdr = 8 + 8 + 13 + 4;
  if (png.size() < kAfterIhdr || type.size() != 4) throw std::invalid_argument("not a PNG");
  std::string chunk = BigEndian32(static_cast<std::uint32_t>(data.size())) + type;
  chunk.append(data.begin(), data.end());
  // The CRC covers the type and the data but not the length, hence the 4-byte offset into `chunk`.
  chunk += BigEndian32(static_cast<std::uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(chunk.data()) + 4, static_cast<uInt>(chunk.size() - 4))));
  std::string out(png.begin(), png.begin() + kAfterIhdr);
  out += chunk;
  out.append(png.begin() + kAfterIhdr, png.end());
  return Bytes(out.begin(), out.end());
}

// Starts after the 2-byte SOI marker. Each segment's big-endian length counts its own two length
// bytes but not the marker, so the next marker is at `pos + 2 + length`: FF E0 00 10 at 2 puts the
// next at 20. A byte that is not 0xFF, or fewer than 4 bytes left, ends the walk with the
// exception.
Bytes JpegScanData(const Bytes& jpeg) {
  std::size_t pos = 2;
  while (pos + 4 <= jpeg.size() && jpeg[pos] == 0xFF) {
    if (jpeg[pos + 1] == 0xDA) return Bytes(jpeg.begin() + static_cast<long>(pos), jpeg.end());
    pos += 2 + ((std::size_t{jpeg[pos + 2]} << 8) | jpeg[pos + 3]);
  }
  throw std::invalid_argument("no SOS marker");
}

// Missing tag gives 0; any value found is returned as read, unchecked against the range 1 to 8.
int OrientationTag(const Bytes& picture) {
  const PhotoMetadata m = ReadMetadata(picture);
  const auto tag = m.exif.findKey(Exiv2::ExifKey("Exif.Image.Orientation"));
  return tag == m.exif.end() ? 0 : static_cast<int>(tag->toLong());
}

// An unopenable path throws; otherwise the whole file is read as raw bytes.
Bytes FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace brixel::test
