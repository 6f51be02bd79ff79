// Recognising BMP, GIF, JPEG and PNG from the first bytes of a stream, buffer or file.
#include "imaging/ImageKind.h"

#include <array>
#include <cstring>

#include "imaging/decode/ReadOnlyFile.h"

namespace brixel {
namespace {

constexpr std::array<std::uint8_t, 3> kGifSignature = {0x47, 0x49, 0x46};   // "GIF"
constexpr std::array<std::uint8_t, 3> kJpegSignature = {0xFF, 0xD8, 0xFF};  // SOI + next marker's FF
constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::array<std::uint8_t, 2> kBmpSignature = {0x42, 0x4D};  // "BM"

// The decision on the first eight bytes, missing bytes being zero. The PNG test is
// made on the first three bytes alone before the rest is looked at: data that starts
// like PNG but does not go on like it is nothing, not even a BMP.
ImageKind Classify(const std::array<std::uint8_t, 8>& head) {
  auto starts_with = [&](const auto& signature, std::size_t offset, std::size_t count) {
    return std::memcmp(head.data() + offset, signature.data() + offset, count) == 0;
  };
  if (starts_with(kGifSignature, 0, 3)) return ikGif;
  if (starts_with(kJpegSignature, 0, 3)) return ikJpeg;
  if (starts_with(kPngSignature, 0, 3)) return starts_with(kPngSignature, 3, 5) ? ikPng : ikNone;
  if (starts_with(kBmpSignature, 0, 2)) return ikBmp;
  return ikNone;
}

// Only a buffer starting with the first three PNG bytes needs its next five.
bool NeedsMoreThanThree(const std::array<std::uint8_t, 8>& head) {
  return std::memcmp(head.data(), kPngSignature.data(), 3) == 0;
}

}  // namespace

ImageKind ProbeImage(std::istream& stream) {
  // A stream that throws on failure would turn a short read into an exception; the
  // probe must not fail on short data, so exceptions are off while we look.
  const auto saved_exceptions = stream.exceptions();
  stream.exceptions(std::ios::goodbit);
  stream.clear();
  const std::istream::pos_type start = stream.tellg();

  std::array<std::uint8_t, 8> head{};
  stream.read(reinterpret_cast<char*>(head.data()), 3);
  if (stream.gcount() == 3 && NeedsMoreThanThree(head)) {
    stream.read(reinterpret_cast<char*>(head.data() + 3), 5);
  }
  const ImageKind kind = Classify(head);

  // A short read leaves eof and fail set, and a failed stream ignores seekg.
  stream.clear();
  if (start != std::istream::pos_type(-1)) stream.seekg(start);
  stream.clear();
  stream.exceptions(saved_exceptions);
  return kind;
}

ImageKind ProbeImageBytes(const std::uint8_t* data, std::size_t size) {
  std::array<std::uint8_t, 8> head{};
  if (data != nullptr) std::memcpy(head.data(), data, size < 3 ? size : 3);
  if (data != nullptr && size > 3 && NeedsMoreThanThree(head)) {
    std::memcpy(head.data() + 3, data + 3, size < 8 ? size - 3 : 5);
  }
  return Classify(head);
}

ImageKind ProbeImageFile(const std::filesystem::path& path) {
  decode::ReadOnlyFile file(path);
  std::array<std::uint8_t, 8> head{};
  const std::size_t got = file.Read(head.data(), head.size());
  return ProbeImageBytes(head.data(), got);
}

}  // namespace brixel
