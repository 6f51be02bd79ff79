// Recognising the picture kinds from the first bytes of a stream, buffer or file.
#include "imaging/ImageKind.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "imaging/decode/ReadOnlyFile.h"

namespace brixel {
namespace {

using Head = std::array<std::uint8_t, kProbeBytes>;

constexpr std::array<std::uint8_t, 3> kGifSignature = {0x47, 0x49, 0x46};   // "GIF"
constexpr std::array<std::uint8_t, 3> kJpegSignature = {0xFF, 0xD8, 0xFF};  // SOI + next marker's FF
constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::array<std::uint8_t, 2> kBmpSignature = {0x42, 0x4D};  // "BM"

std::string_view Text(const Head& head, std::size_t offset, std::size_t count) {
  return {reinterpret_cast<const char*>(head.data()) + offset, count};
}

std::uint32_t BigEndian32(const Head& head, std::size_t offset) {
  return (std::uint32_t{head[offset]} << 24) | (std::uint32_t{head[offset + 1]} << 16) |
         (std::uint32_t{head[offset + 2]} << 8) | head[offset + 3];
}

// An ISO media file (HEIF, AVIF) opens with its "ftyp" box: size, "ftyp", the major
// brand, a minor version, then compatible brands up to the box's end. The major brand
// names the kind; the general HEIF brands (mif1, msf1) only say "HEIF container", so
// for them a compatible avif/avis brand makes the file an AVIF.
ImageKind ClassifyFileType(const Head& head, std::size_t got) {
  if (got < 16 || Text(head, 4, 4) != "ftyp") return ikNone;
  const std::uint32_t box_size = BigEndian32(head, 0);
  if (box_size < 16) return ikNone;
  const std::string_view major = Text(head, 8, 4);
  if (major == "avif" || major == "avis") return ikAvif;
  if (major == "heic" || major == "heix") return ikHeif;
  if (major != "mif1" && major != "msf1") return ikNone;
  const std::size_t end = std::min<std::size_t>(box_size, got);
  for (std::size_t at = 16; at + 4 <= end; at += 4) {
    const std::string_view brand = Text(head, at, 4);
    if (brand == "avif" || brand == "avis") return ikAvif;
  }
  return ikHeif;
}

// The decision on the first bytes, missing bytes being zero. The PNG test is made on
// the first three bytes alone before the rest is looked at: data that starts like PNG
// but does not go on like it is nothing, not even a BMP.
ImageKind Classify(const Head& head, std::size_t got) {
  auto starts_with = [&](const auto& signature, std::size_t offset, std::size_t count) {
    return std::memcmp(head.data() + offset, signature.data() + offset, count) == 0;
  };
  if (starts_with(kGifSignature, 0, 3)) return ikGif;
  if (starts_with(kJpegSignature, 0, 3)) return ikJpeg;
  if (starts_with(kPngSignature, 0, 3)) return starts_with(kPngSignature, 3, 5) ? ikPng : ikNone;
  if (starts_with(kBmpSignature, 0, 2)) return ikBmp;
  if (Text(head, 0, 4) == "RIFF" && Text(head, 8, 4) == "WEBP") return ikWebp;
  return ClassifyFileType(head, got);
}

// How many bytes decide the kind, judged from the first three: the four classic kinds
// are settled by at most eight, so only other data costs a longer look.
std::size_t BytesToLookAt(const Head& head) {
  auto starts_with = [&](const auto& signature, std::size_t count) {
    return std::memcmp(head.data(), signature.data(), count) == 0;
  };
  if (starts_with(kGifSignature, 3) || starts_with(kJpegSignature, 3) || starts_with(kBmpSignature, 2))
    return 3;
  if (starts_with(kPngSignature, 3)) return 8;
  return kProbeBytes;
}

}  // namespace

ImageKind ProbeImage(std::istream& stream) {
  // A stream that throws on failure would turn a short read into an exception; the
  // probe must not fail on short data, so exceptions are off while we look.
  const auto saved_exceptions = stream.exceptions();
  stream.exceptions(std::ios::goodbit);
  stream.clear();
  const std::istream::pos_type start = stream.tellg();

  Head head{};
  stream.read(reinterpret_cast<char*>(head.data()), 3);
  std::size_t got = static_cast<std::size_t>(stream.gcount());
  if (got == 3) {
    stream.read(reinterpret_cast<char*>(head.data() + 3),
                static_cast<std::streamsize>(BytesToLookAt(head) - 3));
    got += static_cast<std::size_t>(stream.gcount());
  }
  const ImageKind kind = Classify(head, got);

  // A short read leaves eof and fail set, and a failed stream ignores seekg.
  stream.clear();
  if (start != std::istream::pos_type(-1)) stream.seekg(start);
  stream.clear();
  stream.exceptions(saved_exceptions);
  return kind;
}

ImageKind ProbeImageBytes(const std::uint8_t* data, std::size_t size) {
  Head head{};
  const std::size_t got = data != nullptr ? std::min(size, head.size()) : 0;
  if (got > 0) std::memcpy(head.data(), data, got);
  return Classify(head, got);
}

ImageKind ProbeImageFile(const std::filesystem::path& path) {
  decode::ReadOnlyFile file(path);
  Head head{};
  const std::size_t got = file.Read(head.data(), head.size());
  return Classify(head, got);
}

const char* ImageKindName(ImageKind kind) {
  switch (kind) {
    case ikBmp:
      return "BMP";
    case ikGif:
      return "GIF";
    case ikJpeg:
      return "JPEG";
    case ikPng:
      return "PNG";
    case ikHeif:
      return "HEIF";
    case ikWebp:
      return "WebP";
    case ikAvif:
      return "AVIF";
    case ikNone:
      break;
  }
  return "unknown";
}

}  // namespace brixel
